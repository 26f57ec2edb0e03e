/*
 * Builds, combines, inverts and applies 4 x 4 transforms held in one array of 16 doubles.
 * Composers overwrite the whole matrix, so transforms are combined by multiplying separate
 * matrices, not by calling composers in turn. The inverse rotation composers transpose the forward
 * result, whereas Invert handles general matrices through cofactors. All point, direction and
 * normal calls go through the Apply template, which selects the element order and the translation
 * at compile time.
 */
#include "math/CMatrix.h"

#include "afx/CArchive.h"
#include "math/CQuaternion.h"
#include "math/VersionWord.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

KV_IMPLEMENT_SERIAL(CMatrix, CObject, 0x80000001)

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180.0;

// The three products of a 3 x 3 part with a vector, computed in double precision. The
// element picker decides whether the part is read as it is or transposed.
enum class Part { Point, Direction, Normal };

// Normal walks down each column, which is the transpose of the row order used for Point and
// Direction. With m[12] = 5 in an otherwise identity matrix, the point (1, 0, 0) becomes (6, 0, 0)
// while the direction (1, 0, 0) stays put.
template <Part part>
void Apply(const double* m, double x, double y, double z, double out[3])
{
    if constexpr (part == Part::Normal) {
        out[0] = m[0] * x + m[1] * y + m[2] * z;
        out[1] = m[4] * x + m[5] * y + m[6] * z;
        out[2] = m[8] * x + m[9] * y + m[10] * z;
    } else {
        out[0] = m[0] * x + m[4] * y + m[8] * z;
        out[1] = m[1] * x + m[5] * y + m[9] * z;
        out[2] = m[2] * x + m[6] * y + m[10] * z;
        if constexpr (part == Part::Point) {
            out[0] += m[12];
            out[1] += m[13];
            out[2] += m[14];
        }
    }
}

template <Part part, typename V>
V Transform(const double* m, const V& v)
{
    // The result is completed here before anything is returned, so the input may also be the
    // destination. Only the finished sums are narrowed to the vector's coordinate type.
    double out[3];
    Apply<part>(m, v.x, v.y, v.z, out);
    using Coordinate = decltype(v.x);
    return V(Coordinate(out[0]), Coordinate(out[1]), Coordinate(out[2]));
}

// Works in place when src equals dst, because each element depends on itself alone. If dst starts
// partway into src, later elements are read after being overwritten. A count of 0 or less does
// nothing.
template <Part part, typename V>
void TransformArray(const double* m, const V* src, V* dst, int count)
{
    for (int i = 0; i < count; ++i)
        dst[i] = Transform<part>(m, src[i]);
}

// The determinant of the 3 x 3 minor that leaves out row `row` and column `column`.
double Minor(const double* m, int row, int column)
{
    // The indices that remain, in ascending order: leaving out row 1 gives rows 0, 2 and 3.
    int rows[3], columns[3];
    for (int i = 0, r = 0, c = 0; i < 4; ++i) {
        if (i != row)
            rows[r++] = i;
        if (i != column)
            columns[c++] = i;
    }
    auto at = [&](int r, int c) { return m[4 * columns[c] + rows[r]]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

double Sign(double v)
{
    // Zero counts as positive, so a coordinate without a sign of its own stays non-negative.
    return v < 0 ? -1.0 : 1.0;
}

} // namespace

CMatrix::CMatrix()
{
    LoadIdentity();
}

CMatrix::CMatrix(const CMatrix& other) : CObject(other)
{
    std::memcpy(m, other.m, sizeof m);
}

CMatrix::CMatrix(const double* elements)
{
    std::memcpy(m, elements, sizeof m);
}

CMatrix::CMatrix(const CQuaternion& q)
{
    ComposeRotationMatrix(q);
}

CMatrix& CMatrix::operator=(const CMatrix& other)
{
    // memmove allows the source to overlap this matrix, as in self-assignment.
    std::memmove(m, other.m, sizeof m);
    return *this;
}

CMatrix& CMatrix::operator=(const double* elements)
{
    std::memmove(m, elements, sizeof m);
    return *this;
}

void CMatrix::LoadIdentity()
{
    LoadZero();
    m[0] = m[5] = m[10] = m[15] = 1.0;
}

void CMatrix::LoadZero()
{
    std::fill(std::begin(m), std::end(m), 0.0);
}

void CMatrix::Transpose()
{
    // Starting at r + 1 swaps each off-diagonal pair once; a full loop would swap every pair back.
    for (int r = 0; r < 4; ++r)
        for (int c = r + 1; c < 4; ++c)
            std::swap(m[4 * c + r], m[4 * r + c]);
}

double CMatrix::Trace() const
{
    return m[0] + m[5] + m[10] + m[15];
}

CMatrix CMatrix::operator*(const CMatrix& other) const
{
    // Here i is a column and j a row, so in column-vector terms the sum is other times this. A
    // translation by (1, 0, 0) multiplied by a scaling by 2 therefore sends the origin to (2, 0,
    // 0). The separate product keeps both operands intact while they are read, which also lets
    // operator*= take the matrix itself.
    CMatrix product;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m[4 * i + k] * other.m[4 * k + j];
            product.m[4 * i + j] = sum;
        }
    return product;
}

CMatrix& CMatrix::operator*=(const CMatrix& other)
{
    return *this = *this * other;
}

int CMatrix::Invert()
{
    // Cofactors of the first column give the determinant.
    double cofactor[16];
    // All 16 cofactors are taken before m is written, since each one reads nine of its elements.
    // The sign alternates like a chessboard, starting with plus at row 0, column 0.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            cofactor[4 * c + r] = ((r + c) % 2 ? -1.0 : 1.0) * Minor(m, r, c);
    const double determinant = m[0] * cofactor[0] + m[1] * cofactor[1] + m[2] * cofactor[2] + m[3] * cofactor[3];
    // An exact test: a nearly singular matrix passes and can yield very large elements.
    if (determinant == 0.0)
        return 0;
    // The inverse is the adjugate (the transposed cofactors) over the determinant.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * c + r] = cofactor[4 * r + c] / determinant;
    return 1;
}

int CMatrix::CalculateRotationAxisAndAngle(CVector* axis, double* angle) const
{
    // A rotation's 3 x 3 diagonal sums to 1 + 2 cos, and m[15] must add another 1 for this to give
    // the cosine. A quarter turn about z has trace 2, hence 0.
    double c = Trace() / 2.0 - 1.0;
    c = std::clamp(c, -1.0, 1.0);
    // This difference is the axis times twice the sine, in the transposed convention. A matrix
    // composed as 90 degrees about +z has m[1] = 1 and m[4] = -1, so d is (0, 0, -2) and the axis
    // comes out as -z with a positive angle.
    const CVector d(m[9] - m[6], m[2] - m[8], m[4] - m[1]);
    const double s = d.Length();
    const double diagonal[3] = {m[0], m[5], m[10]};
    if (s != 0.0) {
        // s is twice the sine, so this branch covers roughly the last 3 degrees before a half
        // turn.
        if (s < 0.1 && c < 0.0) {
            // Near 180 degrees d is too small to give the axis accurately; the diagonal
            // gives its size and d its signs.
            const double signs[3] = {d.x, d.y, d.z};
            // Each diagonal element is a * a + c * (1 - a * a), solved here for a. The max keeps
            // rounding from handing sqrt a negative number.
            double a[3];
            for (int i = 0; i < 3; ++i)
                a[i] = std::copysign(std::sqrt(std::max(0.0, (diagonal[i] - c) / (1.0 - c))), Sign(signs[i]));
            *axis = CVector(a[0], a[1], a[2]);
        } else {
            *axis = d / s;
        }
        *angle = std::atan2(s / 2.0, c);
    } else if (c > 0.0) {
        *angle = 0.0;
        *axis = CVector(0, 0, 1);
    } else {
        // Exactly 180 degrees: the matrix is symmetric and the off-diagonal elements give
        // the signs relative to the first non-zero coordinate.
        *angle = std::numbers::pi;
        // With the cosine at -1 a diagonal element is 2 * a * a - 1. For the axis (0.6, -0.8, 0)
        // the diagonal gives 0.6, 0.8 and 0, and m[1] = -0.96 then makes the second one negative.
        // The first non-zero coordinate may stay positive because an axis and its opposite
        // describe the same half turn.
        double a[3];
        for (int i = 0; i < 3; ++i)
            a[i] = std::sqrt(std::max(0.0, (diagonal[i] + 1.0) / 2.0));
        if (a[0] != 0.0) {
            if (a[1] != 0.0)
                a[1] = std::copysign(a[1], Sign(m[1]));
            if (a[2] != 0.0)
                a[2] = std::copysign(a[2], Sign(m[2]));
        } else if (a[1] != 0.0 && a[2] != 0.0) {
            a[2] = std::copysign(a[2], Sign(m[6]));
        }
        *axis = CVector(a[0], a[1], a[2]);
    }
    return 1;
}

void CMatrix::ComposeAxisRotationMatrix(CVector& axis, double degrees)
{
    LoadIdentity();
    axis.Normalize();
    // Read after Normalize, because the formulas below hold only for a unit axis. For 90 degrees
    // about z they give m[1] = 1 and m[4] = -1, turning (1, 0, 0) into (0, 1, 0).
    const double x = axis.x, y = axis.y, z = axis.z;
    const double c = std::cos(degrees * radiansPerDegree);
    const double s = std::sin(degrees * radiansPerDegree);
    m[0] = x * x + c * (1 - x * x);
    m[1] = (1 - c) * x * y + z * s;
    m[2] = (1 - c) * x * z - y * s;
    m[4] = (1 - c) * x * y - z * s;
    m[5] = y * y + c * (1 - y * y);
    m[6] = (1 - c) * y * z + x * s;
    m[8] = (1 - c) * x * z + y * s;
    m[9] = (1 - c) * y * z - x * s;
    m[10] = z * z + c * (1 - z * z);
}

void CMatrix::ComposeInverseAxisRotationMatrix(CVector& axis, double degrees)
{
    ComposeAxisRotationMatrix(axis, degrees);
    // A rotation's transpose is its inverse, so no determinant is needed.
    Transpose();
}

void CMatrix::ComposeRotationMatrix(const CVector& degrees)
{
    LoadIdentity();
    const double cx = std::cos(degrees.x * radiansPerDegree), sx = std::sin(degrees.x * radiansPerDegree);
    const double cy = std::cos(degrees.y * radiansPerDegree), sy = std::sin(degrees.y * radiansPerDegree);
    const double cz = std::cos(degrees.z * radiansPerDegree), sz = std::sin(degrees.z * radiansPerDegree);
    // The elements are the x, y and z rotations multiplied out in that order, so z acts first.
    // Angles (90, 0, 90) take (1, 0, 0) to (0, 1, 0) and then to (0, 0, 1).
    m[0] = cy * cz;
    m[4] = -cy * sz;
    m[8] = sy;
    m[1] = sx * sy * cz + cx * sz;
    m[5] = cx * cz - sx * sy * sz;
    m[9] = -sx * cy;
    m[2] = sx * sz - cx * sy * cz;
    m[6] = cx * sy * sz + sx * cz;
    m[10] = cx * cy;
}

void CMatrix::ComposeInverseRotationMatrix(const CVector& degrees)
{
    ComposeRotationMatrix(degrees);
    // Negating the three angles would not do: the turns would still run z, y, x, while undoing
    // them must start with x.
    Transpose();
}

void CMatrix::ComposeRotationMatrix(const CQuaternion& q)
{
    LoadIdentity();
    // The quaternion must have unit length, as nothing here normalises it; otherwise the result is
    // no pure rotation and its transpose no inverse. With w = 0 and v = (0, 0, 1) the diagonal is
    // -1, -1, 1, a half turn about z.
    const double w = q.w, x = q.v.x, y = q.v.y, z = q.v.z;
    m[0] = 1 - 2 * (y * y + z * z);
    m[4] = 2 * (x * y - w * z);
    m[8] = 2 * (x * z + w * y);
    m[1] = 2 * (x * y + w * z);
    m[5] = 1 - 2 * (x * x + z * z);
    m[9] = 2 * (y * z - w * x);
    m[2] = 2 * (x * z - w * y);
    m[6] = 2 * (y * z + w * x);
    m[10] = 1 - 2 * (x * x + y * y);
}

void CMatrix::ComposeInverseRotationMatrix(const CQuaternion& q)
{
    ComposeRotationMatrix(q);
    Transpose();
}

void CMatrix::ComposeScalingMatrix(const CVector& s)
{
    LoadIdentity();
    m[0] = s.x;
    m[5] = s.y;
    m[10] = s.z;
}

void CMatrix::ComposeInverseScalingMatrix(const CVector& s)
{
    LoadIdentity();
    // Every scale factor must be non-zero.
    m[0] = 1.0 / s.x;
    m[5] = 1.0 / s.y;
    m[10] = 1.0 / s.z;
}

void CMatrix::ComposeTranslationMatrix(const CVector& t)
{
    LoadIdentity();
    m[12] = t.x;
    m[13] = t.y;
    m[14] = t.z;
}

void CMatrix::ComposeInverseTranslationMatrix(const CVector& t)
{
    ComposeTranslationMatrix(-t);
}

void CMatrix::ComposeInfiniteShadowMatrix(const CVector& n, double d, const CVector& l)
{
    LoadIdentity();
    const double plane[4] = {n.x, n.y, n.z, d};
    const double light[4] = {l.x, l.y, l.z, 0.0};
    // This becomes the resulting w, since the light's fourth coordinate is 0. It is 0 when the
    // light runs parallel to the plane, which leaves no projection. For n = (0, 1, 0), d = 0 and l
    // = (1, 1, 0) it is 1, and the point (3, 2, 0) lands on (1, 0, 0).
    const double nl = n.Dot(l);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * c + r] = (r == c ? nl : 0.0) - light[r] * plane[c];
}

CVector CMatrix::TransformPoint(const CVector& v) const { return Transform<Part::Point>(m, v); }
CSVector CMatrix::TransformPoint(const CSVector& v) const { return Transform<Part::Point>(m, v); }
void CMatrix::TransformPoints(CVector* v, int count) const { TransformArray<Part::Point>(m, v, v, count); }
void CMatrix::TransformPoints(CSVector* v, int count) const { TransformArray<Part::Point>(m, v, v, count); }
void CMatrix::TransformPoints(const CVector* src, CVector* dst, int count) const
{
    TransformArray<Part::Point>(m, src, dst, count);
}
void CMatrix::TransformPoints(const CSVector* src, CSVector* dst, int count) const
{
    TransformArray<Part::Point>(m, src, dst, count);
}

CVector CMatrix::TransformDirection(const CVector& v) const { return Transform<Part::Direction>(m, v); }
CSVector CMatrix::TransformDirection(const CSVector& v) const { return Transform<Part::Direction>(m, v); }
void CMatrix::TransformDirections(CVector* v, int count) const { TransformArray<Part::Direction>(m, v, v, count); }
void CMatrix::TransformDirections(CSVector* v, int count) const { TransformArray<Part::Direction>(m, v, v, count); }
void CMatrix::TransformDirections(const CVector* src, CVector* dst, int count) const
{
    TransformArray<Part::Direction>(m, src, dst, count);
}
void CMatrix::TransformDirections(const CSVector* src, CSVector* dst, int count) const
{
    TransformArray<Part::Direction>(m, src, dst, count);
}

// To carry normals along with a matrix, call this on its inverse. If x is scaled by 2, the inverse
// holds 0.5 and the normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the stretched
// surface.
CVector CMatrix::TransformNormal(const CVector& v) const { return Transform<Part::Normal>(m, v); }
CSVector CMatrix::TransformNormal(const CSVector& v) const { return Transform<Part::Normal>(m, v); }
void CMatrix::TransformNormals(CVector* v, int count) const { TransformArray<Part::Normal>(m, v, v, count); }
void CMatrix::TransformNormals(CSVector* v, int count) const { TransformArray<Part::Normal>(m, v, v, count); }
void CMatrix::TransformNormals(const CVector* src, CVector* dst, int count) const
{
    TransformArray<Part::Normal>(m, src, dst, count);
}
void CMatrix::TransformNormals(const CSVector* src, CSVector* dst, int count) const
{
    TransformArray<Part::Normal>(m, src, dst, count);
}

void CMatrix::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(1);
        for (double e : m)
            ar << e;
        return;
    }
    ReadVersionWord(ar, 1);
    // Filled completely before the assignment, so a read that throws leaves the matrix unchanged.
    double elements[16];
    for (double& e : elements)
        ar >> e;
    *this = elements;
}
