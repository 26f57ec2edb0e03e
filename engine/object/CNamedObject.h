#pragma once
// The base of every named item: materials, animation sets, paths, colours, scene nodes,
// surface bindings. A named item has a key name, an optional display name and, when it
// came from or went to a library-item file, that file's path.
//
// A library-item file is a compound file holding one object, written with its class
// tag, in the stream "Contents".
#include "afx/CObject.h"

#include <memory>
#include <string>

namespace platform {
class CompoundFile;
class Storage;
}

class CNamedObject : public CObject {
    KV_DECLARE_SERIAL(CNamedObject)
public:
    CNamedObject() = default;
    explicit CNamedObject(const std::string& name) : m_name(name) {}
    // Copies the display name and the name; the file name stays empty.
    CNamedObject(const CNamedObject& other);
    CNamedObject& operator=(const CNamedObject& other);
    ~CNamedObject() override = default;

    void Serialize(CArchive& ar) override;
    // A new object of the same class made by copying this one; the caller owns it.
    virtual CNamedObject* Duplicate() const;
    virtual void SetName(const std::string& name);

    void Copy(const CNamedObject& other);
    const std::string& GetName() const { return m_name; }
    const std::string& GetDisplayName() const { return m_displayName; }
    void SetDisplayName(const std::string& name) { m_displayName = name; }
    const std::string& GetFilename() const { return m_filename; }

    // Order by name, byte by byte and case-sensitive.
    bool operator<(const CNamedObject* other) const;
    bool operator<=(const CNamedObject* other) const;
    bool operator>(const CNamedObject* other) const;
    bool operator>=(const CNamedObject* other) const;
    bool operator==(const CNamedObject* other) const;

    // The name with every character that cannot stand in a file name (including the
    // full stop, so the name never brings an extension) replaced by `replacement`.
    std::string ValidFilenameFromName(char replacement) const;
    std::string ConvertNameToValidFilename(char replacement);
    // Names the object after its file: the last path component without its extension.
    // Returns 0 and keeps the name when nothing is left.
    int MakeNameFromFilename();
    // 1 unless the object's file exists and is read-only, hidden or a folder.
    int IsEditable() const;

    // Saves to `path` and keeps it as the file name; on failure the old file name stays.
    int SaveAs(const char* path);
    // Saves as a library-item file at the file name; 0 without a file name or on failure.
    int Save();
    // Reads a library-item file; the new object (caller owns it) has `path` as its file
    // name. nullptr for an empty path, an empty "Contents" stream or any failure.
    static CNamedObject* Load(const char* path);

    // The root storage of the library-item file being saved or loaded on this thread; set
    // only during one save or load, for classes that keep streams of their own beside
    // "Contents".
    static thread_local platform::Storage* RootStorage;

    // Sets RootStorage for one save or load and clears it however that ends.
    struct RootStorageScope {
        explicit RootStorageScope(platform::Storage* root) { RootStorage = root; }
        ~RootStorageScope() { RootStorage = nullptr; }
        RootStorageScope(const RootStorageScope&) = delete;
        RootStorageScope& operator=(const RootStorageScope&) = delete;
    };

protected:
    // For classes that keep files of their own format under the file name.
    void SetFilename(const std::string& path) { m_filename = path; }

    // Opens a library-item file for reading: a compound file as it is, any other file
    // as the one stream "CONTENTS"; read-write when allowed, else read-only. The file
    // is never committed by a load, so it stays unchanged. nullptr when the file is
    // missing or unreadable; other failures throw COleException.
    static std::unique_ptr<platform::CompoundFile> OpenForLoading(const std::string& path);

    int SaveNamedObject(const std::string& path);
    int SaveNamedObjectToStorage();
    static CNamedObject* LoadNamedObject(const std::string& path);
    static CNamedObject* LoadNamedObjectFromStorage();

    void DeserializeVersion1(CArchive& ar);

private:
    std::string m_displayName;
    std::string m_name;
    std::string m_filename;
};
