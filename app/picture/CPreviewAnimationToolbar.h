#pragma once
// The docking bar of the picture editor that holds the animation reel: three buttons
// (Generate Animation Reel, Show working frame, Set working frame) above the frame strip.
// The buttons send their commands as menu commands, which climb from the bar to the frame
// and from there reach the active picture view; the strip's notifications go the same way.
#include "bars/CKVControlBar.h"
#include "picture/CAnimationFrameStrip.h"

class wxButton;

class CPreviewAnimationToolbar : public CKVControlBar {
    wxDECLARE_CLASS(CPreviewAnimationToolbar);

public:
    // The bar's commands and the strip's control id.
    enum : int {
        ID_GENERATE_ANIMATION_REEL = 33093,
        ID_SHOW_WORKING_FRAME = 33106,
        ID_SET_WORKING_FRAME = 33108,
        ID_ANIMATION_REEL = 33104,
    };
    // Bar styles added at creation: sizing by the layout, tool tips and fly-by help.
    enum : long { kStyleSizeDynamic = 0x0400, kStyleToolTips = 0x0010, kStyleFlyBy = 0x0020 };

    CPreviewAnimationToolbar();

    // Creates the bar at its natural size, (c + 12) x (c + 93) with c the strip's natural
    // width, with the three buttons and the strip, all disabled.
    bool Create(wxWindow* parent, long style, int barId);

    // Enables the buttons and the strip for a non-zero count, else disables them; then
    // gives the strip the count.
    void SetFrameCount(int count);
    void EnableControls(bool enable);

    CAnimationFrameStrip& GetStrip() { return m_strip; }
    wxButton* GetButton(int index) const { return m_buttons[index]; }
    bool IsCreated() const { return m_created; }

    // The picture view whose frames the strip shows; set by the view.
    wxWindow* m_attachedView = nullptr;

private:
    void OnSize(wxSizeEvent& event);
    void OnButton(wxCommandEvent& event);

    wxButton* m_buttons[3] = {};
    CAnimationFrameStrip m_strip;
    int m_naturalWidth;
    bool m_created = false;
    wxSize m_lastSize;
};
