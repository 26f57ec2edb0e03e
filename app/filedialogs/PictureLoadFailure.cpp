/*
 * Words the message for a picture that could not be loaded by examining the file itself: the
 * checks run in turn, and the first that fits gives the cause. The box only shows that text.
 */
#include "filedialogs/PictureLoadFailure.h"

#include "dialogs/AppMessageBox.h"
#include "texture/CGLTexture.h"

#include <wx/defs.h>

#include <filesystem>
#include <string>

std::string PictureLoadFailureText(const std::string& path)
{
    namespace fs = std::filesystem;
    // With an error code the file system calls report failure instead of throwing. A size that
    // cannot be read sets it, so such a file is not called empty and goes on to the later checks.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    std::string cause;
    if (!fs::exists(status))
        cause = "The file does not exist.";
    else if (!fs::is_regular_file(status))
        cause = "It is not a file.";
    else if (fs::file_size(path, error) == 0 && !error)
        cause = "The file is empty.";
    else if (std::size_t width = 0, height = 0; CGLTexture::IsPictureTooLarge(path.c_str(), width, height))
        cause = "The picture is " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels. A backdrop, texture or background picture may have at most " +
                std::to_string(CGLTexture::kMostPicturePixels / 1000000) + " million pixels (8192 x 8192).";
    else
        cause = "The file is damaged, too large, or not a picture of a kind Korvane reads.";
    return "Error Loading Picture:\n\nThe picture file\n" + path + "\ncould not be loaded.\n\n" + cause;
}

void ShowPictureLoadFailure(const std::string& path, wxWindow* parent)
{
    AppMessageBox(PictureLoadFailureText(path), wxOK | wxICON_EXCLAMATION, parent);
}
