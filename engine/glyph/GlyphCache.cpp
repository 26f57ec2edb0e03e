/*
 * Puts one mutex around two least-recently-used stores, one for glyphs and one for meshes. Even a
 * lookup needs the lock, because a hit moves its entry to the front of the list. No lock is held
 * between a failed Find and the later Keep, so two threads may build the same glyph; the first one
 * kept wins and both get it back.
 */
#include "glyph/GlyphCache.h"

std::string GlyphCache::MakeKey(const std::string& face, char32_t code, unsigned smoothness)
{
    std::string key = face;
    // Ends the face name: without it, face "F1" with code 65 and face "F" with code 165 would both
    // begin "F165/".
    key += '\0';
    key += std::to_string(unsigned(code));
    key += '/';
    key += std::to_string(smoothness);
    return key;
}

std::shared_ptr<const CGlyph> GlyphCache::Find(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    return m_glyphs.Find(key);
}

std::shared_ptr<const CGlyph> GlyphCache::Keep(const std::string& key, std::unique_ptr<CGlyph> glyph)
{
    std::shared_ptr<const CGlyph> kept(std::move(glyph));
    // Measured before the lock is taken, so other threads need not wait for it; the glyph must not
    // be null.
    const std::size_t bytes = kept->SizeOf();
    std::lock_guard lock(m_mutex);
    return m_glyphs.Keep(key, std::move(kept), bytes);
}

std::shared_ptr<const CharacterMesh> GlyphCache::FindMesh(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    return m_meshes.Find(key);
}

void GlyphCache::KeepMesh(const std::string& key, std::shared_ptr<const CharacterMesh> mesh, std::size_t bytes)
{
    std::lock_guard lock(m_mutex);
    m_meshes.Keep(key, std::move(mesh), bytes);
}

void GlyphCache::Clear()
{
    std::lock_guard lock(m_mutex);
    m_glyphs.Clear();
    m_meshes.Clear();
}

std::size_t GlyphCache::GetByteCount() const
{
    std::lock_guard lock(m_mutex);
    return m_glyphs.Bytes();
}

std::size_t GlyphCache::GetCount() const
{
    std::lock_guard lock(m_mutex);
    return m_glyphs.Count();
}

std::size_t GlyphCache::GetMeshCount() const
{
    std::lock_guard lock(m_mutex);
    return m_meshes.Count();
}
