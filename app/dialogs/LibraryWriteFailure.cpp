#include "dialogs/LibraryWriteFailure.h"

#include "dialogs/AppMessageBox.h"
#include "dialogs/FileErrorText.h"
#include "system/WriteError.h"

#include <wx/defs.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The cause of an error met writing into `folder`: a folder the user may not write in, or
// on a read-only disk, is named; any other cause is said as for any file.
std::string FolderCause(const std::string& folder, const std::error_code& error)
{
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return "The library folder\n" + folder + "\nis read-only: you do not have permission to write in it.";
    if (error == std::errc::read_only_file_system)
        return "The library folder\n" + folder + "\nis on a read-only disk.";
    if (!error)
        return "The file could not be written.";
    return FileErrorText(error);
}

std::string ParentOf(const std::string& path)
{
    return std::filesystem::path(path).parent_path().string();
}

} // namespace

std::string LibraryWriteCause(const std::string& path)
{
    // A file without write permission is never replaced, even where the system would
    // let the user write it.
    namespace fs = std::filesystem;
    std::error_code status;
    const fs::file_status file = fs::status(path, status);
    if (fs::is_regular_file(file) &&
        (file.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
            fs::perms::none)
        return "The file is read-only.";
    std::error_code error = platform::WriteError(path);
    // A file name longer than the folder's file system takes is refused only when the
    // file is made, which the probe of the folder does not meet.
    const long longest = ::pathconf(ParentOf(path).c_str(), _PC_NAME_MAX);
    if (!error && longest > 0 && std::filesystem::path(path).filename().string().size() > std::size_t(longest))
        error = std::make_error_code(std::errc::filename_too_long);
    return FolderCause(ParentOf(path), error);
}

void ShowLibraryWriteFailure(const std::string& heading, const std::string& path, wxWindow* parent)
{
    AppMessageBox(heading + "\n\nKorvane could not write the file\n" + path + "\n\n" + LibraryWriteCause(path),
                  wxOK | wxICON_ERROR, parent);
}

bool IsFolderNameFault(const std::error_code& error)
{
    return !error || error == std::errc::filename_too_long || error == std::errc::invalid_argument ||
           error == std::errc::illegal_byte_sequence || error == std::errc::file_exists;
}

void ShowCategoryFolderFailure(const std::string& folder, const std::error_code& error, wxWindow* parent)
{
    AppMessageBox("Error: Category Folder Creation Failed\n\nKorvane could not make the folder\n" + folder +
                      "\nfor the new category.\n\n" + FolderCause(ParentOf(folder), error),
                  wxOK | wxICON_WARNING, parent);
}
