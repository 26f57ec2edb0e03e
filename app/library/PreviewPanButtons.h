#pragma once
// The camera buttons under the animation preview of the Save and Edit Animation dialogs:
// zoom to extents (156) and the six auto-repeating pan buttons PANLEFT (150), PANRIGHT
// (151), PANUP (152), PANDOWN (153), PANIN (154) and PANOUT (155), in one row just under
// the preview, each 24 pixels right of the one before.
//
// A held pan button moves the preview's camera 0.1 a click for its first three clicks,
// 0.2 for the next three, and so on; only clicks between its press and its release
// notifications move anything.
#include <wx/gdicmn.h>

#include <memory>

class CAnimationPreviewWnd;
class CAnimationSet;
class CImageButton;
class CTextEdit;
class wxCommandEvent;
class wxDialog;
class wxSizer;
class wxWindow;

class PreviewPanButtons {
public:
    enum : int {
        kPanLeftId = 150,
        kPanRightId = 151,
        kPanUpId = 152,
        kPanDownId = 153,
        kPanInId = 154,
        kPanOutId = 155,
        kZoomExtentsId = 156,
    };

    // Makes the buttons in `dialog` under the preview and handles their clicks and
    // notifications there.
    void Create(wxWindow* dialog, CAnimationPreviewWnd* preview);

    // A click of one of the seven buttons, as the dialog receives it.
    void OnClick(int id);
    // The pan buttons' press (0x40F) and release (0x410).
    void OnNotify(wxCommandEvent& event);

    int GetRepeatCounter() const { return m_counter; }
    CImageButton* GetButton(int id) const;

private:
    CAnimationPreviewWnd* m_preview = nullptr;
    CImageButton* m_buttons[7] = {};
    // The clicks of the held pan button so far; -1 while none is held.
    int m_counter = -1;
};

// The preview's place in a dialog: the placeholder's rectangle made square by
// shortening its longer side, left and top kept.
wxRect SquareOf(const wxRect& placeholder);

// The lower part of the Save and Edit Animation dialogs: the "Preview" label over the
// preview's placeholder (with room for the camera buttons below it), and beside them
// the affirmative button (id 1, captioned `okCaption`) over Cancel (id 2).
wxSizer* PreviewAndButtons(wxDialog* dialog, int labelId, int placeholderId, const char* okCaption);

// The preview made in the place of `owner`'s placeholder window in its sizer: square
// (SquareOf), at least as large as made, with the placeholder hidden.
CAnimationPreviewWnd* PlacePreview(wxWindow* owner, int placeholderId, int previewId);

// The control ids the Save and Edit Animation dialogs give their preview and names.
struct AnimationDialogIds {
    int placeholder;
    int preview;
    int name;
    int displayName;
};

// What the Save and Edit Animation dialogs set up alike: the preview placed and playing
// `set` (through the set's stored camera when cameraChoice is non-zero, else through the
// one framing the sample text), the camera buttons under it, and the two name fields
// holding the set's names.
CAnimationPreviewWnd* SetUpAnimationDialog(wxDialog* dialog, const AnimationDialogIds& ids, const CAnimationSet* set,
                                           int cameraChoice, PreviewPanButtons* buttons,
                                           std::unique_ptr<CTextEdit>* name, std::unique_ptr<CTextEdit>* displayName);
