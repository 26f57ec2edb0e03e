#pragma once
// A slider that tells its owner when the user presses it, drags it and lets it go, so
// that a page can preview a value while it is dragged and commit it on release. It sends
// kNotifyPressed, kNotifyDragged and kNotifyReleased (ControlNotify.h); the slider's own
// scroll events go on as usual. Range and position are set on the slider by its owner.
#include "controls/CDialogControl.h"

class wxMouseEvent;
class wxSlider;

class CNotifySlider : public CDialogControl {
public:
    // Takes over the parent's slider item with this id.
    CNotifySlider(wxWindow* parent, int id);
    // Unbound, for a slider that its owner makes itself and then hands to
    // SubclassControl.
    CNotifySlider();

    wxSlider* GetSlider() const;
    bool IsPressed() const { return m_pressed; }
    // The mouse flags (MouseKeyFlags.h) of the last event; cleared after the release
    // has been reported.
    unsigned GetKeyFlags() const { return m_keyFlags; }

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void Notify(int code);

    bool m_pressed = false;
    unsigned m_keyFlags = 0;
};
