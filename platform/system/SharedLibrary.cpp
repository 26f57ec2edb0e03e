/*
 * Wraps the dynamic loader: the constructor opens the library, Find looks symbols up in it, and a
 * failure of either leaves the loader's text in m_error.
 */
#include "system/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

std::string LoaderError()
{
    const char* text = dlerror();
    return text ? text : "unknown error";
}

} // namespace

SharedLibrary::SharedLibrary(const std::string& name)
    : m_name(name)
{
    m_handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
        m_error = LoaderError();
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle && !m_keep)
        dlclose(m_handle);
}

void* SharedLibrary::Find(const char* symbol)
{
    if (!m_handle)
        return nullptr;
    // Clears any older error, so the text read after a failed dlsym belongs to this symbol.
    dlerror();
    void* address = dlsym(m_handle, symbol);
    if (!address)
        m_error = LoaderError();
    return address;
}

} // namespace platform
