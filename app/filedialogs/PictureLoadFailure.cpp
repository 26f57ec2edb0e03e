#include "filedialogs/PictureLoadFailure.h"

#include "common/AppMessageBox.h"

#include <wx/defs.h>

#include <filesystem>

std::string PictureLoadFailureText(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    std::string cause;
    if (!fs::exists(status))
        cause = "The file does not exist.";
    else if (!fs::is_regular_file(status))
        cause = "It is not a file.";
    else if (fs::file_size(path, error) == 0 && !error)
        cause = "The file is empty.";
    else
        cause = "The file is damaged, too large, or not a picture of a kind Korvane reads.";
    return "Error Loading Picture:\n\nThe picture file\n" + path + "\ncould not be loaded.\n\n" + cause;
}

void ShowPictureLoadFailure(const std::string& path, wxWindow* parent)
{
    AppMessageBox(PictureLoadFailureText(path), wxOK | wxICON_EXCLAMATION, parent);
}
