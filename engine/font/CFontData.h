#pragma once
// One TrueType face of the font list: its enumeration record, a type word and
// its text metrics, named by the face's full name.
#include "fonts/Font.h"
#include "fonts/FontRecords.h"
#include "object/CNamedObject.h"

#include <memory>
#include <mutex>
#include <vector>

class CFontData : public CNamedObject {
    KV_DECLARE_SERIAL(CFontData)
public:
    CFontData();
    // Copies both records and takes the record's full name when both are given.
    CFontData(const platform::ENUMLOGFONTA* faceRecord, const platform::NEWTEXTMETRICA* metrics);
    CFontData(const CFontData& other);
    CFontData& operator=(const CFontData& other);
    ~CFontData() override = default;

    // Type word 0, both records all zero.
    void CommonConstruct();
    // Copies the face record, the type word and the metrics, not the names.
    void Copy(const CFontData& other);
    CNamedObject* Duplicate() const override;

    UINT GetEMSquare() const { return m_metrics.ntmSizeEM; }
    const platform::NEWTEXTMETRICA* GetTextMetricsA() const { return &m_metrics; }
    const platform::ENUMLOGFONTA* GetEnumLogFont() const { return &m_faceRecord; }
    DWORD GetType() const { return m_type; }

    // The face at an em height of its EM square, so that outlines come in
    // design units; nullptr when the face cannot be found or read.
    std::unique_ptr<platform::Font> CreateConstructionFont() const;
    // A construction font lent to one text build or one of its threads: one kept from an
    // earlier build, else a newly opened one. Given back through KeepConstructionFont, it
    // saves the next build opening the face file again; as many are kept as the process
    // may use cores, freed with the font data and dropped when the face record changes
    // (KeepConstructionFont(nullptr)). Each holder has its font to itself.
    std::unique_ptr<platform::Font> TakeConstructionFont() const;
    void KeepConstructionFont(std::unique_ptr<platform::Font> font) const;
    // The face at the given logical height, for showing it; nullptr on failure.
    std::unique_ptr<platform::Font> CreateDisplayFont(int height) const;

    // Stored form: version 1, the named-object part, the 156-byte face record,
    // the 32-bit type word and the 72-byte metrics.
    void Serialize(CArchive& ar) override;
    void DeserializeVersion1(CArchive& ar);

    // Ordered and compared by name, byte by byte.
    bool operator==(const CFontData* other) const;
    bool operator!=(const CFontData* other) const;
    bool operator<(const CFontData* other) const;
    bool operator<=(const CFontData* other) const;
    bool operator>(const CFontData* other) const;
    bool operator>=(const CFontData* other) const;
    bool operator==(const CFontData& other) const { return *this == &other; }
    bool operator!=(const CFontData& other) const { return *this != &other; }
    bool operator<(const CFontData& other) const { return *this < &other; }
    bool operator<=(const CFontData& other) const { return *this <= &other; }
    bool operator>(const CFontData& other) const { return *this > &other; }
    bool operator>=(const CFontData& other) const { return *this >= &other; }

private:
    std::unique_ptr<platform::Font> CreateFontOfHeight(LONG height) const;

    platform::ENUMLOGFONTA m_faceRecord;
    DWORD m_type;
    platform::NEWTEXTMETRICA m_metrics;
    mutable std::mutex m_keptFontMutex;
    mutable std::vector<std::unique_ptr<platform::Font>> m_keptFonts;
};
