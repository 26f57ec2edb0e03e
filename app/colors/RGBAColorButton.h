#pragma once
// A small colour well holding one colour with transparency as four percentages (red,
// green, blue and alpha, 0 to 100). It paints the colour over black along its edge and
// over white in its middle, so that the transparency shows; a double-click opens the
// system colour dialog; a colour dragged from a swatch ("Korvane Color", its diffuse
// colour) or a palette ("Korvane Palette Color") can be dropped on it, keeping its alpha.
//
// It reports to its owner (else its parent), through ControlNotify.h, with its id:
//   0 (a click)  on every left-button release over it
//   0x41E        after the colour dialog closed with OK, and after a drop
//   5            after every double-click, once the colour dialog has closed
#include "controls/CDropTargetWnd.h"
#include "color/CColor.h"
#include "colors/ColorNotifyCodes.h"

#include <string>
#include <vector>

class ColorDropData;

class RGBAColorButton : public CDropTargetWnd {
public:
    RGBAColorButton();

    bool Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id);

    // Red, green and blue are the percentages / 100; the first transparency term 0 and
    // the second 1 - alpha / 100.
    CColor GetColor() const;
    // Takes the colour's components and alpha as percentages, each kept within 0..100
    // (not a number becomes 0), and repaints. Sends nothing.
    void SetColor(const CColor& color);
    // Red, green and blue from a packed colour; the alpha stays.
    void SetColorRef(COLORREF color);

    float GetRedPercent() const { return m_red; }
    float GetGreenPercent() const { return m_green; }
    float GetBluePercent() const { return m_blue; }
    float GetAlphaPercent() const { return m_alpha; }
    // The part painted over white.
    const wxRect& GetInnerRect() const { return m_inner; }
    // The two colours the well paints: over black (the edge) and over white (the middle).
    wxColour EdgeColour() const;
    wxColour InnerColour() const;

    void SetOwner(wxWindow* owner) { m_owner = owner; }

    // The effect of a drop of data offered in this format (invalid: a foreign format).
    wxDragResult DropEffectFor(const wxDataFormat& offered) const;
    // Takes a dropped payload of this format; false refuses it.
    bool DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes);

    wxDragResult OnDragEnter(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    wxDragResult OnDragOver(wxDropTarget& data, unsigned keyState, const wxPoint& point) override;
    bool OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point) override;

protected:
    void DoEnable(bool enable) override;

private:
    void Notify(int code);

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    float m_alpha = 0.0f;
    wxRect m_client;
    float m_blue = 0.0f;
    float m_green = 0.0f;
    float m_red = 0.0f;
    wxRect m_inner;
    ColorDropData* m_dropData = nullptr;
    wxWindow* m_owner = nullptr;
};
