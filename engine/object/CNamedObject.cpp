#include "object/CNamedObject.h"

#include "afx/CArchive.h"
#include "afx/CFile.h"
#include "math/VersionWord.h"
#include "afx/TextEncoding.h"
#include "object/EngineStrings.h"
#include "storage/ArchiveStream.h"
#include "storage/CompoundFile.h"
#include "storage/Storage.h"

#include <filesystem>
#include <memory>
#include <sys/stat.h>

KV_IMPLEMENT_SERIAL(CNamedObject, CObject, 0x80000001)

namespace {
constexpr std::uint32_t kVersion = 1;
constexpr unsigned kInvalidFilenameCharacters = 21238;
constexpr const char* kContentsStream = "Contents";
} // namespace

thread_local platform::Storage* CNamedObject::RootStorage = nullptr;

CNamedObject::CNamedObject(const CNamedObject& other)
    : CObject(other), m_displayName(other.m_displayName), m_name(other.m_name)
{
}

CNamedObject& CNamedObject::operator=(const CNamedObject& other)
{
    Copy(other);
    return *this;
}

void CNamedObject::Copy(const CNamedObject& other)
{
    if (&other == this)
        return;
    m_displayName = other.m_displayName;
    m_name = other.m_name;
}

CNamedObject* CNamedObject::Duplicate() const
{
    return new CNamedObject(*this);
}

void CNamedObject::SetName(const std::string& name)
{
    m_name = name;
}

bool CNamedObject::operator<(const CNamedObject* other) const
{
    return platform::MbsCompare(m_name, other->m_name) < 0;
}

bool CNamedObject::operator<=(const CNamedObject* other) const
{
    return platform::MbsCompare(m_name, other->m_name) <= 0;
}

bool CNamedObject::operator>(const CNamedObject* other) const
{
    return platform::MbsCompare(m_name, other->m_name) > 0;
}

bool CNamedObject::operator>=(const CNamedObject* other) const
{
    return platform::MbsCompare(m_name, other->m_name) >= 0;
}

bool CNamedObject::operator==(const CNamedObject* other) const
{
    return platform::MbsCompare(m_name, other->m_name) == 0;
}

void CNamedObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_displayName << m_name;
        return;
    }
    ReadVersionWord(ar, kVersion);
    DeserializeVersion1(ar);
}

void CNamedObject::DeserializeVersion1(CArchive& ar)
{
    ar >> m_displayName >> m_name;
}

std::string CNamedObject::ValidFilenameFromName(char replacement) const
{
    const std::string& invalid = LoadEngineString(kInvalidFilenameCharacters);
    std::string result = m_name;
    for (char& c : result)
        if (invalid.find(c) != std::string::npos)
            c = replacement;
    return result;
}

std::string CNamedObject::ConvertNameToValidFilename(char replacement)
{
    m_name = ValidFilenameFromName(replacement);
    return m_name;
}

int CNamedObject::MakeNameFromFilename()
{
    std::string name = m_filename;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (name.empty())
        return 0;
    SetName(name);
    return 1;
}

int CNamedObject::IsEditable() const
{
    if (m_filename.empty())
        return 1;
    struct stat st {};
    if (::stat(m_filename.c_str(), &st) != 0)
        return 1;
    // The file's own attributes decide, not who is asking: a file without its owner's
    // write bit is read-only even to a privileged user. A dot-file is a hidden file.
    const bool readOnly = (st.st_mode & S_IWUSR) == 0;
    const bool folder = S_ISDIR(st.st_mode);
    const bool hidden = std::filesystem::path(m_filename).filename().string().starts_with('.');
    return readOnly || folder || hidden ? 0 : 1;
}

int CNamedObject::SaveAs(const char* path)
{
    const std::string old = m_filename;
    m_filename = path ? path : "";
    if (!Save()) {
        m_filename = old;
        return 0;
    }
    return 1;
}

int CNamedObject::Save()
{
    if (m_filename.empty())
        return 0;
    return SaveNamedObject(m_filename);
}

CNamedObject* CNamedObject::Load(const char* path)
{
    if (!path || !*path)
        return nullptr;
    CNamedObject* object = LoadNamedObject(path);
    if (object)
        object->m_filename = path;
    return object;
}

int CNamedObject::SaveNamedObject(const std::string& path)
{
    try {
        const std::unique_ptr<platform::CompoundFile> file = platform::CompoundFile::Create(path);
        const RootStorageScope scope(&file->Root());
        SaveNamedObjectToStorage();
        file->Commit();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

// Writes this object, with its class tag, as the stream "Contents" of the root storage.
// Failures throw.
int CNamedObject::SaveNamedObjectToStorage()
{
    platform::StoreArchiveStream(*RootStorage, kContentsStream, [this](CArchive& ar) { ar.WriteObject(this); });
    return 1;
}

CNamedObject* CNamedObject::LoadNamedObject(const std::string& path)
{
    try {
        const std::unique_ptr<platform::CompoundFile> file = OpenForLoading(path);
        if (!file)
            return nullptr;
        const RootStorageScope scope(&file->Root());
        return LoadNamedObjectFromStorage();
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::unique_ptr<platform::CompoundFile> CNamedObject::OpenForLoading(const std::string& path)
{
    using platform::CompoundFile;
    const CompoundFile::FileKind kind = CompoundFile::Probe(path);
    if (kind == CompoundFile::FileKind::missing)
        return nullptr;
    const auto open = kind == CompoundFile::FileKind::flat ? &CompoundFile::OpenFlat : &CompoundFile::Open;
    try {
        return open(path, CompoundFile::Access::readWrite);
    } catch (const COleException&) {
        return open(path, CompoundFile::Access::readOnly);
    }
}

// Reads the one object of the stream "Contents" of the root storage; nullptr when the
// stream is missing or empty. Failures throw.
CNamedObject* CNamedObject::LoadNamedObjectFromStorage()
{
    std::unique_ptr<CObject> object;
    platform::LoadArchiveStream(*RootStorage, kContentsStream, [&](CArchive& ar) {
        // One named object: scene nodes are named objects whose class records name
        // CObject as their base, so the archive cannot be asked for a CNamedObject by
        // class. Each object made is asked instead, before it reads anything, so that
        // an object of another kind (a list with elements) is refused while it owns
        // nothing.
        object.reset(ar.ReadOwnedObject(
            [](const CObject& made) { return dynamic_cast<const CNamedObject*>(&made) != nullptr; }));
    });
    if (!object)
        return nullptr;
    return dynamic_cast<CNamedObject*>(object.release());
}
