/*
 * Edits a scene's background colour, backdrop picture and fill style through a working state that
 * is written back on commit. CreateLayout makes the plain windows and placeholders; OnInitDialog
 * then builds the richer controls on them by id and sets kControlsExist, which loading, clearing,
 * enabling and committing check before they touch a control. LoadControls copies the scene's
 * values in, user actions change only the controls and m_texture and mark the page modified, and
 * CommitToObject copies the values out and clears the mark.
 */
#include "properties/BackgroundSettingsPage.h"

#include "colors/ColorNotifyCodes.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CRadioGroupButton.h"
#include "controls/ControlNotify.h"
#include "filedialogs/CFileBitmaps.h"
#include "filedialogs/PictureLoadFailure.h"
#include "program/WaitCursor.h"
#include "scene/CSceneObject.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <vector>

wxIMPLEMENT_CLASS(BackgroundSettingsPage, ScenePropertyPage);

namespace {

// The fill style buttons in the order of the scene's fill styles.
constexpr int kStyleIds[3] = {BackgroundSettingsPage::kFillId, BackgroundSettingsPage::kTileId,
                              BackgroundSettingsPage::kCenterId};

} // namespace

BackgroundSettingsPage::BackgroundSettingsPage() : ScenePropertyPage(kTemplateId, 0)
{
    m_blankColor.SetColor(0.0f, 0.0f, 0.0f, 1.0f);
}

BackgroundSettingsPage::~BackgroundSettingsPage()
{
    if (!ControlsExist())
        return;
    // The array's last slot is null, which delete accepts. The colour well isn't deleted here; it
    // was created with the page as its parent.
    for (CRadioGroupButton* button : m_application)
        delete button;
    delete m_preview;
}

void BackgroundSettingsPage::CreateLayout()
{
    // Laid out in dialog units, as the page's template is; the push buttons are widened
    // to their captions where the font needs more room.
    const auto dlu = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
    // The group boxes first, under the controls they frame; they are sized at the end.
    auto* backdropBox = new wxStaticBox(this, kBackdropBoxId, " Backdrop ");
    auto* applicationBox = new wxStaticBox(this, kApplicationBoxId, " Application ");
    auto* colorBox = new wxStaticBox(this, kColorBoxId, " Color ");
    auto* select = new wxButton(this, kSelectBackdropId, "Select Backdrop...");
    auto* remove = new wxButton(this, kRemoveBackdropId, "Remove Backdrop");
    const wxSize margin = dlu(4, 2), inset = dlu(6, 12), gap = dlu(4, 4);
    // Wide enough for the longer caption with a little room, which the bar's width allows.
    const int captionWidth = std::max(select->GetTextExtent(select->GetLabel()).x, remove->GetTextExtent(remove->GetLabel()).x);
    // Both buttons share one width, so the longer caption decides it, with 52 dialog units as the
    // minimum.
    const int buttonWidth = std::max(captionWidth + dlu(6, 0).x, dlu(52, 0).x);
    const int buttonHeight = std::max(select->GetBestSize().y, dlu(0, 14).y);

    // Backdrop: the preview over the two buttons.
    const wxPoint backdrop(margin.x, margin.y);
    // The preview spans both buttons and the gap between them, so their outer edges line up with
    // its own.
    const wxRect preview(backdrop.x + inset.x, backdrop.y + inset.y, 2 * buttonWidth + gap.x, dlu(0, 56).y);
    new wxWindow(this, kPreviewId, preview.GetPosition(), preview.GetSize());
    const int buttonsTop = preview.GetBottom() + 1 + gap.y;
    select->SetSize(preview.x, buttonsTop, buttonWidth, buttonHeight);
    // GetRight is the last pixel inside the rectangle, hence the + 1. With x 10, button width 80
    // and gap 6 the preview is 166 wide and GetRight is 175, so this button starts at 96, 6 pixels
    // after the other ends at 90.
    remove->SetSize(preview.GetRight() + 1 - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    const wxSize backdropSize(preview.width + 2 * inset.x, buttonsTop + buttonHeight + gap.y + 2 - backdrop.y);

    // Application: the three fill styles; Color: the well below.
    const char* styleLabels[3] = {"Fill", "Tile", "Center"};
    const wxPoint application(backdrop.x + backdropSize.x + gap.x, backdrop.y);
    int applicationWidth = dlu(52, 0).x;
    std::vector<wxRadioButton*> styles;
    // wxRB_GROUP on the first button starts the group and the next two join it, so the creation
    // order matters. The buttons are placed in a second loop because their common width is known
    // only after all three are measured.
    for (int i = 0; i < 3; ++i) {
        styles.push_back(new wxRadioButton(this, kStyleIds[i], styleLabels[i], wxDefaultPosition, wxDefaultSize,
                                           i == 0 ? wxRB_GROUP : 0));
        applicationWidth = std::max(applicationWidth, styles.back()->GetBestSize().x + 2 * inset.x);
    }
    const int row = std::max(dlu(0, 11).y, styles.front()->GetBestSize().y);
    for (int i = 0; i < 3; ++i)
        styles[i]->SetSize(application.x + inset.x, application.y + inset.y + i * row, applicationWidth - 2 * inset.x,
                           row);
    const wxSize applicationSize(applicationWidth, inset.y + 3 * row + gap.y);
    const wxPoint color(application.x, application.y + applicationSize.y + margin.y);
    // The height is whatever is left down to the lower edge of the Backdrop box, so both columns
    // end level.
    const wxSize colorSize(applicationWidth, backdrop.y + backdropSize.y - color.y);
    const wxSize well = dlu(44, 24);
    // Only marks the spot: centred across the box and, less one pixel, in the space below its
    // caption inset. OnInitDialog puts the real well there.
    new wxWindow(this, kColorPlaceholderId,
                 wxPoint(color.x + (colorSize.x - well.x) / 2, color.y + inset.y + (colorSize.y - inset.y - well.y) / 2 - 1),
                 well);

    backdropBox->SetSize(wxRect(backdrop, backdropSize));
    applicationBox->SetSize(wxRect(application, applicationSize));
    colorBox->SetSize(wxRect(color, colorSize));
    SetSize(application.x + applicationWidth + margin.x, backdrop.y + backdropSize.y + margin.y);
}

void BackgroundSettingsPage::OnInitDialog()
{
    // The array order, not the control ids, gives the fill style: Fill is index 0 with id 102,
    // Tile index 1 with id 101. The fourth slot stays null as the end mark.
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
    // Set last, once the well, the preview and the radio group exist, since the methods that test
    // it use those pointers without further checks.
    m_pageFlags |= kControlsExist;
}

// Can run before the controls exist, as the texture may be loaded without a preview to show it.
void BackgroundSettingsPage::ShowTexture()
{
    if (m_preview)
        m_preview->SetImageData(m_texture.IsDefined() ? m_texture.GetImage() : nullptr);
}

int BackgroundSettingsPage::LoadControls()
{
    CSceneObject* scene = AttachedScene();
    if (!ControlsExist() || !scene)
        return 1;
    // While this flag is set, OnClicked ignores the radio buttons, so checking the scene's style
    // doesn't count as an edit.
    m_pageFlags |= kLoading;
    EnableControls(true);
    m_colorWell->SetColor(scene->GetBackgroundColor());
    // Copied into the page's own texture, so selecting or removing a picture leaves the scene's
    // backdrop alone until the commit.
    m_texture = *scene->GetBackdrop();
    ShowTexture();
    m_application[0]->SetCheckedIndex(static_cast<int>(scene->GetBackgroundFillStyle()));
    // OnControlNotify doesn't test the loading flag, so this also drops a modified mark that
    // setting the well's colour may have caused.
    SetModified(false);
    m_pageFlags &= ~kLoading;
    return 1;
}

// Blanks what is shown but keeps m_texture and the checked style; the next LoadControls with a
// scene overwrites both.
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
    // These are reached by id, as the page keeps no pointers to the boxes and push buttons; the
    // well and the radio group are switched through their own objects below.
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
    // Also -1 before OnInitDialog has filled the array.
    return m_application[0] ? m_application[0]->GetCheckedIndex() : -1;
}

int BackgroundSettingsPage::CommitToObject()
{
    wxBusyCursor wait;
    CSceneObject* scene = AttachedScene();
    if (!ControlsExist() || !scene)
        return 0;
    scene->SetBackgroundColor(m_colorWell->GetColor());
    scene->SetBackdrop(m_texture);
    scene->SetBackgroundFillStyle(static_cast<std::uint32_t>(GetCheckedFillStyle()));
    // The scene and the controls now agree, so nothing is left to commit.
    SetModified(false);
    return 1;
}

// Replaces a picture chosen but not yet committed, and leaves the modified mark as it is.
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

void BackgroundSettingsPage::SelectBackdrop()
{
    CFileBitmaps dialog(true, nullptr, nullptr, 6, nullptr, this);
    dialog.SetInitialPath(m_texture.GetFilename());
    // Cancelling leaves the texture, the preview and the modified mark untouched.
    if (dialog.ShowModal() != wxID_OK)
        return;
    LoadBackdrop(dialog.GetFilePath());
}

bool BackgroundSettingsPage::LoadBackdrop(const std::string& path)
{
    auto wait = WaitCursor();
    const bool loaded = m_texture.CreateFromFile(path.c_str()) != 0;
    // stem drops the folder and only the last extension: "pics/sky.old.png" is named "sky.old".
    if (loaded)
        m_texture.SetName(std::filesystem::path(path).stem().string());
    else
        m_texture.Clear();
    ShowTexture();
    // A failed load counts as an edit too, because the earlier picture has been cleared from the
    // page.
    SetModified(true);
    // Ends the wait cursor before the failure message opens, so the user doesn't answer it under a
    // busy cursor.
    wait.reset();
    if (!loaded)
        ShowPictureLoadFailure(path, this);
    return loaded;
}

// Uses the preview without a check, so it needs OnInitDialog to have run.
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
        // The new style isn't stored here; CommitToObject reads it from the radio group.
        if (!IsLoading())
            SetModified(true);
        break;
    default:
        // Bound on the page, this handler receives clicks of its child controls; Skip lets other
        // handlers have those it doesn't know.
        event.Skip();
    }
}

void BackgroundSettingsPage::OnControlNotify(wxCommandEvent& event)
{
    // The well's new colour stays in the well, so a change only has to mark the page modified.
    if (event.GetId() == kColorWellId && event.GetInt() == kNotifyWellChanged)
        SetModified(true);
    else
        event.Skip();
}
