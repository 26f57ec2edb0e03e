/*
 * Turns numeric causes and errno values into the readable messages of the exception family. The
 * constructors compose their text while initialising the base class and keep the raw codes beside
 * it, so a handler can branch on the code and show what().
 */
#include "afx/Exceptions.h"

#include <cerrno>
#include <cstring>

namespace {
const char* ArchiveCauseText(int cause)
{
    switch (cause) {
    case CArchiveException::readOnly: return "archive is read-only";
    case CArchiveException::endOfFile: return "unexpected end of file";
    case CArchiveException::writeOnly: return "archive is write-only";
    case CArchiveException::badIndex: return "bad object index";
    case CArchiveException::badClass: return "unknown or unexpected class";
    case CArchiveException::badSchema: return "unknown version of a stored class";
    default: return "archive error";
    }
}

std::string WithFile(std::string text, const std::string& fileName)
{
    // With a name, endOfFile for a.dat reads "unexpected end of file: a.dat"; without one the text
    // stays bare.
    if (!fileName.empty())
        text += ": " + fileName;
    return text;
}
} // namespace

CArchiveException::CArchiveException(int cause, const std::string& fileName)
    : CException(WithFile(ArchiveCauseText(cause), fileName)), m_cause(cause), m_strFileName(fileName)
{
}

// An osError of 0 means no system error is known; strerror(0) would describe success, so a fixed
// text stands in.
CFileException::CFileException(int cause, int osError, const std::string& fileName)
    : CException(WithFile(osError ? std::strerror(osError) : "file error", fileName)),
      m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

int CFileException::CauseFromErrno(int error)
{
    switch (error) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ESPIPE: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT: return diskFull;
    // Any errno not listed above, EINVAL for example, ends here.
    default: return genericException;
    }
}

COleException::COleException(int scode, const std::string& detail)
    : CException(detail.empty() ? "storage error" : detail), m_sc(scode)
{
}
