# Compiles a resource data file into a source file holding its bytes as
# `extern const unsigned char SYMBOL[]` and `extern const std::size_t SYMBOL_size`.
function(korvane_embed_file target input symbol)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${symbol}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DSYMBOL=${symbol}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFile.cmake
    COMMENT "Embedding ${input}")
  target_sources(${target} PRIVATE ${output})
endfunction()

# All sources below a folder, so that adding a file needs no edit of the build.
function(korvane_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A layer of a tree whose folders build on each other (the engine's, the program's): an
# object library PREFIX_NAME of the sources of the FOLDERS named (NAME alone by default),
# given only those folders' headers and those of the layers it USES, so that a file that
# includes a header of a layer above its own, or of one it does not name, does not
# compile. Headers are included as "folder/File.h": a layer's include directory is a
# folder of the build holding one link to each of its source folders. Every layer also
# links BASE. The layer joins the list PREFIX_layers, bottom-up in the order of the calls.
function(korvane_layer prefix name)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "FOLDERS;USES;BASE")
  if(NOT layer_FOLDERS)
    set(layer_FOLDERS ${name})
  endif()
  set(root ${CMAKE_CURRENT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${root})
  set(sources)
  foreach(folder IN LISTS layer_FOLDERS)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    korvane_sources(found ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    list(APPEND sources ${found})
  endforeach()
  list(TRANSFORM layer_USES PREPEND ${prefix}_ OUTPUT_VARIABLE below)
  set(target ${prefix}_${name})
  if(sources)
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${below} ${layer_BASE})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${below} ${layer_BASE})
  endif()
  set(${prefix}_layers ${${prefix}_layers} ${target} PARENT_SCOPE)
endfunction()
