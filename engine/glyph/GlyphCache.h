#pragma once
// Glyphs already flattened and tessellated, kept by face, character and curve
// smoothness, so that every character of a code in a face is built from one glyph.
// The cache holds at most a fixed number of bytes of glyphs; beyond it the glyphs
// used longest ago go. Safe to use from several threads.
#include "glyph/CGlyph.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

class GlyphCache {
public:
    static constexpr std::size_t maximumBytes = 32u << 20;

    // The key of a glyph: what names the face (the face file and the logical font
    // that chose it), the character and the curve smoothness.
    static std::string MakeKey(const std::string& face, char32_t code, unsigned smoothness);

    // The kept glyph, or nullptr.
    std::shared_ptr<const CGlyph> Find(const std::string& key);
    // Keeps a glyph and gives it back as kept (the one already kept under the key, when
    // another thread was first).
    std::shared_ptr<const CGlyph> Keep(const std::string& key, std::unique_ptr<CGlyph> glyph);
    void Clear();
    std::size_t GetByteCount() const;
    std::size_t GetCount() const;

private:
    using Entry = std::pair<std::string, std::shared_ptr<const CGlyph>>;
    mutable std::mutex m_mutex;
    std::list<Entry> m_entries;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    std::size_t m_bytes = 0;
};
