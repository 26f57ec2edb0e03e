/*
 * Lays out the lower part of the animation dialogs and moves the preview's camera from a row of
 * buttons. The order of calls matters: PreviewAndButtons puts a placeholder into the sizer,
 * PlacePreview swaps the real preview in for it, and Create then places the buttons from the
 * preview's rectangle. While a pan button is held, its press and release notifications open and
 * close the counting in m_counter, and each click in between moves the camera and redraws the
 * preview.
 */
#include "library/PreviewPanButtons.h"

#include "controls/CImageButton.h"
#include "controls/CTextEdit.h"
#include "controls/ControlNotify.h"
#include "library/CAnimationPreviewWnd.h"
#include "program/DialogIds.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <algorithm>

namespace {

// The buttons in their order along the row, with their pictures' names.
constexpr struct {
    int id;
    const char* picture;
} kButtons[7] = {
    {PreviewPanButtons::kZoomExtentsId, "ZOOMVIEWEXT"}, {PreviewPanButtons::kPanLeftId, "PANLEFT"},
    {PreviewPanButtons::kPanRightId, "PANRIGHT"},       {PreviewPanButtons::kPanUpId, "PANUP"},
    {PreviewPanButtons::kPanDownId, "PANDOWN"},         {PreviewPanButtons::kPanInId, "PANIN"},
    {PreviewPanButtons::kPanOutId, "PANOUT"},
};

// The preview's placeholder; the preview takes its left and top and its shorter side.
const wxSize kPlaceholderSize(210, 196);
constexpr int kButtonWidth = 24;
constexpr int kButtonHeight = 22;

} // namespace

wxRect SquareOf(const wxRect& placeholder)
{
    // A placeholder of 210 by 196 gives a side of 196, so 14 pixels on its right stay free.
    const int side = std::min(placeholder.width, placeholder.height);
    return {placeholder.x, placeholder.y, side, side};
}

wxSizer* PreviewAndButtons(wxDialog* dialog, int labelId, int placeholderId, const char* okCaption)
{
    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(new wxStaticText(dialog, labelId, "Preview"), 0, wxBOTTOM, 2);
    preview->Add(new wxButton(dialog, placeholderId, "", wxDefaultPosition, kPlaceholderSize));
    // Room for the row of camera buttons under the preview.
    preview->AddSpacer(kButtonHeight + 4);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(dialog, kIdOk, okCaption);
    ok->SetDefault();
    buttons->Add(ok, 0, wxEXPAND | wxBOTTOM, 4);
    buttons->Add(new wxButton(dialog, kIdCancel, "Cancel"), 0, wxEXPAND);
    // These ids are not wxWidgets' own wxID_OK and wxID_CANCEL, so the dialog must be told which
    // button accepts and which one Escape stands for.
    dialog->SetAffirmativeId(kIdOk);
    dialog->SetEscapeId(kIdCancel);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(preview, 0, wxRIGHT, 8);
    lower->Add(buttons, 0, wxTOP, 16);
    return lower;
}

CAnimationPreviewWnd* PlacePreview(wxWindow* owner, int placeholderId, int previewId)
{
    // The placeholder must exist and already have its final rectangle, since the preview takes its
    // position and size from it.
    wxWindow* placeholder = owner->FindWindow(placeholderId);
    auto* preview = new CAnimationPreviewWnd;
    preview->Create("preview", 0, SquareOf(placeholder->GetRect()), owner, previewId);
    preview->SetMinSize(preview->GetSize());
    // The placeholder sits in a nested sizer, hence the recursive search. Replace takes it out of
    // the layout without destroying it, so it has to be hidden as well.
    owner->GetSizer()->Replace(placeholder, preview, true);
    placeholder->Hide();
    owner->Layout();
    return preview;
}

CAnimationPreviewWnd* SetUpAnimationDialog(wxDialog* dialog, const AnimationDialogIds& ids, const CAnimationSet* set,
                                           int cameraChoice, PreviewPanButtons* buttons,
                                           std::unique_ptr<CTextEdit>* name, std::unique_ptr<CTextEdit>* displayName)
{
    CAnimationPreviewWnd* preview = PlacePreview(dialog, ids.placeholder, ids.preview);
    preview->SetAnimationSet(set, cameraChoice);
    preview->StartAnimation();
    buttons->Create(dialog, preview);
    *name = std::make_unique<CTextEdit>(dialog, ids.name, 0);
    *displayName = std::make_unique<CTextEdit>(dialog, ids.displayName, 0);
    // ChangeValue sends no text event, so filling the fields does not look like typing. Without a
    // set both fields stay as created.
    if (set) {
        (*name)->GetEdit()->ChangeValue(wxString::FromUTF8(set->GetName()));
        (*displayName)->GetEdit()->ChangeValue(wxString::FromUTF8(set->GetDisplayName()));
    }
    return preview;
}

void PreviewPanButtons::Create(wxWindow* dialog, CAnimationPreviewWnd* preview)
{
    m_preview = preview;
    // The rectangle is relative to the preview's parent, which is the buttons' parent too. With
    // the preview at x = 10, the button at index 3 starts at 10 + 24 * 3 = 82.
    const wxRect area = preview->GetRect();
    for (int i = 0; i < 7; ++i) {
        auto* button = new CImageButton;
        button->Create(kButtons[i].picture, CImageButton::kPush,
                       wxRect(area.x + kButtonWidth * i, area.GetBottom() + 2, kButtonWidth, kButtonHeight),
                       preview->GetParent(), kButtons[i].id);
        button->AutoLoad();
        button->SetOwner(dialog);
        // Zooming to extents is a single jump, so that button alone does not repeat.
        button->m_autoRepeat = kButtons[i].id != kZoomExtentsId;
        m_buttons[i] = button;
    }
    // Clicks are taken for ids 150 to 156, notifications only for the pan buttons, 150 to 155.
    // Both handlers capture this object, so it must live as long as the dialog can still send them
    // events.
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { OnClick(event.GetId()); }, kPanLeftId, kZoomExtentsId);
    dialog->Bind(KV_EVT_COMMAND, [this](wxCommandEvent& event) { OnNotify(event); }, kPanLeftId, kPanOutId);
}

CImageButton* PreviewPanButtons::GetButton(int id) const
{
    // Before Create has run, a known id gives nullptr as well.
    for (int i = 0; i < 7; ++i)
        if (kButtons[i].id == id)
            return m_buttons[i];
    return nullptr;
}

void PreviewPanButtons::OnNotify(wxCommandEvent& event)
{
    // A press restarts the count, so every hold begins again with the smallest step. Other
    // notifications are passed on.
    if (event.GetInt() == kNotifyRepeatPressed)
        m_counter = 0;
    else if (event.GetInt() == kNotifyRepeatReleased)
        m_counter = -1;
    else
        event.Skip();
}

void PreviewPanButtons::OnClick(int id)
{
    if (!m_preview)
        return;
    CCameraObject& camera = m_preview->GetCamera();
    if (id == kZoomExtentsId) {
        camera.ZoomExtents(0.0);
    } else {
        if (m_counter < 0)
            return;
        // The integer division groups the clicks in threes: counts 0 to 2 give 0.1, 3 to 5 give
        // 0.2, and 6 gives 0.3. Six clicks thus move the camera 0.9 in all.
        const double step = (m_counter / 3 + 1) * 0.1;
        ++m_counter;
        CVector at = camera.GetTranslation();
        switch (id) {
        case kPanLeftId: at.x -= step; break;
        case kPanRightId: at.x += step; break;
        case kPanUpId: at.y += step; break;
        case kPanDownId: at.y -= step; break;
        case kPanInId: at.z += step; break;
        case kPanOutId: at.z -= step; break;
        default: return;
        }
        camera.SetTranslation(at);
    }
    m_preview->Refresh(true);
    // Update paints at once instead of waiting for the next paint event, so the picture keeps up
    // with a held button.
    m_preview->Update();
}
