/*
 * Turns an error code into one sentence for the user: known errno values get fixed wording, and
 * any other error falls back to the library's message, capitalised and ended with a full stop.
 */
#include "dialogs/FileErrorText.h"

#include <cctype>
#include <cerrno>

std::string FileErrorText(const std::error_code& error)
{
    if (!error)
        return "The cause is not known.";
    // The errno constants apply only in these two categories; the same number in another category
    // could be a different error.
    if (error.category() == std::generic_category() || error.category() == std::system_category()) {
        switch (error.value()) {
        case EACCES:
        case EPERM:
            return "You do not have permission to write there.";
        case EROFS:
            return "The disk or folder is read-only.";
        case ENOENT:
            return "The folder does not exist.";
        case ENOTDIR:
            return "A part of the path is not a folder.";
        case EISDIR:
            return "A folder of that name is already there.";
        case ENOSPC:
        case EDQUOT:
            return "The disk is full.";
        case EFBIG:
            return "The file would be larger than the disk allows.";
        case ENODEV:
        case ENXIO:
            return "Something other than a file (a pipe or a device) has that name.";
        case ENAMETOOLONG:
            return "The name is too long.";
        case EIO:
            return "The disk could not be read or written.";
        default:
            break;
        }
    }
    std::string text = error.message();
    // The cast keeps a negative char out of toupper, which is undefined for it.
    if (!text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
    return text + ".";
}
