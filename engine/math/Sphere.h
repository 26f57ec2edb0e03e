#pragma once
// The bounding sphere record of files written by the 1.x program: a centre, a diameter
// and a radius kept consistent, and a defined flag.
#include "afx/CObject.h"
#include "math/CSVector.h"

class Sphere : public CObject {
    KV_DECLARE_SERIAL(Sphere)
public:
    enum : std::uint32_t { Defined = 0x1 };

    Sphere() = default;
    Sphere(const Sphere& other) : CObject(other) { *this = other; }
    Sphere& operator=(const Sphere& other);

    // The sphere through the two points as a diameter; undefined when its radius is no
    // larger than 0.00001.
    void CalculateSphere(const CSVector& a, const CSVector& b);
    void SetCenter(const CSVector& c);
    void SetRadius(float r);
    void SetDiameter(float d);
    void ClearDefined();
    CSVector GetCenter() const { return m_center; }
    float GetRadius() const { return m_radius; }
    float GetDiameter() const { return m_diameter; }
    int IsDefined() const { return int(m_flags & Defined); }
    void SetDefined() { m_flags |= Defined; }
    Sphere& operator+=(const Sphere& other);
    Sphere operator+(const Sphere& other) const;

    // Version 2: the word, centre (with its word), diameter, flags, radius; version 1
    // held the centre as bare floats.
    void Serialize(CArchive& ar) override;

private:
    CSVector m_center{0, 0, 0};
    float m_diameter = 0.0f;
    std::uint32_t m_flags = 0;
    float m_radius = 0.0f;
};
