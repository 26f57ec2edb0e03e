/*
 * Owns a list of animations and passes drawing and interpolation on to each in turn. Animations
 * come in through AddAnimation, through the copies made by Copy and AddAnimationSet, and through
 * loading. They leave alive through RemoveAnimation; otherwise the set deletes them, in the
 * destructor at the latest, because the list itself does not.
 */
#include "animation/CAnimationSet.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

KV_IMPLEMENT_SERIAL(CAnimationSet, CNamedObject, 0x80000001)

CAnimationSet::CAnimationSet()
{
    Clear();
}

CAnimationSet::CAnimationSet(const CAnimationSet& other) : CNamedObject(other)
{
    Copy(other);
}

CAnimationSet& CAnimationSet::operator=(const CAnimationSet& other)
{
    if (this != &other) {
        // The names travel with this base assignment, since Copy leaves them alone.
        CNamedObject::operator=(other);
        Copy(other);
    }
    return *this;
}

CAnimationSet::~CAnimationSet()
{
    DeleteAnimations();
}

CAnimationSet* CAnimationSet::Duplicate() const
{
    return new CAnimationSet(*this);
}

void CAnimationSet::DeleteAnimations()
{
    m_animations.RemoveAndDeleteAll();
}

void CAnimationSet::Copy(const CAnimationSet& other)
{
    // Copying a set onto itself would delete the animations it is about to copy.
    if (this == &other)
        return;
    // Duplicate appends, so the old animations have to go first.
    DeleteAnimations();
    m_reserved = other.m_reserved;
    m_previewCameraTransform = other.m_previewCameraTransform;
    m_animations.Duplicate(other.m_animations);
}

void CAnimationSet::Clear()
{
    m_reserved = 0;
    DeleteAnimations();
    SetDisplayName("");
    SetName("");
}

int CAnimationSet::AddAnimation(CAnimation* animation)
{
    if (!animation)
        return 0;
    // A second entry for the same pointer would make DeleteAnimations delete it twice. An
    // animation already present still answers 1.
    if (!m_animations.Find(animation))
        m_animations.AddTail(animation);
    return 1;
}

int CAnimationSet::RemoveAnimation(CAnimation* animation)
{
    if (!animation)
        return 0;
    const POSITION pos = m_animations.Find(animation);
    if (!pos)
        return 0;
    m_animations.RemoveAt(pos);
    return 1;
}

int CAnimationSet::DeleteAnimation(CAnimation* animation)
{
    // Unlinking comes first, so the list never holds a deleted pointer, and an animation that is
    // not in the set is left undeleted.
    const int removed = RemoveAnimation(animation);
    if (removed) {
        delete animation;
        if (m_animations.IsEmpty()) {
            SetDisplayName("");
            SetName("");
        }
    }
    return removed;
}

void CAnimationSet::AddAnimationSet(const CAnimationSet& other)
{
    const std::string name = GetName() + " + " + other.GetName();
    const std::string displayName = GetDisplayName() + " + " + other.GetDisplayName();
    // Duplicate gathers its copies before appending, so adding a set to itself doubles the list
    // once instead of looping without end.
    m_animations.Duplicate(other.m_animations);
    SetName(name);
    SetDisplayName(displayName);
}

int CAnimationSet::Draw(CDrawingParameters* parameters, C3DObject* object)
{
    for (POSITION pos = m_animations.GetHeadPosition(); pos;)
        if (!m_animations.GetNext(pos)->Draw(parameters, object))
            return 0;
    return 1;
}

int CAnimationSet::Interpolate(double time, C3DObject* object)
{
    for (POSITION pos = m_animations.GetHeadPosition(); pos;)
        m_animations.GetNext(pos)->Interpolate(time, object);
    return 1;
}

double CAnimationSet::FindNextKeyTime(double time) const
{
    // The best key so far is also the upper limit, starting at the end of the run. With windows
    // 0.2 to 0.5 and 0.4 to 1.0, time 0.3 first finds the end 0.5, then the nearer start 0.4. An
    // end at exactly 1 counts as a key, a start there does not.
    double best = 1.0;
    bool found = false;
    for (POSITION pos = m_animations.GetHeadPosition(); pos;) {
        const CAnimation* animation = m_animations.GetNext(pos);
        if (animation->GetStartTime() > time) {
            if (animation->GetStartTime() < best) {
                best = animation->GetStartTime();
                found = true;
            }
        } else if (animation->GetEndTime() > time && animation->GetEndTime() <= best) {
            best = animation->GetEndTime();
            found = true;
        }
    }
    // Without the flag, a time with no later key would jump to 1.
    return found ? best : time;
}

double CAnimationSet::FindPreviousKeyTime(double time) const
{
    // Mirrors the forward search with 0 as the lower limit: for the same two windows, time 0.45
    // finds the start 0.2, then the nearer start 0.4. A start at exactly 0 counts, an end there
    // does not.
    double best = 0.0;
    bool found = false;
    for (POSITION pos = m_animations.GetHeadPosition(); pos;) {
        const CAnimation* animation = m_animations.GetNext(pos);
        if (animation->GetEndTime() < time) {
            if (animation->GetEndTime() > best) {
                best = animation->GetEndTime();
                found = true;
            }
        } else if (animation->GetStartTime() < time && animation->GetStartTime() >= best) {
            best = animation->GetStartTime();
            found = true;
        }
    }
    return found ? best : time;
}

void CAnimationSet::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        CNamedObject::Serialize(ar);
        m_animations.Serialize(ar);
        ar << m_reserved;
        m_previewCameraTransform.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    DeserializeVersion1(ar);
}

// Reads in the order Serialize writes: names, animations, m_reserved, then the preview transform.
void CAnimationSet::DeserializeVersion1(CArchive& ar)
{
    CNamedObject::Serialize(ar);
    // The stored animations replace the set's own.
    DeleteAnimations();
    m_animations.Serialize(ar);
    ar >> m_reserved;
    m_previewCameraTransform.Serialize(ar);
}
