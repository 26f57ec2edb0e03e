#pragma once
// Moves an object along its own copy of a path, forwards or backwards, by path time or at
// constant speed along the path's length. The path is scaled component-wise and placed
// and turned relative to the object by the animation's transform. The animation draws
// the path as a trail and keeps the volume the motion sweeps as its motion bounds.
#include "animation/CAnimation.h"
#include "math/CObjectBounds.h"
#include "math/CTransform.h"
#include "math/CVector.h"

#include <cstdint>

class CPath;

class CTranslationAnimation : public CAnimation {
    KV_DECLARE_SERIAL(CTranslationAnimation)
public:
    static constexpr std::uint32_t reversePathFlag = 0x1;
    static constexpr std::uint32_t constantLengthFlag = 0x2;

    CTranslationAnimation();
    CTranslationAnimation(const CTranslationAnimation& other);
    CTranslationAnimation& operator=(const CTranslationAnimation& other);
    ~CTranslationAnimation() override;

    CTranslationAnimation* Duplicate() const override { return new CTranslationAnimation(*this); }
    // Draws the path as a trail from where the object stands at the start of the motion,
    // leaving the object its placing for the frame. A band's walk only reads: it starts
    // the trail where the walk that prepared the frame found the start.
    int Draw(CDrawingParameters* parameters, C3DObject* object) override;
    // Adds the path's offset at the time to the object's animation translation.
    int Interpolate(double time, C3DObject* object) override;
    // Recomputes the motion bounds from the path, the scale and the transform.
    virtual int CalculateBounds();

    // Scale (1, 1, 1), no flags, reset bounds, no path.
    void Clear();
    // Copies the bounds, scale, flags, transform and a copy of the other's path.
    void Copy(const CTranslationAnimation& other);

    CPath* GetPath() const { return m_path; }
    // Keeps a copy of the path (none for null) and recomputes the bounds; the path the
    // animation already holds changes nothing.
    void SetPath(CPath* path);

    CTransform* GetTransform() { return &m_transform; }
    const CTransform* GetTransform() const { return &m_transform; }
    void SetTransform(const CTransform& transform) { m_transform = transform; }
    void ResetOrientation() { m_transform.Reset(); }
    void Rotate(double degrees, const CVector& axis) { m_transform.Rotate(degrees, axis); }

    CVector GetScale() const { return m_scale; }
    void SetScale(const CVector& scale) { m_scale = scale; }
    int IsReversePath() const { return (m_flags & reversePathFlag) ? 1 : 0; }
    void SetReversePath() { m_flags |= reversePathFlag; }
    void ClearReversePath() { m_flags &= ~reversePathFlag; }
    int IsConstantLength() const { return (m_flags & constantLengthFlag) ? 1 : 0; }
    void SetConstantLength() { m_flags |= constantLengthFlag; }
    void ClearConstantLength() { m_flags &= ~constantLengthFlag; }

    CSVector GetBoundsCenter() const { return m_bounds.GetCenter(); }
    float GetBoundsRadius() const { return m_bounds.GetRadius(); }

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);

private:
    // The path at a path parameter: by percent of length with the constant-length flag,
    // by path time otherwise.
    CVector PathAt(double x) const;
    // Reads the path, flags, scale and transform that both stored versions end with.
    void DeserializeMotion(CArchive& ar);

    CObjectBounds m_bounds;
    CVector m_scale{1, 1, 1};
    CPath* m_path = nullptr;
    std::uint32_t m_flags = 0;
    CTransform m_transform;
    // Where the object stood at the start of the motion when a walk that may write last
    // drew the trail; not copied.
    CVector m_trailStart;
};
