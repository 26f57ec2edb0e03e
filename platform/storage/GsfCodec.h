#pragma once
// Reads a compound file into a storage tree and writes a tree out, through libgsf's
// OLE2 reader and writer. Used by CompoundFile only. Failures throw COleException.
#include "storage/Storage.h"

#include <gsf/gsf-fwd.h>

#include <cstdio>
#include <string>

namespace platform {

class GsfCodec {
public:
    // Fills the empty `root` from the compound file at `path`; elements below it get
    // the root's read-only mode.
    static void Read(const std::string& path, Storage& root);
    // Writes the tree into `file` (open for writing, positioned at 0); `name` is the
    // file's path for messages. The file stays open; its buffers are flushed.
    static void Write(const Storage& root, std::FILE* file, const std::string& name);

private:
    struct Source {
        const std::string& path;
        gsf_off_t size;
    };
    static void ReadStorage(GsfInfile* dir, Storage& storage, const Source& source, int depth);
    static Storage::Bytes ReadStream(GsfInput* stream, const std::string& name, const Source& source);
    static Storage::Element& AddElement(Storage& storage, const std::string& name, const Source& source);
    static bool WriteStorage(GsfOutfile* dir, const Storage& storage);
    static bool WriteElement(GsfOutfile* dir, const Storage::Element& element);
};

} // namespace platform
