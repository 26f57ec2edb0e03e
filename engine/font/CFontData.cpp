/*
 * Keeps one font face's enumeration record, type word and metrics, opens platform fonts from that
 * record, and saves or reloads the data through an archive. Fonts opened at the EM height are
 * pooled: TakeConstructionFont hands out a kept one or opens another, and KeepConstructionFont
 * takes it back, with one mutex guarding the pool across threads. Copying and loading replace the
 * record and then empty the pool, whose fonts came from the old one.
 */
#include "font/CFontData.h"

#include "afx/CArchive.h"
#include "afx/TextEncoding.h"
#include "system/UsableCores.h"

#include <cstring>
#include <string>

KV_IMPLEMENT_SERIAL(CFontData, CNamedObject, 0x80000001)

namespace {
constexpr std::uint32_t kVersion = 1;

// Only names count, so two faces with equal names compare equal even when their records differ.
int Compare(const CFontData& a, const CFontData& b)
{
    return platform::MbsCompare(a.GetName(), b.GetName());
}
} // namespace

CFontData::CFontData()
{
    CommonConstruct();
}

CFontData::CFontData(const platform::ENUMLOGFONTA* faceRecord, const platform::NEWTEXTMETRICA* metrics)
{
    CommonConstruct();
    if (faceRecord && metrics) {
        m_faceRecord = *faceRecord;
        m_metrics = *metrics;
        // The length is bounded by the array, so a name that fills it without a terminator is not
        // read past its end.
        SetName(std::string(faceRecord->elfFullName, strnlen(faceRecord->elfFullName, sizeof faceRecord->elfFullName)));
    }
}

// The mutex and the kept fonts are not copied; the new object starts with an empty pool.
CFontData::CFontData(const CFontData& other) : CNamedObject(other)
{
    CommonConstruct();
    Copy(other);
}

CFontData& CFontData::operator=(const CFontData& other)
{
    CNamedObject::operator=(other);
    Copy(other);
    return *this;
}

void CFontData::CommonConstruct()
{
    m_type = 0;
    std::memset(&m_faceRecord, 0, sizeof m_faceRecord);
    std::memset(&m_metrics, 0, sizeof m_metrics);
}

void CFontData::Copy(const CFontData& other)
{
    // Self-assignment leaves before the pool is emptied, so the kept fonts survive it.
    if (&other == this)
        return;
    m_faceRecord = other.m_faceRecord;
    m_type = other.m_type;
    m_metrics = other.m_metrics;
    KeepConstructionFont(nullptr);
}

CNamedObject* CFontData::Duplicate() const
{
    return new CFontData(*this);
}

std::unique_ptr<platform::Font> CFontData::CreateFontOfHeight(LONG height) const
{
    platform::LOGFONTA logFont = m_faceRecord.elfLogFont;
    logFont.lfHeight = height;
    logFont.lfWidth = 0;
    return platform::Font::Create(logFont);
}

std::unique_ptr<platform::Font> CFontData::CreateConstructionFont() const
{
    // A negative height asks for the em height, not the cell height: an EM square of 2048 gives
    // -2048. The cast comes before the minus because negating the unsigned value would wrap.
    return CreateFontOfHeight(-static_cast<LONG>(GetEMSquare()));
}

std::unique_ptr<platform::Font> CFontData::TakeConstructionFont() const
{
    {
        std::lock_guard lock(m_keptFontMutex);
        if (!m_keptFonts.empty()) {
            std::unique_ptr<platform::Font> font = std::move(m_keptFonts.back());
            m_keptFonts.pop_back();
            return font;
        }
    }
    // Reached with the mutex released, so opening a face does not hold up other threads using the
    // pool.
    return CreateConstructionFont();
}

// A font beyond the limit is freed on return: with 4 usable cores and 4 fonts kept, a fifth is
// dropped.
void CFontData::KeepConstructionFont(std::unique_ptr<platform::Font> font) const
{
    std::lock_guard lock(m_keptFontMutex);
    if (!font) {
        m_keptFonts.clear();
        return;
    }
    // One a core the process may use, as many as a build's threads hold at once. The
    // cores are asked only where more than one is kept: a document read lends and takes
    // back one face for every character it reads.
    if (m_keptFonts.empty() || m_keptFonts.size() < platform::UsableCores())
        m_keptFonts.push_back(std::move(font));
}

std::unique_ptr<platform::Font> CFontData::CreateDisplayFont(int height) const
{
    return CreateFontOfHeight(height);
}

void CFontData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version goes first because loading picks its reader by it; the fields after it must
        // keep the order DeserializeVersion1 reads.
        ar << kVersion;
        CNamedObject::Serialize(ar);
        ar.Write(&m_faceRecord, sizeof m_faceRecord);
        ar << static_cast<std::uint32_t>(m_type);
        ar.Write(&m_metrics, sizeof m_metrics);
        return;
    }
    std::uint32_t version;
    ar >> version;
    switch (version) {
    case 1: DeserializeVersion1(ar); break;
    default: throw CArchiveException(CArchiveException::badSchema);
    }
}

void CFontData::DeserializeVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    // Reading into locals leaves the record, type and metrics unchanged when the archive ends
    // early and this throws.
    platform::ENUMLOGFONTA faceRecord;
    platform::NEWTEXTMETRICA metrics;
    std::uint32_t type;
    if (ar.Read(&faceRecord, sizeof faceRecord) != sizeof faceRecord)
        throw CArchiveException(CArchiveException::endOfFile);
    ar >> type;
    if (ar.Read(&metrics, sizeof metrics) != sizeof metrics)
        throw CArchiveException(CArchiveException::endOfFile);
    m_faceRecord = faceRecord;
    m_type = type;
    m_metrics = metrics;
    KeepConstructionFont(nullptr);
}

// These operators dereference the pointer, so it must not be null.
bool CFontData::operator==(const CFontData* other) const { return Compare(*this, *other) == 0; }
bool CFontData::operator!=(const CFontData* other) const { return Compare(*this, *other) != 0; }
bool CFontData::operator<(const CFontData* other) const { return Compare(*this, *other) < 0; }
bool CFontData::operator<=(const CFontData* other) const { return Compare(*this, *other) <= 0; }
bool CFontData::operator>(const CFontData* other) const { return Compare(*this, *other) > 0; }
bool CFontData::operator>=(const CFontData* other) const { return Compare(*this, *other) >= 0; }
