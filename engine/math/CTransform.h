#pragma once
// The placement of an object in its parent's space: a point p of the object maps to
// R (scale x p + pivot) + translation, with x the coordinate-wise product. The composite
// matrix and its exact inverse are rebuilt from the four components by every setter, so
// points, directions and normals can be carried either way at any time.
#include "afx/CObject.h"
#include "math/CMatrix.h"
#include "math/CQuaternion.h"
#include "math/CSVector.h"
#include "math/CVector.h"

class CTransform : public CObject {
    KV_DECLARE_SERIAL(CTransform)
public:
    CTransform();
    CTransform(const CTransform& other);
    CTransform& operator=(const CTransform& other);
    void Copy(const CTransform& other) { *this = other; }

    // Scale (1, 1, 1), no pivot, rotation or translation.
    void Reset();
    void ResetRotation();
    void SetScale(const CVector& s);
    void SetRotation(const CQuaternion& q);
    void SetTranslation(const CVector& t);
    // Multiplies the scale coordinate by coordinate.
    void Scale(const CVector& s);
    void Translate(const CVector& v);
    // Translates by v turned (and scaled) by the composite's 3 x 3 part.
    void TranslateLocal(const CVector& v);
    // Turns by `degrees` about an axis of the parent space, after the present rotation.
    void Rotate(double degrees, const CVector& axis);
    void Rotate(double degrees, const CSVector& axis);
    // Euler angles in degrees: about z, then y, then x.
    void Rotate(const CVector& degrees);
    // Moves the pivot by v and compensates the translation, so the object stays put.
    void MovePivotLocation(const CVector& v);
    void SetPivotLocation(const CVector& p);
    // Sets the pivot without compensation: the object moves.
    void SetAbsolutePivotLocation(const CVector& p);
    void Merge(const CTransform& t);
    // Follows this transform by t: composite and inverse are multiplied (the inverse
    // stays exact); rotation and translation are read back from the new composite;
    // pivot and scale are kept; the matrices are not rebuilt from the components.
    void Accumulate(const CTransform& t);

    // Set the matrices alone, leaving the components; the next setter that rebuilds
    // replaces them with the matrices of the components again.
    void ComposeAxisRotationTransform(const CVector& axis, double degrees);
    void ComposeAxisRotationTransform(const CSVector& axis, double degrees);
    void ComposeRotationTransform(const CVector& degrees);
    void ComposeScalingTransform(const CVector& s);
    void ComposeTranslationTransform(const CVector& t);
    // A singular matrix leaves the inverse equal to the matrix.
    void ComposeMatrixTransform(const CMatrix& m);
    void ComposeTransforms(const CTransform& t);
    // Scales by (side, side, depth), turns +z onto the unit `direction`, then moves to
    // `origin`.
    void ComposeCoordinateTransform(const CVector& origin, const CVector& direction, double sideScale,
                                    double depthScale);

    CVector GetScale() const { return m_scale; }
    CVector GetTranslation() const { return m_translation; }
    CVector GetPivotLocation() const { return m_pivot; }
    CQuaternion GetRotation() const { return m_rotation; }
    CMatrix GetRotationMatrix() const { return CMatrix(m_rotation); }
    const double* GetCompositeMatrix() const { return m_composite.m; }
    const double* GetCompositeInverse() const { return m_inverse.m; }

    // Carried by the composite (the singular forms return a new vector; the plural forms
    // work in place or from a source array into a destination array).
    template <typename V> V TransformPoint(const V& v) const { return m_composite.TransformPoint(v); }
    template <typename V> void TransformPoints(V* v, int n) const { m_composite.TransformPoints(v, n); }
    template <typename V> void TransformPoints(const V* s, V* d, int n) const { m_composite.TransformPoints(s, d, n); }
    template <typename V> V TransformDirection(const V& v) const { return m_composite.TransformDirection(v); }
    template <typename V> void TransformDirections(V* v, int n) const { m_composite.TransformDirections(v, n); }
    template <typename V> void TransformDirections(const V* s, V* d, int n) const
    {
        m_composite.TransformDirections(s, d, n);
    }
    // Normals into the parent space: the inverse transpose, not renormalised.
    template <typename V> V TransformNormal(const V& v) const { return m_inverse.TransformNormal(v); }
    template <typename V> void TransformNormals(V* v, int n) const { m_inverse.TransformNormals(v, n); }
    template <typename V> void TransformNormals(const V* s, V* d, int n) const { m_inverse.TransformNormals(s, d, n); }

    // Carried by the inverse, from the parent space into the object's.
    template <typename V> V InverseTransformPoint(const V& v) const { return m_inverse.TransformPoint(v); }
    template <typename V> void InverseTransformPoints(V* v, int n) const { m_inverse.TransformPoints(v, n); }
    template <typename V> void InverseTransformPoints(const V* s, V* d, int n) const
    {
        m_inverse.TransformPoints(s, d, n);
    }
    template <typename V> V InverseTransformDirection(const V& v) const { return m_inverse.TransformDirection(v); }
    template <typename V> void InverseTransformDirections(V* v, int n) const { m_inverse.TransformDirections(v, n); }
    template <typename V> void InverseTransformDirections(const V* s, V* d, int n) const
    {
        m_inverse.TransformDirections(s, d, n);
    }
    template <typename V> V InverseTransformNormal(const V& v) const { return m_composite.TransformNormal(v); }
    template <typename V> void InverseTransformNormals(V* v, int n) const { m_composite.TransformNormals(v, n); }
    template <typename V> void InverseTransformNormals(const V* s, V* d, int n) const
    {
        m_composite.TransformNormals(s, d, n);
    }

    // Coordinate-wise scale, and the translation added; no matrix.
    template <typename V> void ScaleVectors(V* v, int n) const { ScaleVectors(v, v, n); }
    template <typename V> void ScaleVectors(const V* s, V* d, int n) const
    {
        for (int i = 0; i < n; ++i)
            d[i] = V(s[i]) *= V(m_scale);
    }
    template <typename V> void TranslateVectors(V* v, int n) const { TranslateVectors(v, v, n); }
    template <typename V> void TranslateVectors(const V* s, V* d, int n) const
    {
        for (int i = 0; i < n; ++i)
            d[i] = V(s[i]) += V(m_translation);
    }

    // Rebuilds composite = S * Tp * R * Tt and its inverse from the inverse composers.
    void RegenerateCompositeMatrix();
    void Serialize(CArchive& ar) override;
    // The older stored form; see Serialize.
    void DeserializeVersion1(CArchive& ar);

private:
    CMatrix m_inverse;
    CMatrix m_composite;
    CVector m_pivot{0, 0, 0};
    CQuaternion m_rotation;
    CVector m_scale{1, 1, 1};
    CVector m_translation{0, 0, 0};
};
