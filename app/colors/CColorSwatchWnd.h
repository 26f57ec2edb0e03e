#pragma once
// One colour of the colour library shown as a small lit sphere: as a material colour (the
// sphere painted in the colour under a neutral light) or as a light colour (a neutral
// sphere lit by the colour). The sphere is rendered off-screen and drawn into the window
// inside a sunken edge of 2 pixels a side that the swatch draws itself, so the rendered
// area is always 4 pixels narrower and lower than the window.
//
// A swatch that holds a colour drags it in the "Korvane Color" format; with acceptsDrops
// it takes that format (never its own colour back) and "Korvane Palette Color". With
// editOnDoubleClick a double-click opens the Edit Color dialog on its colour.
//
// It reports to its owner (else its parent), through ControlNotify.h, with its id:
//   0 (a click)  the left button went down and up, or a drag from it ended
//   5            after a double-click's Edit Color dialog closed, when it holds a colour
//   0x40C        its colour was replaced (edited or dropped)
//   0x40D        a colour was edited or dropped into it while it held none
//   0x40E        a drag that started on it has ended
#include "controls/CDropTargetWnd.h"
#include "color/CNamedColor.h"
#include "colors/ColorNotifyCodes.h"
#include "colors/DragGesture.h"

#include <wx/image.h>

#include <string>
#include <vector>

class CGLMemoryDIB;
class ColorDropData;
struct GLUquadric;

class CColorSwatchWnd : public CDropTargetWnd {
public:
    enum Flags : unsigned {
        showsLight = 0x1,
        showsMaterial = 0x2,
        whiteBackground = 0x8,
        editOnDoubleClick = 0x10,
        dragging = 0x20,
        acceptsDrops = 0x40,
        holdsColor = 0x100,
        sharedSurface = 0x200,
    };
    // The width of the sunken edge on each side.
    static constexpr int kEdge = 2;

    CColorSwatchWnd();
    ~CColorSwatchWnd() override;

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);

    void SetMaterialColor(const CNamedColor& color);
    void SetMaterialColor(COLORREF color);
    void SetLightColor(const CNamedColor& color);
    void SetLightColor(COLORREF color);
    CNamedColor GetMaterialColor() const { return m_materialColor; }
    CNamedColor GetLightColor() const { return m_lightColor; }
    // The colour the swatch shows: the material colour with showsMaterial, else the light.
    const CNamedColor& ShownColor() const;

    void SetRadius(float radius);
    // Before creation only: renders into the given surface, which stays its owner's.
    // 0 when the swatch already has a surface or none is given.
    int AttachSharedDIB(CGLMemoryDIB* surface);
    // Forgets a shared surface; 0 when the surface is the swatch's own or there is none.
    int DetachSharedDIB();
    CGLMemoryDIB* GetSurface() const { return m_surface; }

    // The distance that makes the sphere just fill the narrower side.
    void UpdateDistance();
    float GetDistance() const { return m_centerZ; }

    // The window a swatch reports to instead of its parent.
    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The rendered area: the window less the edge.
    wxSize GetSwatchClientSize() const;
    // Renders the swatch and returns the picture of its rendered area (top row first);
    // an invalid image without a surface. An empty swatch is its background colour and
    // needs no rendering; the swatch's own surface is built at the first render that
    // needs it, at the rendered area's size, and again after a size change.
    wxImage RenderPicture();

    // Owners set whiteBackground, editOnDoubleClick and acceptsDrops here, and clear
    // holdsColor (then refresh) to empty the swatch.
    unsigned m_flags = 0;

    // The effect of a drop of data offered in this format (invalid: a foreign format).
    wxDragResult DropEffectFor(const wxDataFormat& offered) const;
    // Takes a dropped payload of this format; false refuses it (not taken here, or
    // damaged).
    bool DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes);

    wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point) override;

private:
    // With the surface current: the sphere in its colours; nothing when empty.
    void DrawSphere();
    void ApplyProjection();
    void Notify(int code);
    void RunDrag();
    void ShowColor(const CNamedColor& color, unsigned flag);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CNamedColor m_materialColor;
    CNamedColor m_lightColor;
    GLUquadric* m_quadric = nullptr;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    float m_centerZ = 0.0f;
    float m_radius = 10.0f;
    double m_fieldOfView = 40.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_aspect = 1.0;
    CGLMemoryDIB* m_surface = nullptr;
    // The size the swatch's own surface was built at; empty while it is not built.
    wxSize m_surfaceSize;
    ColorDropData* m_dropData = nullptr;
    wxWindow* m_owner = nullptr;
    DragGesture m_gesture;
};
