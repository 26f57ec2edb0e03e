#pragma once
// A small triangular marker that the user drags along a scale: upward (its tip above its
// base) on a horizontal scale, pointing left on a vertical one. It remembers the polygon
// it was last drawn as, so that the owner can hit-test a press against it and repaint
// exactly the area it covered. The crop rulers keep two of them per ruler; the value is
// in the owner's units.
#include <wx/gdicmn.h>
#include <wx/region.h>

#include <array>

class wxDC;
class wxWindow;

class CSliderMarker {
public:
    CSliderMarker() = default;
    virtual ~CSliderMarker() = default;
    CSliderMarker(const CSliderMarker&) = delete;
    CSliderMarker& operator=(const CSliderMarker&) = delete;

    // Draws an upward marker whose base is at y and tip at (x, y - 7) and rebuilds the
    // hit region; the tip position becomes x.
    void DrawHorizontal(wxDC& dc, int x, int y);
    // Draws a left-pointing marker whose back is at x and tip at (x - 7, y); the tip
    // position becomes y.
    void DrawVertical(wxDC& dc, int x, int y);
    // Sets the polygon (and region) of a marker at that place without drawing it.
    void PlaceHorizontal(int x, int y);
    void PlaceVertical(int x, int y);

    // Non-zero when the point lies inside the marker as last drawn; 0 before any draw.
    int HitTest(int x, int y) const;
    // A point of the polygon (0 to 5); 0 for another index.
    int GetPointX(int index) const;
    int GetPointY(int index) const;
    // The area the marker covers, one pixel larger on every side.
    wxRect GetBoundingRect() const;
    // The mean of the first five points, each coordinate truncated.
    wxPoint GetCenter() const;
    // Repaints the owner's area under the marker as last drawn, at once, without erasing.
    void InvalidateHorizontal();
    void InvalidateVertical();

    wxWindow* m_owner = nullptr;
    int m_dragging = 0;
    float m_value = 0.0f;
    int m_tipPosition = 0;

private:
    void Draw(wxDC& dc, bool horizontal, int x, int y);
    void SetPolygon(bool horizontal, int x, int y);
    void InvalidateArea();

    std::array<wxPoint, 6> m_points{};
    wxRegion m_region;
    bool m_hasRegion = false;
};
