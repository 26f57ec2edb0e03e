/*
 * Deletes a library file from disk and reports a failure to the user.
 */
#include "dialogs/LibraryFileRemoval.h"

#include "dialogs/AppMessageBox.h"
#include "dialogs/FileErrorText.h"

#include <wx/defs.h>

#include <filesystem>

bool RemoveLibraryFile(const std::string& path, wxWindow* parent)
{
    if (path.empty())
        return true;
    std::error_code error;
    // remove returns false without an error when the file was not there, which counts as done.
    if (std::filesystem::remove(path, error) || !error)
        return true;
    AppMessageBox("Error Removing File:\n\nThe file\n" + path + "\ncould not be removed from the library.\n\n" +
                      FileErrorText(error),
                  wxOK | wxICON_EXCLAMATION, parent);
    return false;
}
