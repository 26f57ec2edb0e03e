#pragma once
// A rotation as a unit quaternion w + xi + yj + zk: the rotation by the angle a about the
// unit axis u is (cos a/2, u sin a/2). Angles are in radians.
#include "afx/CObject.h"
#include "math/CVector.h"

class CMatrix;

class CQuaternion : public CObject {
    KV_DECLARE_SERIAL(CQuaternion)
public:
    double w = 1.0;
    CVector v{0.0, 0.0, 0.0};

    // No rotation: (1, 0, 0, 0).
    CQuaternion() = default;
    CQuaternion(double pw, double px, double py, double pz) : w(pw), v(px, py, pz) {}
    CQuaternion(const CQuaternion& q) : CObject(q), w(q.w), v(q.v) {}
    explicit CQuaternion(const CQuaternion* q) : CQuaternion(*q) {}
    // The rotation by `angle` radians about `axis` (normalised here; a zero axis stays zero).
    CQuaternion(double angle, const CVector& axis);
    // The rotation read from a matrix by CMatrix::CalculateRotationAxisAndAngle, that is
    // the rotation of the transposed matrix.
    explicit CQuaternion(const CMatrix& matrix);
    CQuaternion& operator=(const CQuaternion& q);
    CQuaternion& operator=(const CMatrix& matrix);

    // The squared length w² + x² + y² + z².
    double Norm() const { return w * w + v.Dot(v); }
    CQuaternion Conjugate() const { return CQuaternion(w, -v.x, -v.y, -v.z); }
    CQuaternion Inverse() const;
    // The same rotation with every component negated.
    CQuaternion operator-() const { return CQuaternion(-w, -v.x, -v.y, -v.z); }
    // The Hamilton product: the rotation that applies q first, then this one.
    CQuaternion operator*(const CQuaternion& q) const;

    // Turns further by `angle` radians about a fixed axis, after the present rotation.
    void Rotate(double angle, const CVector& axis);
    // Interpolates from this rotation (t = 0) to q (t = 1).
    CQuaternion Slerp(const CQuaternion& q, double t) const;

    void Serialize(CArchive& ar) override;
};
