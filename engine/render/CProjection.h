#pragma once
// How the scene is projected onto the picture: a perspective projection given by a
// field-of-view angle (shown as a lens length in millimetres) or an orthographic box;
// the picture's size in pixels (an unscaled size times a zoom scale); and a view window,
// the part of the picture being drawn. From these it keeps the OpenGL frustum or box
// current: the view bounds are what glFrustum or glOrtho receive, so a scrolled view or
// one band of an off-screen picture keeps the framing of the whole picture.
//
// Picture lengths are pixels; near-plane and orthographic lengths are scene units;
// angles are degrees. A negative picture size (not set yet) suspends the projection
// calculation, a zero size the view calculation.
#include "afx/CObject.h"

class CProjection : public CObject {
    KV_DECLARE_SERIAL(CProjection)
public:
    static constexpr DWORD fitToWindowFlag = 0x1;
    static constexpr DWORD orthographicFlag = 0x2;

    CProjection();
    CProjection(const CProjection& other) = default;
    CProjection& operator=(const CProjection& other) = default;

    void Serialize(CArchive& ar) override;

    double GetAspect() const { return m_aspect; }
    double GetDiagonalDistance() const { return m_diagonalDistance; }
    double GetFieldOfViewAngle() const { return m_fieldOfView; }
    bool ShouldFitToWindow() const { return (m_flags & fitToWindowFlag) != 0; }
    bool IsOrthographic() const { return (m_flags & orthographicFlag) != 0; }
    DWORD GetFlags() const { return m_flags; }
    double GetHeight() const { return m_height; }
    double GetHeightNear() const { return m_heightNear; }
    double GetLeftNear() const { return m_leftNear; }
    double GetLensLength() const { return m_lensLength; }
    double GetOrthographicHeight() const { return m_orthographicHeight; }
    double GetOrthographicWidth() const { return m_orthographicWidth; }
    double GetReferenceAspect() const { return m_referenceAspect; }
    double GetScaleX() const { return m_scaleX; }
    double GetScaleY() const { return m_scaleY; }
    double GetTopNear() const { return m_topNear; }
    double GetUnscaledWidth() const { return m_unscaledWidth; }
    double GetUnscaledHeight() const { return m_unscaledHeight; }
    double GetViewBottom() const { return m_viewBottom; }
    double GetViewLeft() const { return m_viewLeft; }
    double GetViewRight() const { return m_viewRight; }
    double GetViewTop() const { return m_viewTop; }
    double GetViewHeight() const { return m_viewHeight; }
    double GetViewWidth() const { return m_viewWidth; }
    double GetViewXOffset() const { return m_viewXOffset; }
    double GetViewYOffset() const { return m_viewYOffset; }
    double GetWidth() const { return m_width; }
    double GetWidthNear() const { return m_widthNear; }
    double GetZFar() const { return m_zFar; }
    double GetZNear() const { return m_zNear; }

    void SetFieldOfViewAngle(double degrees);
    void SetLensLength(double millimetres);
    void SetOrthographic();
    void ClearOrthographic();
    void SetFitToWindow() { m_flags |= fitToWindowFlag; }
    void ClearFitToWindow() { m_flags &= ~fitToWindowFlag; }
    void SetOrthographicWidth(double width);
    void SetOrthographicHeight(double height);
    void SetScale(double sx, double sy);
    void SetScaledSize(double width, double height);
    void SetUnscaledSize(double width, double height);
    void SetViewOffset(double x, double y);
    void SetViewSize(double width, double height);
    void SaveReferenceAspect();
    void SetReferenceAspect(double aspect) { m_referenceAspect = aspect; }
    // A new picture size that keeps the framing saved by SaveReferenceAspect: a
    // narrower picture widens the field of view so the reference width stays visible.
    void ResizeAndMaintainView(double width, double height);
    // Takes the field of view, the orthographic box and the orthographic flag.
    int CopyFromSaved(const CProjection& saved);

    void CalculateFieldOfViewAngle();
    void CalculateLensLength();
    void CalculateProjection();
    void CalculateViewProjection();

    // Loads glFrustum or glOrtho with the view bounds into the current matrix.
    void ApplyToProjectionMatrix() const;

protected:
    void DeserializeVersion1(CArchive& ar);
    void DeserializeVersion2(CArchive& ar);
    void DeserializeVersion3(CArchive& ar);
    void DeserializeVersion4(CArchive& ar);

private:
    double m_aspect = 1.0;
    double m_diagonalDistance = 0.0;
    double m_fieldOfView = 40.0;
    DWORD m_flags = fitToWindowFlag;
    double m_height = -1.0;
    double m_heightNear = 0.0;
    double m_leftNear = 0.0;
    double m_lensLength = 0.0;
    double m_orthographicHeight = 5.0;
    double m_orthographicWidth = 5.0;
    double m_referenceAspect = 1.0;
    double m_referenceFieldOfView = 40.0;
    double m_referenceHeight = -1.0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_topNear = 0.0;
    double m_unscaledWidth = 0.0;
    double m_unscaledHeight = 0.0;
    double m_viewBottom = 0.0;
    double m_viewLeft = 0.0;
    double m_viewRight = 0.0;
    double m_viewTop = 0.0;
    double m_viewHeight = 1.0;
    double m_viewWidth = 1.0;
    double m_viewXOffset = 0.0;
    double m_viewYOffset = 0.0;
    double m_width = -1.0;
    double m_widthNear = 0.0;
    double m_zFar = 10000.0;
    double m_zNear = 0.1;
};
