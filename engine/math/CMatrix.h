#pragma once
// A 4 x 4 matrix of doubles in OpenGL's column order: the element in row r and column c
// is m[4c + r], so a matrix goes to OpenGL's matrix calls as it is. Points are column
// vectors; the product A * B transforms by A first and then by B. Composer angles are in
// degrees.
#include "afx/CObject.h"
#include "math/CSVector.h"
#include "math/CVector.h"

class CQuaternion;

class CMatrix : public CObject {
    KV_DECLARE_SERIAL(CMatrix)
public:
    double m[16];

    // The identity.
    CMatrix();
    CMatrix(const CMatrix& other);
    // 16 doubles in storage order.
    explicit CMatrix(const double* elements);
    explicit CMatrix(const CQuaternion& q);
    CMatrix& operator=(const CMatrix& other);
    CMatrix& operator=(const double* elements);
    void Copy(const CMatrix& other) { *this = other; }

    operator double*() { return m; }
    operator const double*() const { return m; }

    void LoadIdentity();
    void LoadZero();
    void Transpose();
    // The sum of all four diagonal elements.
    double Trace() const;
    // The product that applies this matrix first and then `other`.
    CMatrix operator*(const CMatrix& other) const;
    CMatrix& operator*=(const CMatrix& other);
    // Replaces the matrix by its inverse and returns 1; a singular matrix (determinant
    // exactly 0) is left unchanged and 0 is returned.
    int Invert();
    // Reads the upper 3 x 3 part as a rotation in the transposed (row-vector) convention:
    // the axis (unit) and the angle in radians. Returns 1.
    int CalculateRotationAxisAndAngle(CVector* axis, double* angle) const;

    // Composers: each loads the identity first and then sets its elements.
    // The axis composers normalise the caller's axis in place.
    void ComposeAxisRotationMatrix(CVector& axis, double degrees);
    void ComposeInverseAxisRotationMatrix(CVector& axis, double degrees);
    // Euler angles in degrees: turns about z first, then y, then x (fixed axes).
    void ComposeRotationMatrix(const CVector& degrees);
    void ComposeInverseRotationMatrix(const CVector& degrees);
    void ComposeRotationMatrix(const CQuaternion& q);
    void ComposeInverseRotationMatrix(const CQuaternion& q);
    void ComposeScalingMatrix(const CVector& s);
    void ComposeInverseScalingMatrix(const CVector& s);
    void ComposeTranslationMatrix(const CVector& t);
    void ComposeInverseTranslationMatrix(const CVector& t);
    // Projects points onto the plane n.p + d = 0 along the direction l; the result needs
    // the division by w that OpenGL's pipeline does.
    void ComposeInfiniteShadowMatrix(const CVector& n, double d, const CVector& l);

    // Points: the 3 x 3 part and the translation (no division by w).
    CVector TransformPoint(const CVector& v) const;
    CSVector TransformPoint(const CSVector& v) const;
    void TransformPoints(CVector* v, int count) const;
    void TransformPoints(CSVector* v, int count) const;
    void TransformPoints(const CVector* src, CVector* dst, int count) const;
    void TransformPoints(const CSVector* src, CSVector* dst, int count) const;
    // Directions: the 3 x 3 part only.
    CVector TransformDirection(const CVector& v) const;
    CSVector TransformDirection(const CSVector& v) const;
    void TransformDirections(CVector* v, int count) const;
    void TransformDirections(CSVector* v, int count) const;
    void TransformDirections(const CVector* src, CVector* dst, int count) const;
    void TransformDirections(const CSVector* src, CSVector* dst, int count) const;
    // Normals: the transpose of the 3 x 3 part (the inverse transpose when applied to an
    // inverse matrix); not renormalised.
    CVector TransformNormal(const CVector& v) const;
    CSVector TransformNormal(const CSVector& v) const;
    void TransformNormals(CVector* v, int count) const;
    void TransformNormals(CSVector* v, int count) const;
    void TransformNormals(const CVector* src, CVector* dst, int count) const;
    void TransformNormals(const CSVector* src, CSVector* dst, int count) const;

    void Serialize(CArchive& ar) override;
};
