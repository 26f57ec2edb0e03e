#pragma once
// One storage of a compound file held in memory: an ordered set of named elements,
// each a stream (bytes) or a sub-storage. Nothing here touches the disk; the
// CompoundFile that owns the tree writes it whole when it is committed.
//
// Element names compare without regard to ASCII case, so "Contents" finds "CONTENTS";
// a name keeps the spelling it was made with. A valid name has 1 to 31 UTF-16 units
// of valid UTF-8 and none of the characters / \ : ! (the compound-file format's own
// limits). Two elements of one storage never share a name.
//
// Errors: the stream functions fail as stream files do, with CFileException
// (fileNotFound when there is no such stream, badPath for an invalid name,
// accessDenied in a read-only file); the storage functions fail with COleException
// carrying a StorageStatus code.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class StreamFile;

class Storage {
public:
    using Bytes = std::vector<unsigned char>;
    using ClassId = std::array<unsigned char, 16>;

    Storage(std::string name, bool readOnly);
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    ~Storage();

    const std::string& Name() const { return m_name; }
    bool IsReadOnly() const { return m_readOnly; }

    // Opens an existing stream. The stream file works on the tree's bytes directly;
    // it stays usable (on bytes no longer in the tree) if the stream is removed.
    std::unique_ptr<StreamFile> OpenStream(const std::string& name);
    // Makes an empty stream, replacing any element of that name.
    std::unique_ptr<StreamFile> CreateStream(const std::string& name);

    // Opens an existing sub-storage. The reference stays valid until that storage is
    // removed or replaced, or the compound file is destroyed.
    Storage& OpenStorage(const std::string& name);
    // Makes an empty sub-storage, replacing any element of that name.
    Storage& CreateStorage(const std::string& name);

    // Removes a stream or sub-storage with everything below it.
    void Remove(const std::string& name);

    bool HasStream(const std::string& name) const;
    bool HasStorage(const std::string& name) const;
    // Element names as the file listed them when it was read, then new elements in
    // the order they were made.
    std::vector<std::string> ElementNames() const;

    static bool IsValidName(std::string_view name);
    static bool SameName(std::string_view a, std::string_view b);

private:
    friend class CompoundFile;
    friend class GsfCodec;

    struct Element {
        std::string name;
        std::shared_ptr<Bytes> stream; // set for a stream
        std::unique_ptr<Storage> storage; // set for a sub-storage
    };

    const Element* Find(std::string_view name) const;
    Element* Find(std::string_view name);
    void RemoveElement(std::string_view name);

    std::string m_name;
    bool m_readOnly;
    ClassId m_classId{};
    std::vector<Element> m_elements;
};

} // namespace platform
