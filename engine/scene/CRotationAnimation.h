#pragma once
// Spins an object a number of revolutions about an axis over the animation's time window,
// turning the object's animation transform.
#include "animation/CAnimation.h"
#include "math/CVector.h"

#include <cstdint>

class CRotationAnimation : public CAnimation {
    KV_DECLARE_SERIAL(CRotationAnimation)
public:
    CRotationAnimation() { CRotationAnimation::Reset(); }
    CRotationAnimation(const CRotationAnimation& other) : CAnimation(other) { Copy(other); }
    CRotationAnimation& operator=(const CRotationAnimation& other);

    CRotationAnimation* Duplicate() const override { return new CRotationAnimation(*this); }
    // Turns the object's animation transform by the share of the revolutions that the
    // time has reached in the window: nothing before it, all of them after it.
    int Interpolate(double time, C3DObject* object) override;
    // Named "Rotation", one revolution about y; the time window stays.
    void Reset() override;

    // Copies the revolutions, the axis and the stored integer, not the base part.
    void Copy(const CRotationAnimation& other);

    double GetNumberOfRevolutions() const { return m_revolutions; }
    void SetNumberOfRevolutions(double revolutions) { m_revolutions = revolutions; }
    CVector GetRotationAxis() const { return m_axis; }
    void SetRotationAxis(const CVector& axis) { m_axis = axis; }

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    double m_revolutions = 1.0;
    std::int32_t m_reserved = 0; // copied and stored only
    CVector m_axis{0, 1, 0};
};
