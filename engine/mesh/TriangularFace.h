#pragma once
// One face of an imported mesh: three 16-bit vertex indices, the face flags as the file
// gave them and an index into the material colours of the import.
#include "afx/CObject.h"

#include <cstdint>

class TriangularFace : public CObject {
    KV_DECLARE_SERIAL(TriangularFace)
public:
    TriangularFace() = default;
    TriangularFace(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t flags = 0)
        : m_a(a), m_b(b), m_c(c), m_flags(flags)
    {
    }
    TriangularFace(const TriangularFace& other) = default;
    TriangularFace& operator=(const TriangularFace& other) = default;

    // The version word 1, then a, b, c, the face flags and the material index, 16 bits each.
    void Serialize(CArchive& ar) override;

    std::uint16_t GetA() const { return m_a; }
    std::uint16_t GetB() const { return m_b; }
    std::uint16_t GetC() const { return m_c; }
    void SetA(std::uint16_t index) { m_a = index; }
    void SetB(std::uint16_t index) { m_b = index; }
    void SetC(std::uint16_t index) { m_c = index; }
    std::uint16_t GetFlags() const { return m_flags; }
    void SetFlags(std::uint16_t flags) { m_flags = flags; }
    std::uint16_t GetMaterialIndex() const { return m_materialIndex; }
    void SetMaterialIndex(std::uint16_t index) { m_materialIndex = index; }

private:
    std::uint16_t m_a = 0;
    std::uint16_t m_b = 0;
    std::uint16_t m_c = 0;
    std::uint16_t m_flags = 0;
    std::uint16_t m_materialIndex = 0;
};
