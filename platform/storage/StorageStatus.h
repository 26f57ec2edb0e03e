#pragma once
// Status codes that compound-file failures carry in COleException::m_sc. They are the
// result codes the storage functions of the original platform report, so that code
// written against those codes keeps its meaning.

namespace platform {

struct StorageStatus {
    static constexpr int fileNotFound = static_cast<int>(0x80030002u);
    static constexpr int accessDenied = static_cast<int>(0x80030005u);
    static constexpr int writeFault = static_cast<int>(0x8003001Du);
    static constexpr int readFault = static_cast<int>(0x8003001Eu);
    static constexpr int mediumFull = static_cast<int>(0x80030070u);
    static constexpr int invalidHeader = static_cast<int>(0x800300FBu);
    static constexpr int invalidName = static_cast<int>(0x800300FCu);
    static constexpr int docfileCorrupt = static_cast<int>(0x80030109u);

    // The code that best describes a failed file-system call's errno.
    static int FromErrno(int error);
};

} // namespace platform
