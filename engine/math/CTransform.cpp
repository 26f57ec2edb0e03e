/*
 * Keeps a scale, pivot, rotation and translation and derives a composite matrix and its inverse
 * from them. Setters change a component and then rebuild both matrices, so code that assigns a
 * component directly must call RegenerateCompositeMatrix afterwards. Accumulate and the Compose
 * functions that write matrices work without that rebuild, and the next setter discards their
 * matrices. Matrices act on row vectors, so the left factor of a matrix product applies first,
 * while in a quaternion product the right factor does.
 */
#include "math/CTransform.h"

#include "math/VersionWord.h"

#include <cmath>
#include <numbers>

KV_IMPLEMENT_SERIAL(CTransform, CObject, 0x80000002)

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

CMatrix Transposed(CMatrix m)
{
    m.Transpose();
    return m;
}

CMatrix ReadBareMatrix(CArchive& ar)
{
    double elements[16];
    for (double& e : elements)
        ar >> e;
    return CMatrix(elements);
}

} // namespace

CTransform::CTransform()
{
    // Every new transform is the same reset one. The first is reset the long way and
    // kept; the others copy its bits instead of building and multiplying the eight
    // matrices again (objects are made by the hundred when a document is read).
    static const CTransform reset = [this] {
        Reset();
        // This must go through the copy constructor; default construction here would re-enter the
        // initialisation of `reset`.
        return CTransform(*this);
    }();
    *this = reset;
}

CTransform::CTransform(const CTransform& other) : CObject(other)
{
    *this = other;
}

CTransform& CTransform::operator=(const CTransform& other)
{
    m_inverse = other.m_inverse;
    m_composite = other.m_composite;
    m_pivot = other.m_pivot;
    m_rotation = other.m_rotation;
    m_scale = other.m_scale;
    m_translation = other.m_translation;
    return *this;
}

void CTransform::Reset()
{
    m_scale = CVector(1, 1, 1);
    m_translation = CVector(0, 0, 0);
    m_pivot = CVector(0, 0, 0);
    ResetRotation();
}

void CTransform::ResetRotation()
{
    m_rotation = CQuaternion();
    m_composite.LoadIdentity();
    m_inverse.LoadIdentity();
    RegenerateCompositeMatrix();
}

void CTransform::SetScale(const CVector& s)
{
    m_scale = s;
    RegenerateCompositeMatrix();
}

void CTransform::SetRotation(const CQuaternion& q)
{
    m_rotation = q;
    RegenerateCompositeMatrix();
}

void CTransform::SetTranslation(const CVector& t)
{
    m_translation = t;
    RegenerateCompositeMatrix();
}

void CTransform::Scale(const CVector& s)
{
    m_scale *= s;
    RegenerateCompositeMatrix();
}

void CTransform::Translate(const CVector& v)
{
    m_translation += v;
    RegenerateCompositeMatrix();
}

void CTransform::TranslateLocal(const CVector& v)
{
    // The composite includes the scale: with scale 2 and no rotation, v = (1, 0, 0) moves the
    // object by 2.
    Translate(m_composite.TransformDirection(v));
}

void CTransform::Rotate(double degrees, const CVector& axis)
{
    m_rotation.Rotate(degrees * radiansPerDegree, axis);
    RegenerateCompositeMatrix();
}

void CTransform::Rotate(double degrees, const CSVector& axis)
{
    Rotate(degrees, CVector(axis));
}

void CTransform::Rotate(const CVector& degrees)
{
    // Each turn is about a fixed parent axis and follows the one before, so the order matters. The
    // matrices are rebuilt once, after the third.
    m_rotation.Rotate(degrees.z * radiansPerDegree, CVector(0, 0, 1));
    m_rotation.Rotate(degrees.y * radiansPerDegree, CVector(0, 1, 0));
    m_rotation.Rotate(degrees.x * radiansPerDegree, CVector(1, 0, 0));
    RegenerateCompositeMatrix();
}

void CTransform::MovePivotLocation(const CVector& v)
{
    m_pivot += v;
    // R(Sp + pivot + v) exceeds the old value by Rv, so Rv comes off the translation. Scale plays
    // no part, because the pivot is added after scaling.
    m_translation -= GetRotationMatrix().TransformDirection(v);
    RegenerateCompositeMatrix();
}

void CTransform::SetPivotLocation(const CVector& p)
{
    MovePivotLocation(p - m_pivot);
}

void CTransform::SetAbsolutePivotLocation(const CVector& p)
{
    m_pivot = p;
    RegenerateCompositeMatrix();
}

void CTransform::Merge(const CTransform& t)
{
    m_translation = t.m_composite.TransformPoint(m_translation + t.m_pivot);
    // The left factor acts last, so t's rotation follows this one.
    m_rotation = t.m_rotation * m_rotation;
    m_scale *= t.m_scale;
    RegenerateCompositeMatrix();
}

void CTransform::Accumulate(const CTransform& t)
{
    m_composite *= t.m_composite;
    // The inverse of a product takes its factors in reverse order, hence t's inverse on the left.
    m_inverse = t.m_inverse * m_inverse;
    // The quaternion constructor reads the rotation of the transposed matrix; transposing first
    // yields the composite's own.
    m_rotation = CQuaternion(Transposed(m_composite));
    m_translation = CVector(m_composite.m[12], m_composite.m[13], m_composite.m[14]);
}

void CTransform::ComposeAxisRotationTransform(const CVector& axis, double degrees)
{
    CVector copy = axis;
    m_composite.ComposeAxisRotationMatrix(copy, degrees);
    m_inverse.ComposeInverseAxisRotationMatrix(copy, degrees);
}

void CTransform::ComposeAxisRotationTransform(const CSVector& axis, double degrees)
{
    ComposeAxisRotationTransform(CVector(axis), degrees);
}

void CTransform::ComposeRotationTransform(const CVector& degrees)
{
    m_composite.ComposeRotationMatrix(degrees);
    m_inverse.ComposeInverseRotationMatrix(degrees);
}

void CTransform::ComposeScalingTransform(const CVector& s)
{
    m_composite.ComposeScalingMatrix(s);
    m_inverse.ComposeInverseScalingMatrix(s);
}

void CTransform::ComposeTranslationTransform(const CVector& t)
{
    m_composite.ComposeTranslationMatrix(t);
    m_inverse.ComposeInverseTranslationMatrix(t);
}

void CTransform::ComposeMatrixTransform(const CMatrix& m)
{
    m_composite = m;
    m_inverse = m;
    m_inverse.Invert();
}

void CTransform::ComposeTransforms(const CTransform& t)
{
    m_composite *= t.m_composite;
    m_inverse = t.m_inverse * m_inverse;
}

void CTransform::ComposeCoordinateTransform(const CVector& origin, const CVector& direction, double sideScale,
                                            double depthScale)
{
    // Scale, Rotate and Translate add to the present components, so the result is the plain
    // placement only when starting from a reset transform.
    Scale(CVector(sideScale, sideScale, depthScale));
    // The cross product of +z and direction: (1, 0, 0) gives the axis (0, 1, 0) and acos(0) = 90
    // degrees, which carries +z to +x.
    CVector axis(-direction.y, direction.x, 0.0);
    double z = direction.z;
    // Near the z axis the cross product vanishes, so x serves as the axis. Snapping z makes the
    // turn exactly 0 or 180 degrees and keeps acos in its domain when z is rounded past 1.
    if (std::fabs(z) > 0.9999999999) {
        axis = CVector(1, 0, 0);
        z = z > 0 ? 1.0 : -1.0;
    }
    Rotate(std::acos(z) / radiansPerDegree, axis);
    Translate(origin);
}

void CTransform::RegenerateCompositeMatrix()
{
    CMatrix s, pivot, r, t;
    s.ComposeScalingMatrix(m_scale);
    pivot.ComposeTranslationMatrix(m_pivot);
    r.ComposeRotationMatrix(m_rotation);
    t.ComposeTranslationMatrix(m_translation);
    // With no rotation, scale 2, pivot 1 and translation 5, the coordinate 3 becomes 6, then 7,
    // then 12.
    m_composite.LoadIdentity();
    for (const CMatrix* step : {&s, &pivot, &r, &t})
        m_composite *= *step;

    s.ComposeInverseScalingMatrix(m_scale);
    pivot.ComposeInverseTranslationMatrix(m_pivot);
    r.ComposeInverseRotationMatrix(m_rotation);
    t.ComposeInverseTranslationMatrix(m_translation);
    m_inverse.LoadIdentity();
    // Each inverse step goes on the left, so the last forward step is undone first: 12 becomes 7,
    // 6, then 3.
    for (const CMatrix* step : {&s, &pivot, &r, &t})
        m_inverse = *step * m_inverse;
}

void CTransform::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2);
        // The matrices are stored as well as the components, since Accumulate and the Compose
        // functions can make them differ. Loading must read in this same order.
        m_composite.Serialize(ar);
        m_inverse.Serialize(ar);
        m_pivot.Serialize(ar);
        m_rotation.Serialize(ar);
        m_scale.Serialize(ar);
        m_translation.Serialize(ar);
        return;
    }
    if (ReadVersionWord(ar, 2) == 1) {
        DeserializeVersion1(ar);
        return;
    }
    // Loading into a separate object keeps this transform whole if a read throws midway.
    CTransform loaded;
    loaded.m_composite.Serialize(ar);
    loaded.m_inverse.Serialize(ar);
    loaded.m_pivot.Serialize(ar);
    loaded.m_rotation.Serialize(ar);
    loaded.m_scale.Serialize(ar);
    loaded.m_translation.Serialize(ar);
    *this = loaded;
}

void CTransform::DeserializeVersion1(CArchive& ar)
{
    // The older form kept a composite (not used: it is rebuilt), an outer rotation and
    // translation M1, an inner rotation M2, then the scale and the translation.
    ReadBareMatrix(ar);
    const CMatrix outer = ReadBareMatrix(ar);
    const CMatrix inner = ReadBareMatrix(ar);
    CVector scale, translation;
    scale.DeserializeAsDVector(ar);
    translation.DeserializeAsDVector(ar);

    // All reads are done by now, so a failed one has changed nothing. This form has no pivot.
    m_pivot = CVector(0, 0, 0);
    m_scale = scale;
    m_rotation = CQuaternion(Transposed(inner));
    // The stored translation lies inside the outer transform, so the outer matrix carries it into
    // the parent space; the outer rotation likewise multiplies from the left, after the inner one.
    m_translation = outer.TransformPoint(translation);
    m_rotation = CQuaternion(Transposed(outer)) * m_rotation;
    RegenerateCompositeMatrix();
}
