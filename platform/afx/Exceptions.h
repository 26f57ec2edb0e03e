#pragma once
// The exception family that archives, files and storages throw. They are thrown and
// caught by value; `what()` gives a readable description.
#include <exception>
#include <string>

class CException : public std::exception {
public:
    const char* what() const noexcept override { return m_message.c_str(); }

protected:
    explicit CException(std::string message) : m_message(std::move(message)) {}
    std::string m_message;
};

class CArchiveException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,
        endOfFile = 3,
        writeOnly = 4,
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };
    explicit CArchiveException(int cause, const std::string& fileName = {});
    int m_cause;
    std::string m_strFileName;
};

class CFileException : public CException {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };
    CFileException(int cause, int osError = 0, const std::string& fileName = {});
    // The cause that best describes an errno value.
    static int CauseFromErrno(int error);
    int m_cause;
    int m_lOsError;
    std::string m_strFileName;
};

// A storage failure with a status code in the manner of OLE result codes.
class COleException : public CException {
public:
    explicit COleException(int scode, const std::string& detail = {});
    int m_sc;
};

class CNotSupportedException : public CException {
public:
    CNotSupportedException() : CException("operation not supported") {}
};
