/*
 * Turns storages into plain maps and back, so that a test can compare whole trees at once. Fill
 * writes a map into a storage, Snapshot walks a storage into a map, and ReadWithOlefile builds the
 * same kind of map from a script's listing of the file. The rest makes repeatable test data, moves
 * whole files in and out of memory and turns an expected exception into a number.
 */
#include "StorageTestHelpers.h"

#include "afx/Exceptions.h"
#include "storage/StreamFile.h"
#include "support/ScriptOutput.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace storagetest {

Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    // The same seed gives the same bytes each time, and a shorter pattern is the beginning of a
    // longer one with that seed.
    unsigned state = seed * 2654435761u + 1;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat quickly; the
        // lowest one merely alternates.
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}

Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Fill(platform::Storage& root, const Tree& tree)
{
    // The map's order puts every storage before the elements below it.
    for (const auto& [path, bytes] : tree) {
        platform::Storage* parent = &root;
        std::string rest = path;
        // For "a/b/c" this opens a, then b inside it, and leaves "c" in rest as the name to
        // create.
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
            parent = &parent->OpenStorage(rest.substr(0, slash));
        if (bytes)
            parent->CreateStream(rest)->Write(bytes->data(), bytes->size());
        else
            parent->CreateStorage(rest);
    }
}

namespace {
void SnapshotInto(platform::Storage& storage, const std::string& prefix, Tree& tree)
{
    for (const std::string& name : storage.ElementNames()) {
        const std::string path = prefix + name;
        if (storage.HasStorage(name)) {
            tree[path] = std::nullopt;
            SnapshotInto(storage.OpenStorage(name), path + "/", tree);
        } else {
            auto stream = storage.OpenStream(name);
            Bytes bytes(stream->GetLength());
            // A short read is reported, but the walk goes on and the whole buffer is still put in
            // the tree.
            EXPECT_EQ(stream->Read(bytes.data(), bytes.size()), bytes.size());
            tree[path] = std::move(bytes);
        }
    }
}

Bytes FromHex(const std::string& hex)
{
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}
} // namespace

Tree Snapshot(platform::Storage& storage)
{
    Tree tree;
    SnapshotInto(storage, "", tree);
    return tree;
}

Tree ReadWithOlefile(const std::filesystem::path& path, std::map<std::string, std::string>* classIds)
{
    const std::string output =
        test::ScriptOutput(std::filesystem::path(KORVANE_TEST_SOURCES) / "storage" / "olelist.py", path);

    Tree tree;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        const std::string kind = line.substr(0, tab);
        const std::string rest = line.substr(tab + 1);
        if (kind == "storage") {
            tree[rest] = std::nullopt;
        } else if (kind == "clsid") {
            const auto tab2 = rest.find('\t');
            if (classIds)
                (*classIds)[rest.substr(0, tab2)] = rest.substr(tab2 + 1);
        } else {
            // Without a second tab the whole rest is the path, and the element becomes an empty
            // stream, not the nullopt of a storage.
            const auto tab2 = rest.find('\t');
            tree[rest.substr(0, tab2)] = FromHex(tab2 == std::string::npos ? "" : rest.substr(tab2 + 1));
        }
    }
    return tree;
}

int StatusOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const COleException& e) {
        // Exceptions of other types pass through to the caller.
        return e.m_sc;
    }
    return 0;
}

int CauseOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return -1;
}

} // namespace storagetest
