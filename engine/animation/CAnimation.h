#pragma once
// The base of every animation: a named object with a time window inside the animation
// run, in unit time (0 is the start of the run, 1 its end). Concrete kinds change the
// object's animation transform in Interpolate and draw a visual aid in Draw.
#include "object/CNamedObject.h"

#include <cstdint>

class C3DObject;
class CDrawingParameters;

class CAnimation : public CNamedObject {
    KV_DECLARE_SERIAL(CAnimation)
public:
    CAnimation() { CAnimation::Reset(); }
    CAnimation(const CAnimation& other) : CNamedObject(other) { Copy(other); }
    CAnimation& operator=(const CAnimation& other);

    CAnimation* Duplicate() const override;
    // Draws the animation's visual aid; the base draws nothing. 0 stops the drawing.
    virtual int Draw(CDrawingParameters* parameters, C3DObject* object);
    // Applies the animation at a unit time to the object's animation transform; the
    // base changes nothing.
    virtual int Interpolate(double time, C3DObject* object);
    // The defaults of the animation; the names stay.
    virtual void Reset();

    void Clear() { Reset(); }
    // Copies the time window and the other stored values, not the names.
    void Copy(const CAnimation& other);

    double GetStartTime() const { return m_startTime; }
    void SetStartTime(double time) { m_startTime = time; }
    double GetEndTime() const { return m_endTime; }
    void SetEndTime(double time) { m_endTime = time; }
    double GetMaximumVelocity() const { return m_maximumVelocity; }
    void SetMaximumVelocity(double velocity) { m_maximumVelocity = velocity; }
    double GetAcceleration() const { return m_acceleration; }
    void SetAcceleration(double acceleration) { m_acceleration = acceleration; }

    // The position of a unit time inside the window: 0 at its start, 1 at its end,
    // negative before and above 1 after it; 0 everywhere for an empty window.
    double CalculateLocalTime(double time) const;

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    double m_acceleration = 0.0;
    std::int32_t m_reserved = 0; // kept, copied and stored only
    double m_endTime = 1.0;
    double m_maximumVelocity = 0.0;
    double m_startTime = 0.0;
};
