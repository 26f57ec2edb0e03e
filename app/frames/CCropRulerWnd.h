#pragma once
// The rulers along the top and left of a document's child frame, and the box in their
// corner. A ruler shows the picture's width (or height) in the picture's units with ticks
// and numbers, lined up with the picture in the view, and carries two draggable markers:
// the picture's crop marks (left and right, or top and bottom). Dragging a marker tells
// the frame where it is (KV_EVT_RULER_MARKER) and asks for the view to be drawn again
// (KV_EVT_RULER_REDRAW); the mouse over the view shows a dotted position line on each
// ruler.
#include "controls/CSliderMarker.h"

#include <wx/event.h>
#include <wx/window.h>

#include <cstdint>

// A marker drag on a ruler, sent to the ruler's parent and handled there at once. GetInt()
// is the drag word: low 16 bits 1 from the horizontal ruler, 0 from the vertical one;
// high 16 bits non-zero for the release that ends the drag. GetExtraLong() is the
// position: x in the low 16 bits and y in the high 16 bits, the ruler's own coordinate
// being the dragged marker's tip less the ruler's first pixel.
wxDECLARE_EVENT(KV_EVT_RULER_MARKER, wxCommandEvent);
// The ruler asks its parent to draw the view again (after painting, after a drag).
wxDECLARE_EVENT(KV_EVT_RULER_REDRAW, wxCommandEvent);

class CCropRulerWnd : public wxWindow {
public:
    // Style flags.
    enum : std::uint32_t {
        kVertical = 1,
        kHorizontal = 2,
        kNoLeftEdge = 4,
        kNoTopEdge = 8,
        kCornerBox = 32,
        kLineShown = 64, // set while the position line is shown
    };
    // The message codes of the two notifications, as the drag word's receivers know them.
    static constexpr int kMarkerMessage = 1041;
    static constexpr int kRedrawMessage = 1042;

    explicit CCropRulerWnd(std::uint32_t style);
    CCropRulerWnd(const CCropRulerWnd&) = delete;
    CCropRulerWnd& operator=(const CCropRulerWnd&) = delete;

    // A child window over the rectangle; `controlId` is kept as data (the window's own id
    // is chosen by wx). Returns 1.
    int Create(const wxString& title, long windowStyle, const wxRect& rect, wxWindow* parent, int controlId);
    int GetControlId() const { return m_controlId; }
    std::uint32_t GetStyleFlags() const { return m_styleFlags; }

    // The markers' values; setting them does not repaint.
    void SetMarkerValues(float first, float second);
    float GetFirstMarkerValue() const { return m_firstMarker.m_value; }
    float GetSecondMarkerValue() const { return m_secondMarker.m_value; }

    // Erases a shown position line, then shows one at the point's x (horizontal ruler)
    // or y (vertical ruler) when that lies within the picture's span: 1; else 0. The
    // corner box returns 1 and shows nothing.
    int ShowCursorPosition(const wxPoint& point);
    // Start a drag as a left-button press on that marker would.
    void BeginDragFirstMarker();
    void BeginDragSecondMarker();

    // The scale, recomputed at every paint: multiplier, ticks per label, tick spacing.
    void ComputeScale();
    int ValueToPixel(float value) const;
    // The number of the tick drawn at the pixel, or -1.
    int TickIndexAt(int pixel) const;
    float PixelToValue(int pixel) const;

    float GetMultiplier() const { return m_multiplier; }
    float GetTickSpacing() const { return m_tickSpacing; }
    float GetTicksPerLabel() const { return m_ticksPerLabel; }
    int GetLinePosition() const { return m_linePosition; }
    bool IsDragging() const { return m_dragMarker != nullptr; }
    const CSliderMarker& GetFirstMarker() const { return m_firstMarker; }
    const CSliderMarker& GetSecondMarker() const { return m_secondMarker; }

    // The fields the frame sets from the picture's layout: where the picture begins and
    // ends on the ruler (pixels, possibly outside the window), the values there, the
    // steps of the numbered and of the small ticks, and the units (0 inches,
    // 1 centimetres, 2 pixels).
    float m_majorTick = 1.0f;
    int m_firstPixel = -50;
    float m_firstValue = 0.0f;
    int m_lastPixel = -10;
    float m_maxValue = 1.0f;
    float m_minorTick = 0.1f;
    int m_units = 0;

    // Every repaint asked for, but the position line's own, has the frame's view drawn
    // again once it is painted.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

private:
    bool IsHorizontal() const { return (m_styleFlags & kHorizontal) != 0; }
    // The window's extent along the ruler (its width, or its height).
    int Extent() const;
    // The coordinate along the ruler of a window point.
    int Along(const wxPoint& point) const { return IsHorizontal() ? point.x : point.y; }
    // Toggles the position line at the stored position (drawing it twice removes it).
    void DrawCursorLine();
    void NotifyFrame(int message, int dragWord, long position);
    // Puts both markers' polygons where their values lie (nothing during a drag).
    void PlaceMarkers();
    // A left-button press at a ruler point: a drag starts when it is on a marker.
    void PressAt(const wxPoint& point);
    void DragTo(const wxPoint& point);
    void EndDrag(const wxPoint& point);
    // The position word of a drag message for a mouse point.
    long DragPosition(const wxPoint& mouse) const;
    void PaintBorder(wxDC& dc);
    // The strip with the ticks and numbers.
    void PaintScale(wxDC& dc);

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    std::uint32_t m_styleFlags;
    int m_controlId = 0;
    int m_linePosition = 0;
    float m_multiplier = 1.0f;
    float m_valueRange = 1.0f;
    float m_ticksPerLabel = 10.0f;
    float m_tickSpacing = 0.0f;
    bool m_notifyOnPaint = false;
    CSliderMarker* m_dragMarker = nullptr;
    int m_grabOffset = 0;
    CSliderMarker m_firstMarker;
    CSliderMarker m_secondMarker;
};
