#pragma once
// A named collection of animations that one scene object plays together. The set owns
// its animations, and keeps the camera placement used when it is previewed in the
// library.
#include "animation/CAnimationList.h"
#include "math/CTransform.h"

#include <cstdint>

class CAnimationSet : public CNamedObject {
    KV_DECLARE_SERIAL(CAnimationSet)
public:
    CAnimationSet();
    CAnimationSet(const CAnimationSet& other);
    CAnimationSet& operator=(const CAnimationSet& other);
    ~CAnimationSet() override;

    CAnimationSet* Duplicate() const override;
    // Deletes the own animations, then takes the other's stored values and copies of
    // its animations; the names stay.
    void Copy(const CAnimationSet& other);
    // Deletes every animation and empties the names; the file name and the preview
    // transform stay.
    void Clear();

    // Takes ownership; 0 for null. An animation already in the set is not added twice.
    int AddAnimation(CAnimation* animation);
    // Gives ownership back; 0 for null or an animation not in the set.
    int RemoveAnimation(CAnimation* animation);
    // Removes and deletes; the last one going empties the names.
    int DeleteAnimation(CAnimation* animation);
    int DoesContainAnimations() const { return m_animations.IsEmpty() ? 0 : 1; }
    CAnimationList* GetAnimationList() { return &m_animations; }
    const CAnimationList* GetAnimationList() const { return &m_animations; }
    CTransform* GetPreviewCameraTransform() { return &m_previewCameraTransform; }
    void SetPreviewCameraTransform(const CTransform& transform) { m_previewCameraTransform = transform; }

    // Appends copies of the other set's animations and names the set "<own> + <other>".
    void AddAnimationSet(const CAnimationSet& other);

    // Each animation in list order; 0 as soon as one answers 0.
    int Draw(CDrawingParameters* parameters, C3DObject* object);
    // Each animation at the same unit time, in list order; always 1.
    int Interpolate(double time, C3DObject* object);
    // The nearest start or end of an animation after (before) the time, or the time
    // itself when there is none.
    double FindNextKeyTime(double time) const;
    double FindPreviousKeyTime(double time) const;

    void Serialize(CArchive& ar) override;

protected:
    void DeserializeVersion1(CArchive& ar);

private:
    void DeleteAnimations();

    CAnimationList m_animations{10};
    std::int32_t m_reserved = 0; // stored with the set, read by nothing
    CTransform m_previewCameraTransform;
};
