#include "scene/CTranslationAnimation.h"

#include "afx/CArchive.h"
#include "math/BoundingElement.h"
#include "math/VersionWord.h"
#include "object/EngineStrings.h"
#include "path/CPath.h"
#include "render/CDrawingParameters.h"
#include "scene/C3DObject.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

KV_IMPLEMENT_SERIAL(CTranslationAnimation, CAnimation, 0x80000002)

namespace {

constexpr unsigned kPathNameId = 21241; // "Path"
constexpr std::uint32_t kVersion = 2;

// A copy of the path that the caller owns; none for null.
CPath* CopyOf(const CPath* path)
{
    return path ? static_cast<CPath*>(path->Duplicate()) : nullptr;
}

} // namespace

CTranslationAnimation::CTranslationAnimation()
{
    CNamedObject::SetName(LoadEngineString(kPathNameId));
}

CTranslationAnimation::CTranslationAnimation(const CTranslationAnimation& other) : CAnimation(other)
{
    Copy(other);
}

CTranslationAnimation& CTranslationAnimation::operator=(const CTranslationAnimation& other)
{
    if (this != &other) {
        CAnimation::operator=(other);
        Copy(other);
    }
    return *this;
}

CTranslationAnimation::~CTranslationAnimation()
{
    delete m_path;
}

void CTranslationAnimation::Clear()
{
    m_scale = CVector(1, 1, 1);
    m_flags &= ~(reversePathFlag | constantLengthFlag);
    m_bounds.Reset();
    delete m_path;
    m_path = nullptr;
}

void CTranslationAnimation::Copy(const CTranslationAnimation& other)
{
    // The copy is made before the own path goes, so that copying an animation onto itself
    // keeps its path.
    CPath* path = CopyOf(other.m_path);
    m_bounds = other.m_bounds;
    m_scale = other.m_scale;
    m_flags = other.m_flags;
    m_transform = other.m_transform;
    delete m_path;
    m_path = path;
}

void CTranslationAnimation::SetPath(CPath* path)
{
    if (path == m_path)
        return;
    CPath* copy = CopyOf(path);
    delete m_path;
    m_path = copy;
    CalculateBounds();
}

CVector CTranslationAnimation::PathAt(double x) const
{
    return (m_flags & constantLengthFlag) ? m_path->GetCoordsAtPercentLength(x) : m_path->GetCoordsAtTime(x);
}

int CTranslationAnimation::Interpolate(double time, C3DObject* object)
{
    const double local = CalculateLocalTime(time);
    if (local < 0.0)
        return 1;
    const double u = std::min(local, 1.0);
    if (!object || !m_path)
        return 0;
    const CVector origin = PathAt(0.0);
    const CVector p = PathAt((m_flags & reversePathFlag) ? 1.0 - u : u);
    const CVector offset = m_transform.TransformPoint((p - origin) * m_scale);
    object->TranslateAnimation(offset);
    return 1;
}

int CTranslationAnimation::Draw(CDrawingParameters* parameters, C3DObject* object)
{
    if (!m_path)
        return 1;
    glPushMatrix();
    if (object) {
        // The trail starts where the object stands when the motion begins. The object is
        // placed there to find it, then given back its placing for the frame: the walks
        // of a frame drawn in bands draw the object with the placing the preparing walk
        // left it, and never place it themselves.
        if (!parameters || !parameters->IsBandWalk()) {
            const CTransform placing = object->GetAnimationTransform();
            object->PrepareFrameAtTime((m_flags & reversePathFlag) ? GetEndTime() : GetStartTime());
            m_trailStart = object->GetAnimationTranslation();
            object->SetAnimationTransform(placing);
        }
        glTranslated(m_trailStart.x, m_trailStart.y, m_trailStart.z);
    }
    if (glGetError() == GL_STACK_OVERFLOW)
        return 0;
    glMultMatrixd(m_transform.GetCompositeMatrix());
    m_path->Draw(IsReversePath(), IsConstantLength(), m_scale);
    glPopMatrix();
    return 1;
}

int CTranslationAnimation::CalculateBounds()
{
    m_bounds.Reset();
    if (!m_path)
        return 1;
    constexpr double M = std::numeric_limits<double>::max();
    CVector minimum(M, M, M);
    CVector maximum(-M, -M, -M);
    m_path->CalculateMinMax(&minimum, &maximum);
    // A path without extent (no segments) sweeps nothing: the bounds stay reset.
    if (minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z)
        return 1;
    const CVector origin = PathAt(0.0) * m_scale;
    minimum = minimum * m_scale - origin;
    maximum = maximum * m_scale - origin;
    // The motion runs from the path's start, so the box is centred there, reaching as far
    // as the path does on either side. A negative scale turns min and max round, hence
    // the magnitudes of both.
    const CVector h(std::max(std::fabs(minimum.x), std::fabs(maximum.x)),
                    std::max(std::fabs(minimum.y), std::fabs(maximum.y)),
                    std::max(std::fabs(minimum.z), std::fabs(maximum.z)));
    m_bounds.FromMinMax(CSVector(-float(h.x), -float(h.y), -float(h.z)), CSVector(float(h.x), float(h.y), float(h.z)));
    m_bounds.CalculateBounds(m_transform);
    return 1;
}

void CTranslationAnimation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CAnimation::Serialize(ar);
        ar.WriteObject(m_path);
        ar << m_flags;
        m_scale.Serialize(ar);
        m_transform.Serialize(ar);
        return;
    }
    if (ReadVersionWord(ar, kVersion) == 1)
        DeserializeVersion1(ar);
    else
        DeserializeVersion2(ar);
}

void CTranslationAnimation::DeserializeVersion1(CArchive& ar)
{
    CAnimation::Serialize(ar);
    // The older form kept the motion's bounds; they are recomputed on demand now.
    BoundingElement discarded;
    discarded.Serialize(ar);
    DeserializeMotion(ar);
}

void CTranslationAnimation::DeserializeVersion2(CArchive& ar)
{
    CAnimation::Serialize(ar);
    DeserializeMotion(ar);
}

void CTranslationAnimation::DeserializeMotion(CArchive& ar)
{
    // Everything is read before the animation changes, so a damaged stream leaves the
    // old path, flags, scale and transform in place.
    std::unique_ptr<CObject> path(ar.ReadOwnedObject(KV_RUNTIME_CLASS(CPath)));
    std::uint32_t flags = 0;
    ar >> flags;
    CVector scale;
    scale.Serialize(ar);
    CTransform transform;
    transform.Serialize(ar);

    delete m_path;
    m_path = static_cast<CPath*>(path.release());
    m_flags = flags;
    m_scale = scale;
    m_transform = transform;
}
