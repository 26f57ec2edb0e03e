/*
 * Shows a picture's file type, colour and resolution settings and writes the user's choices into
 * the page's working copy. Loading fills the controls from that copy under a loading flag, which
 * makes the notification handlers return at once. Otherwise a handler compares the choice with the
 * stored value, stores a new one, refreshes the controls that depend on it and marks the page
 * modified. List positions serve as the stored values, except for depth and typical resolution,
 * which are read from the entry's text.
 */
#include "picture/CPreviewGeneralSettingsPage.h"

#include "controls/CDialogComboBox.h"
#include "controls/CIntegerEdit.h"
#include "controls/FieldMessage.h"
#include "picturedata/PictureLimits.h"
#include "picturedata/CBitmapData.h"
#include "picture/PictureSettingsLists.h"
#include "resources/AppStrings.h"

#include <wx/choice.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

wxIMPLEMENT_CLASS(CPreviewGeneralSettingsPage, CPreviewPropertyPage);

namespace {

using Page = CPreviewGeneralSettingsPage;

// The six lists, in the order the page keeps them.
constexpr int kListIds[6] = {Page::kTypeId,      Page::kDepthId,   Page::kDitherId,
                             Page::kPaletteId,   Page::kTypicalId, Page::kAntiAliasId};

// The text of the single entry shown for an OLE picture.
constexpr unsigned kOleImageText = 490;

} // namespace

CPreviewGeneralSettingsPage::CPreviewGeneralSettingsPage() : CPreviewPropertyPage(kTemplateId, 0) {}

// The wrappers are made with new in OnInitDialog and belong to the page; if the controls were
// never set up there is nothing to delete.
CPreviewGeneralSettingsPage::~CPreviewGeneralSettingsPage()
{
    if (!ControlsExist())
        return;
    for (CDialogComboBox* list : m_lists)
        delete list;
    delete m_custom;
}

void CPreviewGeneralSettingsPage::CreateLayout()
{
    const auto group = [this](int id, const char* label, wxRect r) {
        new wxStaticBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    const auto label = [this](int id, const char* text, wxRect r) {
        new wxStaticText(this, id, text, r.GetPosition(), r.GetSize());
    };
    // The rectangle's height is not used: -1 lets the list take its natural height.
    const auto list = [this](int id, wxRect r) { new wxChoice(this, id, r.GetPosition(), wxSize(r.width, -1)); };

    group(kTypeGroupId, " File Type", DialogRect(4, 2, 192, 28));
    list(kTypeId, DialogRect(10, 13, 180, 12));

    group(kColorGroupId, " Color ", DialogRect(4, 32, 192, 58));
    label(kDepthLabelId, "Depth", DialogRect(10, 45, 44, 10));
    list(kDepthId, DialogRect(56, 43, 134, 12));
    label(kDitherLabelId, "Dithering", DialogRect(10, 59, 44, 10));
    list(kDitherId, DialogRect(56, 57, 134, 12));
    label(kPaletteLabelId, "Palette", DialogRect(10, 73, 44, 10));
    list(kPaletteId, DialogRect(56, 71, 134, 12));

    group(kResolutionGroupId, " Resolution ", DialogRect(4, 92, 192, 58));
    label(kTypicalLabelId, "Typical", DialogRect(10, 105, 44, 10));
    list(kTypicalId, DialogRect(56, 103, 134, 12));
    label(kCustomLabelId, "Custom", DialogRect(10, 119, 44, 10));
    const wxRect edit = DialogRect(56, 117, 40, 12);
    new wxTextCtrl(this, kCustomId, "", edit.GetPosition(), edit.GetSize());
    label(kAntiAliasLabelId, "Antialias", DialogRect(10, 133, 44, 10));
    list(kAntiAliasId, DialogRect(56, 131, 134, 12));

    SetSize(ConvertDialogToPixels(wxSize(200, 154)));
}

void CPreviewGeneralSettingsPage::OnInitDialog()
{
    for (int i = 0; i < 6; ++i)
        m_lists[i] = new CDialogComboBox(this, kListIds[i], 0);
    m_custom = new CIntegerEdit(this, kCustomId, 0);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypeChanged(); }, kTypeId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDepthChanged(); }, kDepthId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDitherChanged(); }, kDitherId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPaletteChanged(); }, kPaletteId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnTypicalChanged(); }, kTypicalId);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnAntiAliasChanged(); }, kAntiAliasId);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCustomChanged(); }, kCustomId);
    m_pageFlags |= kControlsExist;
}

wxChoice* CPreviewGeneralSettingsPage::GetChoice(int id) const
{
    return dynamic_cast<wxChoice*>(FindWindow(id));
}

// Relies on a list's label having the id just below the list's own; an id that breaks this pattern
// would enable or disable the wrong window.
void CPreviewGeneralSettingsPage::EnableChoice(int id, bool enable)
{
    for (wxWindow* item : {FindWindow(id), FindWindow(id - 1)})
        if (item)
            item->Enable(enable);
}

// Filling the controls is not an edit, so nothing is marked while loading.
void CPreviewGeneralSettingsPage::Changed()
{
    if (!IsLoading())
        SetModified(true);
}

// ---- Loading ----

int CPreviewGeneralSettingsPage::LoadControls()
{
    if (!ControlsExist() || !IsSettingsAttached())
        return 1;
    m_pageFlags |= kLoading;
    // Has to come before the refreshes. It enables everything, and they then disable what does not
    // apply, such as the type list of an OLE picture; the other way round their work would be
    // undone.
    EnableControls(true);
    RefreshTypeList();
    RefreshDepthList();
    RefreshResolution(true);
    m_pageFlags &= ~kLoading;
    return 1;
}

int CPreviewGeneralSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    for (int id : kListIds)
        GetChoice(id)->SetSelection(wxNOT_FOUND);
    if (wxTextCtrl* edit = m_custom->GetEdit())
        edit->ChangeValue(wxString());
    EnableControls(false);
    // Called directly because Changed() can only set the mark, and does nothing while loading.
    SetModified(false);
    m_pageFlags &= ~kLoading;
    return 1;
}

int CPreviewGeneralSettingsPage::EnableControls(bool enable)
{
    for (int id : {int(kDepthLabelId), int(kDitherLabelId), int(kPaletteLabelId), int(kAntiAliasLabelId),
                   int(kTypicalLabelId), int(kCustomLabelId), int(kTypeGroupId), int(kColorGroupId),
                   int(kResolutionGroupId), int(kCustomId)})
        if (wxWindow* item = FindWindow(id))
            item->Enable(enable);
    for (int id : kListIds)
        GetChoice(id)->Enable(enable);
    return 1;
}

void CPreviewGeneralSettingsPage::RefreshTypeList()
{
    CBitmapData& data = WorkingCopy();
    wxChoice* list = GetChoice(kTypeId);
    // An OLE picture keeps its type: the list holds one fixed entry and is disabled, and the
    // frame-file setting below is left as it was.
    if (data.m_pictureType == CBitmapData::typeOleImage) {
        list->Clear();
        list->Append(wxString::FromUTF8(LoadAppString(kOleImageText)));
        list->SetSelection(0);
        list->Disable();
        return;
    }
    // Only AVI and GIF put an animation into one file; every other type writes a file
    // per frame.
    const int type = data.m_pictureType;
    data.m_individualFrameFiles = type == CBitmapData::typeAvi || type == CBitmapData::typeGif ? 0 : 1;
    picturelists::FillTypes(list);
    // The position in the list is the type number, so 0 to 8 select an entry and a value outside
    // that range shows no selection.
    list->SetSelection(type >= 0 && type < 9 ? type : wxNOT_FOUND);
    list->Enable();
}

void CPreviewGeneralSettingsPage::RefreshDepthList()
{
    const picturelists::DepthChoices choices =
        picturelists::FillDepths(WorkingCopy(), GetChoice(kDepthId), GetChoice(kDitherId), GetChoice(kPaletteId));
    // FillDepths also reports whether dithering and palette can be chosen for the current
    // settings; each list is enabled or disabled together with its label.
    EnableChoice(kDitherId, choices.dither);
    EnableChoice(kPaletteId, choices.palette);
}

// FillResolutions tells whether the typical list applies. If it does, the custom field is blanked;
// if not, the field shows the custom value and the typical list is disabled. With writeEdit false
// the field is left alone, which OnCustomChanged needs so that text is not rewritten while the
// user types.
void CPreviewGeneralSettingsPage::RefreshResolution(bool writeEdit)
{
    const CBitmapData& data = WorkingCopy();
    const bool typical = picturelists::FillResolutions(data, GetChoice(kTypicalId), GetChoice(kAntiAliasId));
    if (writeEdit) {
        if (!typical)
            m_custom->SetValue(data.m_customResolution);
        else if (wxTextCtrl* edit = m_custom->GetEdit())
            edit->ChangeValue(wxString());
    }
    EnableChoice(kTypicalId, typical);
}

// ---- Notifications ----

void CPreviewGeneralSettingsPage::OnTypeChanged()
{
    CBitmapData& data = WorkingCopy();
    const int index = GetChoice(kTypeId)->GetSelection();
    if (IsLoading() || index == wxNOT_FOUND || data.m_pictureType == CBitmapData::typeOleImage ||
        index == data.m_pictureType)
        return;
    data.m_pictureType = index;
    // JPEG has no 8-bit palette colour, so such a picture moves to 24 bits; 8-bit grey stays, as
    // JPEG can hold it. The correction comes before the refreshes, since they fill the lists from
    // the working copy.
    if (index == CBitmapData::typeJpeg && data.m_colorDepth == 8 && !data.m_grayScale)
        data.m_colorDepth = 24;
    RefreshTypeList();
    RefreshDepthList();
    RefreshResolution(true);
    Changed();
}

void CPreviewGeneralSettingsPage::OnDepthChanged()
{
    CBitmapData& data = WorkingCopy();
    std::int32_t depth = 0;
    std::int32_t grayScale = 0;
    // The text gives both the depth and the grey flag, and both are compared below: 8-bit colour
    // and 8-bit grey share the depth and differ only in the flag. Text that cannot be read changes
    // nothing.
    if (IsLoading() || !picturelists::ReadDepth(GetChoice(kDepthId)->GetStringSelection().utf8_string(), &depth,
                                                &grayScale))
        return;
    if (depth == data.m_colorDepth && grayScale == data.m_grayScale)
        return;
    data.m_colorDepth = depth;
    data.m_grayScale = grayScale;
    RefreshDepthList();
    Changed();
}

void CPreviewGeneralSettingsPage::OnDitherChanged()
{
    CBitmapData& data = WorkingCopy();
    const int index = GetChoice(kDitherId)->GetSelection();
    if (IsLoading() || index == wxNOT_FOUND || index == data.m_dither)
        return;
    data.m_dither = index;
    // This dithering brings its own palette along, and the refresh below shows it. Going back to
    // another dithering does not restore the earlier palette.
    if (index == CBitmapData::ditherKorvane)
        data.m_palette = CBitmapData::paletteKorvane;
    RefreshDepthList();
    Changed();
}

void CPreviewGeneralSettingsPage::OnPaletteChanged()
{
    CBitmapData& data = WorkingCopy();
    const int index = GetChoice(kPaletteId)->GetSelection();
    if (IsLoading() || index == wxNOT_FOUND || index == data.m_palette)
        return;
    data.m_palette = index;
    Changed();
}

void CPreviewGeneralSettingsPage::OnTypicalChanged()
{
    CBitmapData& data = WorkingCopy();
    wxChoice* list = GetChoice(kTypicalId);
    if (IsLoading() || list->GetSelection() == wxNOT_FOUND)
        return;
    // Takes the number the text starts with, so an entry such as "300 dpi" would give 300; the
    // entry's position plays no part.
    const int resolution = std::atoi(list->GetStringSelection().utf8_string().c_str());
    if (resolution == data.m_predefinedResolution)
        return;
    data.m_predefinedResolution = resolution;
    Changed();
}

void CPreviewGeneralSettingsPage::OnAntiAliasChanged()
{
    CBitmapData& data = WorkingCopy();
    const int index = GetChoice(kAntiAliasId)->GetSelection();
    if (IsLoading() || index == wxNOT_FOUND || index == data.m_antiAliasing)
        return;
    data.m_antiAliasing = index;
    Changed();
}

bool CPreviewGeneralSettingsPage::OnKillActive()
{
    std::string message;
    // The stored value is tested, not the field, as OnCustomChanged has already copied what was
    // typed. Returning false before the base class is called keeps the page active. Without
    // controls m_custom is null and the test is passed over.
    if (m_custom && !picture::IsCustomResolutionInRange(WorkingCopy().m_customResolution, &message)) {
        TellAtField(m_custom->GetEdit(), message);
        return false;
    }
    return CPreviewPropertyPage::OnKillActive();
}

void CPreviewGeneralSettingsPage::OnCustomChanged()
{
    CBitmapData& data = WorkingCopy();
    if (IsLoading() || !m_custom)
        return;
    const int value = m_custom->GetValue();
    if (value == data.m_customResolution)
        return;
    // Stored without a range check, because typing 150 passes through 1 and 15; OnKillActive
    // checks the final value. The refresh follows the store, since a new custom value can change
    // whether the typical list applies.
    data.m_customResolution = value;
    RefreshResolution(false);
    Changed();
}
