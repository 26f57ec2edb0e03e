#include "glyph/GlyphCache.h"

std::string GlyphCache::MakeKey(const std::string& face, char32_t code, unsigned smoothness)
{
    std::string key = face;
    key += '\0';
    key += std::to_string(unsigned(code));
    key += '/';
    key += std::to_string(smoothness);
    return key;
}

std::shared_ptr<const CGlyph> GlyphCache::Find(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return nullptr;
    m_entries.splice(m_entries.begin(), m_entries, found->second);
    return found->second->second;
}

std::shared_ptr<const CGlyph> GlyphCache::Keep(const std::string& key, std::unique_ptr<CGlyph> glyph)
{
    std::shared_ptr<const CGlyph> kept(std::move(glyph));
    const std::size_t bytes = kept->SizeOf();
    std::lock_guard lock(m_mutex);
    const auto found = m_index.find(key);
    if (found != m_index.end())
        return found->second->second;
    if (bytes > maximumBytes)
        return kept;
    while (m_bytes + bytes > maximumBytes && !m_entries.empty()) {
        m_bytes -= m_entries.back().second->SizeOf();
        m_index.erase(m_entries.back().first);
        m_entries.pop_back();
    }
    m_entries.emplace_front(key, kept);
    m_index[key] = m_entries.begin();
    m_bytes += bytes;
    return kept;
}

void GlyphCache::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_index.clear();
    m_bytes = 0;
}

std::size_t GlyphCache::GetByteCount() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

std::size_t GlyphCache::GetCount() const
{
    std::lock_guard lock(m_mutex);
    return m_entries.size();
}
