/*
 * Fills the shared preview bar with the buttons for one selected object and shows that object
 * through a separately stored camera. Create passes the button rows and lock commands to CreateBar
 * and binds nothing more. SetSelection drives both the preview and the enabled state, reading
 * whatever camera was stored before it, so the camera should be set first.
 */
#include "bars/SelectedToolbar.h"

#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"
#include "resources/AppStrings.h"

wxIMPLEMENT_CLASS(SelectedToolbar, PreviewToolbar);

namespace {

constexpr unsigned kTitleString = 158;
constexpr int kPush = 0;
constexpr int kToggle = 3;
constexpr int kLock = 9;

} // namespace

SelectedToolbar::SelectedToolbar() : PreviewToolbar(LoadAppString(kTitleString))
{
}

SelectedToolbar::~SelectedToolbar() = default;

bool SelectedToolbar::Create(wxWindow* parentFrame, int side, long style, int barId)
{
    // The picture names largely match those of the scene bar but the command numbers differ, which
    // lets a handler tell whether the scene or the object is meant.
    static const std::array<Row, 3> rows = {{
        {{{"ZOOMOBJECTEXT", ID_ZOOM_OBJECT_EXTENTS, kPush, false},
          {"CLEARROTATION", ID_CLEAR_ROTATION, kPush, false},
          {"ALIGNSELECTED", ID_ALIGN_SELECTED, kToggle, false},
          {"LOCKHORIZONTAL", ID_LOCK_HORIZONTAL, kLock, false},
          {"LOCKVERTICAL", ID_LOCK_VERTICAL, kLock, false},
          {"LOCKSPIN", ID_LOCK_SPIN, kLock, false}}},
        {{{"PANLEFT", 32948, kPush, true},
          {"PANRIGHT", 32949, kPush, true},
          {"PANUP", 32950, kPush, true},
          {"PANDOWN", 32951, kPush, true},
          {"PANIN", 32952, kPush, true},
          {"PANOUT", 32953, kPush, true}}},
        {{{"FRONTVIEW", 32778, kPush, false},
          {"BACKVIEW", 32780, kPush, false},
          {"LEFTVIEW", 32781, kPush, false},
          {"RIGHTVIEW", 32783, kPush, false},
          {"TOPVIEW", 32784, kPush, false},
          {"BOTTOMVIEW", 32785, kPush, false}}},
    }};
    return CreateBar(parentFrame, side, style, barId, ID_PREVIEW, rows,
                     {ID_LOCK_HORIZONTAL, ID_LOCK_VERTICAL, ID_LOCK_SPIN});
}

void SelectedToolbar::SetSelection(C3DObject* object)
{
    // There is no shortcut for an unchanged object: selecting it again hands it to the preview
    // once more, which is also how a camera stored since then comes into use.
    m_selection = object;
    if (object) {
        EnableControls(true);
        if (m_camera)
            m_preview->SetObject(m_camera, object);
        else
            m_preview->ClearObject();
    } else {
        m_preview->ClearObject();
        EnableControls(false);
    }
}

void SelectedToolbar::EnableControls(bool enable)
{
    m_controlsEnabled = enable;
    std::vector<CImageButton*> buttons = AllButtons();
    // The filter works on this method's own copy of the list, so the two buttons stay in the bar
    // and merely keep the state they have.
    std::erase_if(buttons, [](CImageButton* button) {
        return button->GetCommandId() == ID_ALIGN_SELECTED || button->GetCommandId() == ID_CLEAR_ROTATION;
    });
    EnableWindows(enable, buttons);
}
