#pragma once
// Glyphs already flattened and tessellated, kept by face, character and curve
// smoothness, so that every character of a code in a face is built from one glyph; and
// the meshes of characters built from them, kept by glyph and extrusion settings, so
// that a document's repeated characters are built once when it is read. Each kind is
// held to a fixed number of bytes; beyond it the entries used longest ago go. Safe to
// use from several threads.
#include "glyph/CGlyph.h"

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

class CharacterMesh;

class GlyphCache {
public:
    static constexpr std::size_t maximumBytes = 32u << 20;
    static constexpr std::size_t maximumMeshBytes = 32u << 20;

    // The key of a glyph: what names the face (the face file and the logical font
    // that chose it), the character and the curve smoothness.
    static std::string MakeKey(const std::string& face, char32_t code, unsigned smoothness);

    // The kept glyph, or nullptr.
    std::shared_ptr<const CGlyph> Find(const std::string& key);
    // Keeps a glyph and gives it back as kept (the one already kept under the key, when
    // another thread was first).
    std::shared_ptr<const CGlyph> Keep(const std::string& key, std::unique_ptr<CGlyph> glyph);

    // The kept character mesh, or nullptr; the key names its glyph and everything else
    // the mesh is built from.
    std::shared_ptr<const CharacterMesh> FindMesh(const std::string& key);
    // Keeps a character mesh of `bytes` bytes.
    void KeepMesh(const std::string& key, std::shared_ptr<const CharacterMesh> mesh, std::size_t bytes);

    // Forgets the glyphs and the meshes.
    void Clear();
    // The glyphs' bytes and count.
    std::size_t GetByteCount() const;
    std::size_t GetCount() const;
    std::size_t GetMeshCount() const;

private:
    // Entries of one kind, most recently used first, held to a number of bytes.
    template <class T>
    class Kept {
    public:
        explicit Kept(std::size_t limit) : m_limit(limit) {}
        std::shared_ptr<const T> Find(const std::string& key)
        {
            const auto found = m_index.find(key);
            if (found == m_index.end())
                return nullptr;
            m_entries.splice(m_entries.begin(), m_entries, found->second);
            return found->second->value;
        }
        // The entry kept under the key: the one there already, else this one (kept only
        // when it fits in the limit at all).
        std::shared_ptr<const T> Keep(const std::string& key, std::shared_ptr<const T> value, std::size_t bytes)
        {
            const auto found = m_index.find(key);
            if (found != m_index.end())
                return found->second->value;
            if (bytes > m_limit)
                return value;
            while (m_bytes + bytes > m_limit && !m_entries.empty()) {
                m_bytes -= m_entries.back().bytes;
                m_index.erase(m_entries.back().key);
                m_entries.pop_back();
            }
            m_entries.push_front(Entry{key, value, bytes});
            m_index[key] = m_entries.begin();
            m_bytes += bytes;
            return value;
        }
        void Clear()
        {
            m_entries.clear();
            m_index.clear();
            m_bytes = 0;
        }
        std::size_t Bytes() const { return m_bytes; }
        std::size_t Count() const { return m_entries.size(); }

    private:
        struct Entry {
            std::string key;
            std::shared_ptr<const T> value;
            std::size_t bytes;
        };
        std::size_t m_limit;
        std::list<Entry> m_entries;
        std::unordered_map<std::string, typename std::list<Entry>::iterator> m_index;
        std::size_t m_bytes = 0;
    };

    mutable std::mutex m_mutex;
    Kept<CGlyph> m_glyphs{maximumBytes};
    Kept<CharacterMesh> m_meshes{maximumMeshBytes};
};
