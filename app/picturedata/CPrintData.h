#pragma once
// Where a printed picture goes on the page and in which units the print dialog shows
// that place. The document owns one and stores it with itself.
#include "afx/CObject.h"

#include <cstdint>

class CArchive;

class CPrintData : public CObject {
    KV_DECLARE_SERIAL(CPrintData)
public:
    enum Units : std::int32_t { inches = 0, centimeters = 1 };

    // Units from the profile ("Settings\Print", "Units", default inches), positions 0.
    CPrintData();
    CPrintData(const CPrintData& other);
    ~CPrintData() override = default;
    CPrintData& operator=(const CPrintData& other);
    // Non-zero when any member differs.
    friend int operator!=(const CPrintData& a, const CPrintData& b);

    // Version 1, the units, then both positions as one block of 8 bytes. Loading any
    // other version throws the archive exception with the bad-schema cause.
    void Serialize(CArchive& ar) override;

    std::int32_t m_units = inches;
    // Distances of the picture's left and top edges from the page's, in 1/1000 inch.
    std::int32_t m_horizontalPosition = 0;
    std::int32_t m_verticalPosition = 0;
};
