#pragma once
// A reading of stored objects whose characters build their meshes once every one is read,
// not one by one as they are read: the meshes kept for their glyph and settings are taken
// at once, and each glyph and settings not kept yet is built once, on the cores the
// process may use at the same time (a document's titles share most of their glyphs, and
// each new glyph is a build of its own). The meshes are the same bytes as built one by one.
//
// A reading is open on the thread that made it until it is destroyed; a reading made
// while another is open on the thread leaves the characters to that one, so that the
// reading of a whole document gathers the characters of all its texts.
#include <cstddef>
#include <vector>

class CCharacterObject;

class CharacterMeshReading {
public:
    // `threads` builds new meshes on that many threads at most; 0 on as many as the
    // machine's other work leaves cores idle.
    explicit CharacterMeshReading(unsigned threads = 0);
    // A reading ended by an error builds nothing: what it read is thrown away.
    ~CharacterMeshReading();
    CharacterMeshReading(const CharacterMeshReading&) = delete;
    CharacterMeshReading& operator=(const CharacterMeshReading&) = delete;

    // True when a reading is open on this thread: it builds the character's mesh, which
    // must stay alive until the reading is finished.
    static bool Defer(CCharacterObject* character);
    // Builds the meshes of the characters read; nothing when an outer reading gathers them.
    void Finish();

    // The fewest new meshes a thread more is started for.
    static constexpr std::size_t kMeshesPerThread = 4;

private:
    // Builds `characters`, each of a glyph and settings kept by none other, at once.
    void ConstructAtOnce(const std::vector<CCharacterObject*>& characters, std::vector<char>& built) const;

    CharacterMeshReading* m_outer;
    unsigned m_threads;
    bool m_gathers;
    std::vector<CCharacterObject*> m_characters;
};
