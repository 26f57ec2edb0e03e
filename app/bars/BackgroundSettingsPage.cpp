/*
 * Edits a scene's background: its color, backdrop image and fill style. CreateLayout makes the
 * plain controls and the placeholder windows; OnInitDialog then builds the custom controls on them
 * and sets kControlsExist, which loading, clearing and committing test first. LoadControls copies
 * the scene's values into the controls and m_texture. The user's edits change these copies and
 * mark the page modified; the scene itself changes in CommitToObject.
 */
#include "bars/BackgroundSettingsPage.h"

#include "colors/ColorNotifyCodes.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CRadioGroupButton.h"
#include "controls/ControlNotify.h"
#include "picture/CFileBitmaps.h"
#include "scene/CSceneObject.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include <filesystem>

wxIMPLEMENT_CLASS(BackgroundSettingsPage, ScenePropertyPage);

namespace {

// The fill style buttons in the order of the scene's fill styles.
constexpr int kStyleIds[3] = {BackgroundSettingsPage::kFillId, BackgroundSettingsPage::kTileId,
                              BackgroundSettingsPage::kCenterId};

} // namespace

BackgroundSettingsPage::BackgroundSettingsPage() : ScenePropertyPage(kTemplateId, 0)
{
    // ClearControls puts this color in the well while no scene is shown.
    m_blankColor.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// The radio group's buttons and the preview are deleted by hand; the color well is a child window,
// which wx destroys with the page. Without kControlsExist, OnInitDialog has not finished and
// nothing is deleted.
BackgroundSettingsPage::~BackgroundSettingsPage()
{
    if (!ControlsExist())
        return;
    for (CRadioGroupButton* button : m_application)
        delete button;
    delete m_preview;
}

void BackgroundSettingsPage::CreateLayout()
{
    // Laid out in dialog units, as the page's template is.
    const auto at = [this](int x, int y, int w, int h) {
        return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(w, h)));
    };
    const auto box = [&](int id, const char* label, wxRect r) {
        new wxStaticBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    box(kBackdropBoxId, " Backdrop ", at(4, 2, 120, 92));
    box(kApplicationBoxId, " Application ", at(128, 2, 68, 48));
    box(kColorBoxId, " Color ", at(128, 52, 68, 42));

    const wxRect preview = at(10, 14, 108, 56);
    new wxWindow(this, kPreviewId, preview.GetPosition(), preview.GetSize());
    const wxRect select = at(10, 74, 52, 14);
    new wxButton(this, kSelectBackdropId, "Select Backdrop...", select.GetPosition(), select.GetSize());
    const wxRect remove = at(66, 74, 52, 14);
    new wxButton(this, kRemoveBackdropId, "Remove Backdrop", remove.GetPosition(), remove.GetSize());

    const char* styleLabels[3] = {"Fill", "Tile", "Center"};
    for (int i = 0; i < 3; ++i) {
        // The rows lie 11 units apart and are 10 high: their tops are at 14, 25 and 36, so the
        // last ends at 46, inside the box that ends at 50.
        const wxRect r = at(134, 14 + 11 * i, 56, 10);
        // wxRB_GROUP on the first button alone starts one group, so checking one style unchecks
        // the others.
        new wxRadioButton(this, kStyleIds[i], styleLabels[i], r.GetPosition(), r.GetSize(), i == 0 ? wxRB_GROUP : 0);
    }
    const wxRect well = at(140, 64, 44, 24);
    new wxWindow(this, kColorPlaceholderId, well.GetPosition(), well.GetSize());
    // Leaves a margin of 4 units: the right boxes end at 128 + 68 = 196 across, the left one at 2
    // + 92 = 94 down.
    SetSize(ConvertDialogToPixels(wxSize(200, 98)));
}

void BackgroundSettingsPage::OnInitDialog()
{
    // Each button gets the whole array; the page later drives the group through m_application[0].
    for (int i = 0; i < 3; ++i)
        m_application[i] = new CRadioGroupButton(this, kStyleIds[i], 0, m_application);
    // The well takes the placeholder's place and its place in the tab order.
    wxWindow* placeholder = FindWindow(kColorPlaceholderId);
    m_colorWell = new RGBAColorButton;
    m_colorWell->Create("background color", 0, placeholder->GetRect(), this, kColorWellId);
    m_colorWell->MoveAfterInTabOrder(placeholder);
    m_colorWell->SetOwner(this);
    placeholder->Hide();
    m_preview = new CImagePreviewButton(this, kPreviewId);

    Bind(wxEVT_RADIOBUTTON, &BackgroundSettingsPage::OnClicked, this);
    Bind(wxEVT_BUTTON, &BackgroundSettingsPage::OnClicked, this);
    Bind(KV_EVT_COMMAND, &BackgroundSettingsPage::OnControlNotify, this);
    // Set last, because the methods that test this flag go on to use the pointers made above.
    m_pageFlags |= kControlsExist;
}

void BackgroundSettingsPage::ShowTexture()
{
    if (m_preview)
        m_preview->SetImageData(m_texture.IsDefined() ? m_texture.GetImage() : nullptr);
}

// Returns 1 even when there are no controls or no scene to load from.
int BackgroundSettingsPage::LoadControls()
{
    CSceneObject* scene = AttachedScene();
    if (!ControlsExist() || !scene)
        return 1;
    // While this is set, OnClicked ignores the style buttons, so a style checked by code does not
    // count as an edit.
    m_pageFlags |= kLoading;
    EnableControls(true);
    m_colorWell->SetColor(scene->GetBackgroundColor());
    m_texture = *scene->GetBackdrop();
    ShowTexture();
    m_application[0]->SetCheckedIndex(static_cast<int>(scene->GetBackgroundFillStyle()));
    // OnControlNotify does not look at kLoading, so the mark is cleared after the well has its new
    // color.
    SetModified(false);
    m_pageFlags &= ~kLoading;
    return 1;
}

// Empties what is shown but leaves m_texture, which the next LoadControls overwrites.
int BackgroundSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_colorWell->SetColor(m_blankColor);
    m_preview->SetImageData(nullptr);
    EnableControls(false);
    SetModified(false);
    return 1;
}

int BackgroundSettingsPage::EnableControls(bool enable)
{
    if (!ControlsExist())
        return 1;
    for (int id : {kBackdropBoxId, kApplicationBoxId, kColorBoxId, kSelectBackdropId, kRemoveBackdropId, kPreviewId}) {
        if (wxWindow* control = FindWindow(id))
            control->Enable(enable);
    }
    m_colorWell->Enable(enable);
    m_application[0]->EnableGroup(enable);
    return 1;
}

int BackgroundSettingsPage::GetCheckedFillStyle() const
{
    return m_application[0] ? m_application[0]->GetCheckedIndex() : -1;
}

// Returns 0 when there are no controls or no scene to write to; the modified mark then stays.
int BackgroundSettingsPage::CommitToObject()
{
    wxBusyCursor wait;
    CSceneObject* scene = AttachedScene();
    if (!ControlsExist() || !scene)
        return 0;
    scene->SetBackgroundColor(m_colorWell->GetColor());
    scene->SetBackdrop(m_texture);
    scene->SetBackgroundFillStyle(static_cast<std::uint32_t>(GetCheckedFillStyle()));
    SetModified(false);
    return 1;
}

// Takes over the scene's backdrop alone: a color or style not yet committed stays in the controls,
// and the modified mark is left as it is.
void BackgroundSettingsPage::RefreshBackdrop()
{
    CSceneObject* scene = AttachedScene();
    if (!scene || !ControlsExist())
        return;
    m_texture = *scene->GetBackdrop();
    ShowTexture();
}

void BackgroundSettingsPage::RefreshBackgroundColor()
{
    CSceneObject* scene = AttachedScene();
    if (!scene || !ControlsExist())
        return;
    m_colorWell->SetColor(scene->GetBackgroundColor());
}

// Cancelling the dialog leaves the texture and the modified mark alone.
void BackgroundSettingsPage::SelectBackdrop()
{
    CFileBitmaps dialog(true, nullptr, nullptr, 6, nullptr, this);
    dialog.SetInitialPath(m_texture.GetFilename());
    if (dialog.ShowModal() != wxID_OK)
        return;
    LoadBackdrop(dialog.GetFilePath());
}

// A failed load clears the texture instead of keeping the old one, and the page counts as modified
// either way. After a successful load the texture is named after the file without its folder and
// extension: /images/sky.png gives sky.
bool BackgroundSettingsPage::LoadBackdrop(const std::string& path)
{
    const bool loaded = m_texture.CreateFromFile(path.c_str()) != 0;
    if (loaded)
        m_texture.SetName(std::filesystem::path(path).stem().string());
    else
        m_texture.Clear();
    ShowTexture();
    SetModified(true);
    return loaded;
}

// The scene keeps its backdrop until CommitToObject hands it the cleared texture.
void BackgroundSettingsPage::RemoveBackdrop()
{
    m_texture.Clear();
    m_preview->SetImageData(nullptr);
    SetModified(true);
}

void BackgroundSettingsPage::OnClicked(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kSelectBackdropId:
        SelectBackdrop();
        break;
    case kRemoveBackdropId:
        RemoveBackdrop();
        break;
    case kFillId:
    case kTileId:
    case kCenterId:
        if (!IsLoading())
            SetModified(true);
        break;
    default:
        event.Skip();
    }
}

void BackgroundSettingsPage::OnControlNotify(wxCommandEvent& event)
{
    if (event.GetId() == kColorWellId && event.GetInt() == kNotifyWellChanged)
        SetModified(true);
    else
        event.Skip();
}
