/*
 * Builds, combines and interpolates rotations held as a half-angle cosine w and a vector part v.
 * Construction from an axis or a matrix ends in the same half-angle form, and turning and
 * interpolating are both built on the product. Power relies on unit length, whereas Inverse
 * divides the length out.
 */
#include "math/CQuaternion.h"

#include "math/CMatrix.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>

KV_IMPLEMENT_SERIAL(CQuaternion, CObject, 0x80000001)

namespace {

// q raised to the power t: the rotation about q's axis by t times q's angle. A
// quaternion without a vector part has no axis; its power keeps a zero vector part.
CQuaternion Power(const CQuaternion& q, double t)
{
    // The clamp and the fabs absorb rounding that leaves w slightly beyond 1. A 90 degree turn has
    // w = 0.7071, so angle is 45 degrees; t = 0.5 gives w = cos 22.5 = 0.924, a 45 degree turn.
    const double angle = std::acos(std::clamp(q.w, -1.0, 1.0));
    const double axisLength = std::sqrt(std::fabs(1.0 - q.w * q.w));
    const double scale = axisLength == 0.0 ? 0.0 : std::sin(t * angle) / axisLength;
    const CVector v = q.v * scale;
    return CQuaternion(std::cos(t * angle), v.x, v.y, v.z);
}

} // namespace

CQuaternion::CQuaternion(double angle, const CVector& axis)
{
    CVector unit = axis;
    unit.Normalize();
    w = std::cos(angle / 2.0);
    v = unit * std::sin(angle / 2.0);
}

CQuaternion::CQuaternion(const CMatrix& matrix)
{
    *this = matrix;
}

CQuaternion& CQuaternion::operator=(const CQuaternion& q)
{
    w = q.w;
    v = q.v;
    return *this;
}

CQuaternion& CQuaternion::operator=(const CMatrix& matrix)
{
    CVector axis;
    double angle = 0.0;
    matrix.CalculateRotationAxisAndAngle(&axis, &angle);
    w = std::cos(angle / 2.0);
    v = axis * std::sin(angle / 2.0);
    return *this;
}

CQuaternion CQuaternion::Inverse() const
{
    const double norm = Norm();
    const CQuaternion c = Conjugate();
    // Norm is the squared length, so this also inverts non-unit quaternions: (2, 0, 0, 0) gives
    // 0.5. The quaternion must not be zero.
    return CQuaternion(c.w / norm, c.v.x / norm, c.v.y / norm, c.v.z / norm);
}

CQuaternion CQuaternion::operator*(const CQuaternion& q) const
{
    const CVector& p = v;
    return CQuaternion(w * q.w - p.x * q.v.x - p.y * q.v.y - p.z * q.v.z,
                       w * q.v.x + p.x * q.w + p.y * q.v.z - p.z * q.v.y,
                       w * q.v.y - p.x * q.v.z + p.y * q.w + p.z * q.v.x,
                       w * q.v.z + p.x * q.v.y - p.y * q.v.x + p.z * q.w);
}

void CQuaternion::Rotate(double angle, const CVector& axis)
{
    *this = CQuaternion(angle, axis) * *this;
}

CQuaternion CQuaternion::Slerp(const CQuaternion& q, double t) const
{
    const double dot = w * q.w + v.Dot(q.v);
    // q and -q are the same rotation; the sign with the non-negative dot product gives the shorter
    // way round.
    const CQuaternion target = dot < 0.0 ? -q : q;
    return Power(*this, 1.0 - t) * Power(target, t);
}

void CQuaternion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1) << w;
        v.Serialize(ar);
        return;
    }
    ReadVersionWord(ar, 1);
    // Read into locals, so a read that throws leaves the rotation unchanged.
    double pw = 0.0;
    ar >> pw;
    CVector pv;
    pv.Serialize(ar);
    w = pw;
    v = pv;
}
