/*
 * Computes the perspective or orthographic viewing volume of a picture and of a rectangular part
 * of it, the view, and loads the view's volume into OpenGL. Setters change the inputs and then
 * recalculate in a fixed direction: CalculateProjection finds the whole picture's rectangle on the
 * near plane, and CalculateViewProjection cuts the view out of it. ApplyToProjectionMatrix uses
 * these stored results. The archive holds inputs, not results, so loading ends with the same
 * calculations.
 */
#include "render/CProjection.h"

#include "afx/CArchive.h"
#include "math/VersionWord.h"

#include <GL/gl.h>

#include <cmath>

KV_IMPLEMENT_SERIAL(CProjection, CObject, 0x80000004)

namespace {
// Written at the start of the archived data and used on loading to choose a reader. A change to
// the stored fields needs a new number and a new case in Serialize.
constexpr std::uint32_t kVersion = 4;
constexpr double kPi = 3.14159265358979323846;
// Half the height of a 35 mm picture: lens length = this / tan(half the field of view).
constexpr double kHalfFilmHeight = 17.5;
} // namespace

CProjection::CProjection()
{
    CalculateLensLength();
    CalculateViewProjection();
}

// The angle is the vertical one and has to lie between 0 and 180, both excluded, for its half to
// have a usable tangent.
void CProjection::SetFieldOfViewAngle(double degrees)
{
    m_fieldOfView = degrees;
    CalculateLensLength();
}

// The angle follows from the lens: 35 gives 2 * atan(17.5 / 35), about 53.13 degrees.
void CProjection::SetLensLength(double millimetres)
{
    m_lensLength = millimetres;
    CalculateFieldOfViewAngle();
}

void CProjection::SetOrthographic()
{
    m_flags |= orthographicFlag;
    CalculateProjection();
    CalculateViewProjection();
}

void CProjection::ClearOrthographic()
{
    m_flags &= ~orthographicFlag;
    CalculateProjection();
    CalculateViewProjection();
}

void CProjection::SetOrthographicWidth(double width)
{
    m_orthographicWidth = width;
    m_orthographicHeight = width / m_aspect;
    CalculateProjection();
    CalculateViewProjection();
}

// The width has to be set too, because CalculateProjection derives the height from it again: at an
// aspect of 2, a height of 5 stores a width of 10, which gives 5 back.
void CProjection::SetOrthographicHeight(double height)
{
    m_orthographicHeight = height;
    m_orthographicWidth = m_aspect * height;
    CalculateProjection();
    CalculateViewProjection();
}

void CProjection::SetScale(double sx, double sy)
{
    m_scaleX = sx;
    m_scaleY = sy;
    m_width = sx * m_unscaledWidth;
    m_height = sy * m_unscaledHeight;
    CalculateProjection();
    CalculateViewProjection();
}

// Works back to the unscaled size: 800 at a scale of 2 gives 400. A scale of 0 cannot be divided
// by, so that unscaled side keeps its value.
void CProjection::SetScaledSize(double width, double height)
{
    m_width = width;
    m_height = height;
    if (m_scaleX != 0.0)
        m_unscaledWidth = width / m_scaleX;
    if (m_scaleY != 0.0)
        m_unscaledHeight = height / m_scaleY;
    CalculateProjection();
    CalculateViewProjection();
}

void CProjection::SetUnscaledSize(double width, double height)
{
    m_unscaledWidth = width;
    m_unscaledHeight = height;
    m_width = width * m_scaleX;
    m_height = height * m_scaleY;
    CalculateProjection();
    CalculateViewProjection();
}

// The offset is counted from the picture's top left corner. The whole picture's rectangle does not
// depend on it, so CalculateProjection is not needed.
void CProjection::SetViewOffset(double x, double y)
{
    m_viewXOffset = x;
    m_viewYOffset = y;
    CalculateViewProjection();
}

void CProjection::SetViewSize(double width, double height)
{
    m_viewWidth = width;
    m_viewHeight = height;
    CalculateViewProjection();
}

// Takes the snapshot that ResizeAndMaintainView measures against, so it has to be called when the
// present view is the one to keep.
void CProjection::SaveReferenceAspect()
{
    m_referenceAspect = m_aspect;
    m_referenceFieldOfView = m_fieldOfView;
    m_referenceHeight = m_height;
}

void CProjection::ResizeAndMaintainView(double width, double height)
{
    // Written as a negated test so that NaN is turned away along with zero and negative sizes.
    if (!(width > 0.0 && height > 0.0))
        return;
    if (m_width < 0.0 || m_height == 0.0) {
        m_height = height;
        m_referenceHeight = height;
        m_width = width;
        CalculateProjection();
        return;
    }
    const double aspect = width / height;
    // A picture wider than the reference keeps the vertical angle; a narrower one opens it to keep
    // the horizontal view. From a reference of 800 x 400 at 90 degrees, the distance is 200. At
    // 400 x 400 the visible height becomes 800, and the angle 2 * atan(400 / 200), about 126.87
    // degrees.
    const double visible = aspect > m_referenceAspect ? m_referenceHeight : m_referenceHeight * m_referenceAspect / aspect;
    const double distance = (m_referenceHeight / 2.0) / std::tan(m_referenceFieldOfView * kPi / 360.0);
    m_fieldOfView = 2.0 * std::atan((visible / 2.0) / distance) * 180.0 / kPi;
    m_width = width;
    m_height = height;
    CalculateLensLength();
}

// Takes over the angle, the orthographic size and the mode, but not the picture size, scale or
// view.
int CProjection::CopyFromSaved(const CProjection& saved)
{
    m_fieldOfView = saved.m_fieldOfView;
    m_orthographicWidth = saved.m_orthographicWidth;
    m_orthographicHeight = saved.m_orthographicHeight;
    if (saved.IsOrthographic())
        SetOrthographic();
    else
        ClearOrthographic();
    // Still needed after the mode switch, because in orthographic mode CalculateProjection leaves
    // the lens length alone.
    CalculateLensLength();
    return 1;
}

void CProjection::CalculateLensLength()
{
    m_lensLength = kHalfFilmHeight / std::tan(m_fieldOfView * kPi / 360.0);
    CalculateProjection();
    CalculateViewProjection();
}

void CProjection::CalculateFieldOfViewAngle()
{
    m_fieldOfView = 2.0 * std::atan(kHalfFilmHeight / m_lensLength) * 180.0 / kPi;
    CalculateProjection();
    CalculateViewProjection();
}

// Must run before CalculateViewProjection, which reads the near rectangle set here. A negative
// size leaves the earlier results standing. For 800 x 600 at 90 degrees with the near plane at 1,
// the rectangle is 2 high and 2.667 wide, so its left is -1.333 and its top 1.
void CProjection::CalculateProjection()
{
    if (m_width < 0.0 || m_height < 0.0)
        return;
    m_aspect = m_height != 0.0 ? m_width / m_height : 1.0;
    m_diagonalDistance = std::sqrt(m_width * m_width + m_height * m_height);
    m_orthographicHeight = m_orthographicWidth / m_aspect;
    if (IsOrthographic()) {
        m_heightNear = m_orthographicHeight;
        m_widthNear = m_orthographicWidth;
    } else {
        const double halfTangent = std::tan(m_fieldOfView * kPi / 360.0);
        m_lensLength = kHalfFilmHeight / halfTangent;
        m_heightNear = 2.0 * m_zNear * halfTangent;
        m_widthNear = m_aspect * m_heightNear;
    }
    m_leftNear = -m_widthNear / 2.0;
    m_topNear = m_heightNear / 2.0;
}

void CProjection::CalculateViewProjection()
{
    if (m_width == 0.0 || m_height == 0.0)
        return;
    m_viewLeft = m_leftNear + m_widthNear * m_viewXOffset / m_width;
    m_viewRight = m_viewLeft + m_widthNear * m_viewWidth / m_width;
    // Subtracted, because view offsets grow downwards while the near plane's vertical axis points
    // up. Neighbouring views meet at the same edge, so bands join, and a view may reach past the
    // picture.
    m_viewTop = m_topNear - m_heightNear * m_viewYOffset / m_height;
    m_viewBottom = m_viewTop - m_heightNear * m_viewHeight / m_height;
}

// Multiplies the current matrix, so the caller selects the projection matrix and loads the
// identity first. glFrustum needs a near distance above 0.
void CProjection::ApplyToProjectionMatrix() const
{
    if (IsOrthographic())
        glOrtho(m_viewLeft, m_viewRight, m_viewBottom, m_viewTop, m_zNear, m_zFar);
    else
        glFrustum(m_viewLeft, m_viewRight, m_viewBottom, m_viewTop, m_zNear, m_zFar);
}

void CProjection::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The order has to match the reads in DeserializeVersion3 and DeserializeVersion4.
        ar << kVersion << m_fieldOfView << m_referenceAspect << m_referenceFieldOfView << m_referenceHeight << m_flags
           << m_scaleX << m_scaleY << m_orthographicWidth << m_orthographicHeight;
        return;
    }
    switch (ReadVersionWord(ar, kVersion)) {
    case 1: DeserializeVersion1(ar); break;
    case 2: DeserializeVersion2(ar); break;
    case 3: DeserializeVersion3(ar); break;
    default: DeserializeVersion4(ar); break;
    }
    CalculateLensLength();
    CalculateProjection();
    CalculateViewProjection();
}

// This layout has no flags, scale or orthographic size, so they are filled in here; flags already
// set on the object stay set.
void CProjection::DeserializeVersion1(CArchive& ar)
{
    ar >> m_fieldOfView >> m_referenceAspect >> m_referenceFieldOfView >> m_referenceHeight;
    m_scaleX = m_scaleY = 1.0;
    m_orthographicWidth = m_orthographicHeight = 5.0;
    m_flags |= fitToWindowFlag;
}

void CProjection::DeserializeVersion2(CArchive& ar)
{
    double scale;
    // One scale is stored for both axes. The orthographic size is not in this layout, so the
    // object keeps the one it has.
    ar >> m_fieldOfView >> m_referenceAspect >> m_referenceFieldOfView >> m_referenceHeight >> m_flags >> scale;
    m_scaleX = m_scaleY = scale;
}

void CProjection::DeserializeVersion3(CArchive& ar)
{
    ar >> m_fieldOfView >> m_referenceAspect >> m_referenceFieldOfView >> m_referenceHeight >> m_flags >> m_scaleX >>
        m_scaleY;
}

// The layout is that of version 3 with the orthographic size added at the end, so a change to
// DeserializeVersion3 affects both.
void CProjection::DeserializeVersion4(CArchive& ar)
{
    DeserializeVersion3(ar);
    ar >> m_orthographicWidth >> m_orthographicHeight;
}
