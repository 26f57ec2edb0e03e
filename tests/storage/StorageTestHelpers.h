#pragma once
// Helpers of the compound-file tests: whole trees as maps, files as bytes, and the
// listing of a file by an independent reader (python3-olefile).
#include "storage/Storage.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace storagetest {

using Bytes = std::vector<unsigned char>;
// Path of every element ('/'-joined names) to its bytes; a storage maps to nullopt.
using Tree = std::map<std::string, std::optional<Bytes>>;

Bytes Pattern(std::size_t size, unsigned seed);
Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

// Builds the tree into an empty storage.
void Fill(platform::Storage& root, const Tree& tree);
// Reads a storage whole through the public interface.
Tree Snapshot(platform::Storage& storage);
// Lists the file with olefile; fails the test when olefile reports any defect. Class ids
// of the root (path "") and of storages go into `classIds` when given, as olefile
// spells them ("00020906-0000-0000-C000-000000000046").
Tree ReadWithOlefile(const std::filesystem::path& path, std::map<std::string, std::string>* classIds = nullptr);

// The m_sc of the COleException that the action throws; 0 when it throws none.
int StatusOf(const std::function<void()>& action);
// The m_cause of the CFileException that the action throws; -1 when it throws none.
int CauseOf(const std::function<void()>& action);

} // namespace storagetest
