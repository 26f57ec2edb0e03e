/*
 * Keeps the elements of one storage in a single vector and finds them by a linear, case-folding
 * search. The opening and creating methods check the name first, and changes are refused in
 * read-only mode before the vector is touched, so a refused call leaves the tree as it was.
 * Creating removes any element of the same name and appends a new one, which keeps names unique
 * and puts a replacement last. Stream bytes are shared with the stream files handed out, while
 * sub-storages belong to their element alone.
 */
#include "storage/Storage.h"

#include "afx/Exceptions.h"
#include "afx/TextEncoding.h"
#include "storage/StorageStatus.h"
#include "storage/StreamFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace platform {

namespace {

constexpr std::size_t maxNameUnits = 31;

// Only a to z change; the bytes of non-ASCII characters pass through, so an accented letter
// matches only its own case.
char FoldAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The length of valid UTF-8 text in UTF-16 units: one a character, two for those
// beyond the basic plane (the ones with a four-byte lead).
std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        // Continuation bytes (10xxxxxx) add nothing. For example, C3 A9 counts 1 for its lead
        // byte, and F0 9F 98 80 counts 2.
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

[[noreturn]] void ThrowStreamError(int cause, int osError, const std::string& name)
{
    throw CFileException(cause, osError, name);
}

[[noreturn]] void ThrowStorageError(int status, const std::string& text)
{
    throw COleException(status, text);
}

} // namespace

Storage::Storage(std::string name, bool readOnly) : m_name(std::move(name)), m_readOnly(readOnly)
{
}

Storage::~Storage() = default;

bool Storage::IsValidName(std::string_view name)
{
    if (name.empty() || name.find_first_of("/\\:!") != std::string_view::npos)
        return false;
    // The order matters: Utf16Length counts lead bytes and relies on the text being valid UTF-8.
    return IsValidUtf8(name) && Utf16Length(name) <= maxNameUnits;
}

bool Storage::SameName(std::string_view a, std::string_view b)
{
    // The size test must come first, because this form of std::equal reads as many bytes from b as
    // a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

const Storage::Element* Storage::Find(std::string_view name) const
{
    for (const Element& element : m_elements)
        if (SameName(element.name, name))
            return &element;
    return nullptr;
}

Storage::Element* Storage::Find(std::string_view name)
{
    return const_cast<Element*>(std::as_const(*this).Find(name));
}

void Storage::RemoveElement(std::string_view name)
{
    // Erasing shifts later elements, so an Element pointer or reference obtained earlier must not
    // be used afterwards. No match is not an error.
    std::erase_if(m_elements, [&](const Element& element) { return SameName(element.name, name); });
}

std::unique_ptr<StreamFile> Storage::OpenStream(const std::string& name)
{
    if (!IsValidName(name))
        ThrowStreamError(CFileException::badPath, EINVAL, name);
    Element* element = Find(name);
    // A sub-storage of this name has no stream pointer and is reported as not found.
    if (!element || !element->stream)
        ThrowStreamError(CFileException::fileNotFound, ENOENT, name);
    return std::make_unique<StreamFile>(element->name, element->stream, m_readOnly);
}

std::unique_ptr<StreamFile> Storage::CreateStream(const std::string& name)
{
    if (!IsValidName(name))
        ThrowStreamError(CFileException::badPath, EINVAL, name);
    if (m_readOnly)
        ThrowStreamError(CFileException::accessDenied, EACCES, name);
    RemoveElement(name);
    Element& element = m_elements.emplace_back();
    element.name = name;
    // A fresh buffer, not the old one cleared: stream files still open on a replaced stream keep
    // their bytes.
    element.stream = std::make_shared<Bytes>();
    return std::make_unique<StreamFile>(element.name, element.stream, false);
}

Storage& Storage::OpenStorage(const std::string& name)
{
    if (!IsValidName(name))
        ThrowStorageError(StorageStatus::invalidName, "invalid storage name: " + name);
    Element* element = Find(name);
    if (!element || !element->storage)
        ThrowStorageError(StorageStatus::fileNotFound, "no storage named " + name);
    return *element->storage;
}

Storage& Storage::CreateStorage(const std::string& name)
{
    if (!IsValidName(name))
        ThrowStorageError(StorageStatus::invalidName, "invalid storage name: " + name);
    if (m_readOnly)
        ThrowStorageError(StorageStatus::accessDenied, "cannot create " + name + ": the file is open read-only");
    RemoveElement(name);
    Element& element = m_elements.emplace_back();
    element.name = name;
    element.storage = std::make_unique<Storage>(name, false);
    // The Storage lives on the heap, so this reference survives the vector growing or moving its
    // elements.
    return *element.storage;
}

void Storage::Remove(const std::string& name)
{
    if (m_readOnly)
        ThrowStorageError(StorageStatus::accessDenied, "cannot remove " + name + ": the file is open read-only");
    // RemoveElement ignores an unknown name, so its absence has to be detected here.
    if (!Find(name))
        ThrowStorageError(StorageStatus::fileNotFound, "no element named " + name);
    RemoveElement(name);
}

bool Storage::HasStream(const std::string& name) const
{
    // The name is not validated here, so one that matches nothing gives false instead of an
    // exception.
    const Element* element = Find(name);
    return element && element->stream;
}

bool Storage::HasStorage(const std::string& name) const
{
    const Element* element = Find(name);
    return element && element->storage;
}

std::vector<std::string> Storage::ElementNames() const
{
    std::vector<std::string> names;
    names.reserve(m_elements.size());
    for (const Element& element : m_elements)
        names.push_back(element.name);
    return names;
}

} // namespace platform
