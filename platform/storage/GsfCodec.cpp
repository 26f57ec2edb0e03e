#include "storage/GsfCodec.h"

#include "afx/Exceptions.h"
#include "storage/StorageStatus.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace platform {

namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, ObjectUnref>;

// Takes the message out of a GError and frees it.
std::string TakeMessage(GError*& error)
{
    std::string text = error && error->message ? error->message : "unknown error";
    if (error)
        g_error_free(error);
    error = nullptr;
    return text;
}

[[noreturn]] void ThrowCorrupt(const std::string& path, const std::string& detail)
{
    throw COleException(StorageStatus::docfileCorrupt, "damaged compound file " + path + ": " + detail);
}

// libgsf meets a table entry of a damaged file that points past the file's end with a
// critical log message, and goes on with the block left out. While a file is read on
// this thread, such messages are counted instead of printed, and a read that met one
// fails as a damaged file. Messages from elsewhere go to the default handler as before.
class LibraryComplaints {
public:
    LibraryComplaints()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            for (const char* domain : {"libgsf", "libgsf:msole"})
                g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), Handle, nullptr);
        });
        m_outer = t_counter;
        t_counter = &m_count;
    }
    ~LibraryComplaints() { t_counter = m_outer; }
    LibraryComplaints(const LibraryComplaints&) = delete;
    LibraryComplaints& operator=(const LibraryComplaints&) = delete;

    int Count() const { return m_count; }

private:
    static void Handle(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data)
    {
        if (t_counter)
            ++*t_counter;
        else
            g_log_default_handler(domain, level, message, data);
    }

    static thread_local int* t_counter;
    int m_count = 0;
    int* m_outer = nullptr;
};

thread_local int* LibraryComplaints::t_counter = nullptr;

// Deep enough for any real file; a file that nests deeper is damaged, and the limit
// keeps the recursion bounded.
constexpr int maxDepth = 256;

} // namespace

void GsfCodec::Read(const std::string& path, Storage& root)
{
    const LibraryComplaints complaints;
    GError* error = nullptr;
    GsfPtr<GsfInput> input(gsf_input_stdio_new(path.c_str(), &error));
    if (!input)
        throw COleException(StorageStatus::readFault, "cannot read " + path + ": " + TakeMessage(error));
    GsfPtr<GsfInfile> ole(gsf_infile_msole_new(input.get(), &error));
    if (!ole)
        throw COleException(StorageStatus::invalidHeader,
                            path + " is not a readable compound file: " + TakeMessage(error));
    const Source source{path, gsf_input_size(input.get())};
    ReadStorage(ole.get(), root, source, 0);
    if (complaints.Count() > 0)
        ThrowCorrupt(path, "its tables point past the end of the file");
}

void GsfCodec::ReadStorage(GsfInfile* dir, Storage& storage, const Source& source, int depth)
{
    if (depth > maxDepth)
        ThrowCorrupt(source.path, "storages nested too deep");
    gsf_infile_msole_get_class_id(GSF_INFILE_MSOLE(dir), storage.m_classId.data());
    const int count = gsf_infile_num_children(dir);
    for (int i = 0; i < count; ++i) {
        const char* rawName = gsf_infile_name_by_index(dir, i);
        GsfPtr<GsfInput> child(gsf_infile_child_by_index(dir, i));
        if (!rawName || !child)
            ThrowCorrupt(source.path, "unreadable directory entry");
        const std::string name = rawName;
        if (GSF_IS_INFILE(child.get()) && gsf_infile_num_children(GSF_INFILE(child.get())) >= 0) {
            auto sub = std::make_unique<Storage>(name, storage.IsReadOnly());
            ReadStorage(GSF_INFILE(child.get()), *sub, source, depth + 1);
            AddElement(storage, name, source).storage = std::move(sub);
        } else {
            auto bytes = std::make_shared<Storage::Bytes>(ReadStream(child.get(), name, source));
            AddElement(storage, name, source).stream = std::move(bytes);
        }
    }
}

Storage::Bytes GsfCodec::ReadStream(GsfInput* stream, const std::string& name, const Source& source)
{
    const gsf_off_t size = gsf_input_size(stream);
    // A stream's bytes lie inside the file, so a larger size is a damaged entry.
    if (size < 0 || size > source.size)
        ThrowCorrupt(source.path, "stream " + name + " has an impossible size");
    Storage::Bytes bytes(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1 << 16);
        if (!gsf_input_read(stream, chunk, bytes.data() + done))
            ThrowCorrupt(source.path, "stream " + name + " cannot be read");
        done += chunk;
    }
    return bytes;
}

Storage::Element& GsfCodec::AddElement(Storage& storage, const std::string& name, const Source& source)
{
    // Names compare without regard to case here, so two entries that differ only in
    // case could never both be reached: such a file is damaged.
    if (storage.Find(name))
        ThrowCorrupt(source.path, "two elements named " + name);
    Storage::Element& element = storage.m_elements.emplace_back();
    element.name = name;
    return element;
}

void GsfCodec::Write(const Storage& root, std::FILE* file, const std::string& name)
{
    GsfPtr<GsfOutput> sink(gsf_output_stdio_new_FILE(name.c_str(), file, TRUE));
    if (!sink)
        throw COleException(StorageStatus::writeFault, "cannot write " + name);
    GsfPtr<GsfOutfile> ole(gsf_outfile_msole_new(sink.get()));
    if (!ole)
        throw COleException(StorageStatus::writeFault, "cannot write " + name);
    const bool written = WriteStorage(ole.get(), root);
    const bool oleClosed = gsf_output_close(GSF_OUTPUT(ole.get()));
    const bool sinkClosed = gsf_output_is_closed(sink.get()) || gsf_output_close(sink.get());
    const GError* error = gsf_output_error(sink.get());
    if (written && oleClosed && sinkClosed && !error)
        return;
    // The stdio writer reports a failed system call with its errno as the code.
    const bool system = error && error->domain == gsf_output_error_id() && error->code > 0;
    throw COleException(system ? StorageStatus::FromErrno(error->code) : StorageStatus::writeFault,
                        "cannot write " + name + (error && error->message ? std::string(": ") + error->message : ""));
}

bool GsfCodec::WriteStorage(GsfOutfile* dir, const Storage& storage)
{
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(dir), storage.m_classId.data());
    for (const Storage::Element& element : storage.m_elements)
        if (!WriteElement(dir, element))
            return false;
    return true;
}

bool GsfCodec::WriteElement(GsfOutfile* dir, const Storage::Element& element)
{
    GsfPtr<GsfOutput> child(gsf_outfile_new_child(dir, element.name.c_str(), element.storage != nullptr));
    if (!child)
        return false;
    bool ok = true;
    if (element.storage)
        ok = WriteStorage(GSF_OUTFILE(child.get()), *element.storage);
    else if (!element.stream->empty())
        ok = gsf_output_write(child.get(), element.stream->size(), element.stream->data());
    // Closed even after a failure, so that the writer lets go of the child.
    const bool closed = gsf_output_close(child.get());
    return ok && closed;
}

} // namespace platform
