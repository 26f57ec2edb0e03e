#pragma once
// One object's stored form as a stream of a compound file's storage, written and read
// through an archive: the form pictures, materials and library items keep beside the
// other elements of their file.
#include <functional>

class CArchive;

namespace platform {

class Storage;

// Writes the stream `name` through `store`, replacing any stream of that name. A
// failure removes the half-written stream (a half-written form is worse than none) and
// is thrown on.
void StoreArchiveStream(Storage& storage, const char* name, const std::function<void(CArchive&)>& store);

// Reads the stream `name` through `load`. False, without calling `load`, when the
// storage has no such stream or it is empty; reading never adds a stream to the file.
// Failures of `load` are thrown on.
bool LoadArchiveStream(Storage& storage, const char* name, const std::function<void(CArchive&)>& load);

} // namespace platform
