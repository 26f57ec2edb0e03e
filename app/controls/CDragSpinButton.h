#pragma once
// A spin button that also follows vertical mouse drags. Over the band between its two
// arrows the pointer becomes the drag cursor: the rows within 2 pixels of half its
// height when the arrows are stacked, the columns within 2 pixels of half its width
// when the toolkit puts them side by side (GTK's "-" and "+", where the middle rows run
// through both arrows and would swallow every click on them). A press there does not
// step, and dragging up or down from it changes the
// value by one unit a pixel, up increasing, clamped to the range (or wrapped round with
// wxSP_WRAP). Each change reaches the parent as the spin's own step events do
// (wxEVT_SPIN_UP or wxEVT_SPIN_DOWN with the new position). A press away from the band
// steps with the arrows as usual. Either way the owner hears kNotifyPressed,
// kNotifyDragged and kNotifyReleased (ControlNotify.h).
#include "controls/CDialogControl.h"

class wxMouseCaptureLostEvent;
class wxPoint;
class wxMouseEvent;
class wxSpinButton;

class CDragSpinButton : public CDialogControl {
public:
    // Half the height of the middle band, in pixels.
    static constexpr int kBandHalfHeight = 2;

    CDragSpinButton(wxWindow* parent, int id);

    wxSpinButton* GetSpin() const;
    bool IsPressed() const { return m_pressed; }
    bool IsInBand() const { return m_inBand; }
    unsigned GetKeyFlags() const { return m_keyFlags; }

private:
    // The arrows lie side by side: the button is wider than tall.
    bool SideBySide() const;
    bool InMiddleRows(int y) const;
    bool InBand(const wxPoint& point) const;
    void ShowDragCursor(bool drag);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void Notify(int code);

    bool m_pressed = false;
    unsigned m_keyFlags = 0;
    bool m_inBand = false;
    int m_anchorY = 0;
    int m_anchorPosition = 0;
};
