#pragma once
// A window that draws a Bezier path scaled to fit inside a small margin, whole to its
// outermost pixel, centred along the axis that has room to spare. Only paths of type 0 are drawn; a path whose bounds have no extent across or
// down draws nothing.
#include "math/CVector.h"

#include <wx/window.h>

class CBezierPath;
class wxDC;

class CPathPreviewWnd : public wxWindow {
public:
    CPathPreviewWnd();
    bool Create(wxWindow* parent, int id, const wxRect& rect);

    // The path shown (not owned), or none; the window is redrawn.
    void SetPath(CBezierPath* path);
    CBezierPath* GetPath() const { return m_path; }
    // Sets the drawing scale per axis; the next paint computes it again.
    void SetViewVector(const CVector& v) { m_viewVector = v; }
    const CVector& GetViewVector() const { return m_viewVector; }

    // Fits the path into the client area: the scale in the view vector and the offsets.
    void ComputeFit();
    // Draws every segment of the path; false when nothing is drawn.
    bool DrawPath(wxDC& dc);
    // Paints as the window's paint does: fit, background, path.
    void PaintTo(wxDC& dc);

    double GetHorizontalOffset() const { return m_offsetX; }
    double GetVerticalOffset() const { return m_offsetY; }
    // The window position of a path point under the current fit.
    wxPoint MapPoint(double x, double y) const;

private:
    void DrawSegment(wxDC& dc, int index);
    void OnPaint(wxPaintEvent& event);

    CBezierPath* m_path = nullptr;
    CVector m_viewVector{1.0, 1.0, 1.0};
    CVector m_min{0.0, 0.0, 0.0};
    CVector m_max{0.0, 0.0, 0.0};
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    bool m_drawable = false;
};
