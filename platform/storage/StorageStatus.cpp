/*
 * Maps errno values onto a few storage codes, several to one code; whatever the switch doesn't
 * list, zero included, becomes writeFault.
 */
#include "storage/StorageStatus.h"

#include <cerrno>

namespace platform {

int StorageStatus::FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return mediumFull;
    default: return writeFault;
    }
}

} // namespace platform
