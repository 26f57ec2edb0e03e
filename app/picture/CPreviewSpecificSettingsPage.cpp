/*
 * Shows the type-specific picture settings and writes the user's changes straight into the shared
 * working copy. CreateLayout makes the plain windows; OnInitDialog then wraps them by id, binds
 * the events and sets the flag that loading and clearing test first. LoadControls goes through
 * RefreshOptions and RefreshTransparency, which enable controls by the picture type and the
 * related settings. A check box, slider or number that does not apply is shown empty while its
 * stored setting stays, so the setting shows again once it applies.
 */
#include "picture/CPreviewSpecificSettingsPage.h"

#include "controls/CCheckButton.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CIntegerEdit.h"
#include "controls/CNotifySlider.h"
#include "picturedata/CBitmapData.h"
#include "filedialogs/CFileBitmaps.h"
#include "filedialogs/PictureLoadFailure.h"
#include "picture/PictureSettingsLists.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

wxIMPLEMENT_CLASS(CPreviewSpecificSettingsPage, CPreviewPropertyPage);

namespace {

using Page = CPreviewSpecificSettingsPage;

// OnInitDialog makes the wrappers in this order and ClearControls walks the same ids, so a new
// check box needs an entry here and a larger m_checks.
constexpr int kCheckIds[4] = {Page::kProgressiveId, Page::kSolidBackgroundId, Page::kTransparentId,
                              Page::kSelectColorIndexId};

// The options the picture file dialog is opened with: no read-only box, ask before
// overwriting.
constexpr long kBrowseOptions = 6;

} // namespace

CPreviewSpecificSettingsPage::CPreviewSpecificSettingsPage() : CPreviewPropertyPage(kTemplateId, 0) {}

CPreviewSpecificSettingsPage::~CPreviewSpecificSettingsPage()
{
    if (!ControlsExist())
        return;
    for (CCheckButton* check : m_checks)
        delete check;
    delete m_slider;
    delete m_colorIndex;
    delete m_preview;
}

void CPreviewSpecificSettingsPage::CreateLayout()
{
    const auto group = [this](int id, const char* label, wxRect r) {
        new wxStaticBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    const auto check = [this](int id, const char* label, wxRect r) {
        new wxCheckBox(this, id, label, r.GetPosition(), r.GetSize());
    };
    group(kSpecificGroupId, " Specific Options ", DialogRect(4, 2, 192, 150));
    check(kProgressiveId, "Progressive", DialogRect(10, 14, 80, 10));
    check(kSolidBackgroundId, "Solid Background", DialogRect(96, 14, 94, 10));
    group(kJpegGroupId, " JPEG Compression ", DialogRect(10, 27, 180, 30));
    const wxRect slider = DialogRect(16, 38, 168, 16);
    new wxSlider(this, kJpegSliderId, 0, 0, 100, slider.GetPosition(), slider.GetSize(),
                 wxSL_HORIZONTAL | wxSL_AUTOTICKS);

    group(kTransparencyGroupId, " Transparency ", DialogRect(10, 59, 180, 89));
    check(kTransparentId, "Transparent", DialogRect(16, 71, 70, 10));
    check(kSelectColorIndexId, "Select Color Index", DialogRect(16, 85, 80, 10));
    const wxRect index = DialogRect(100, 83, 24, 12);
    auto* edit = new wxTextCtrl(this, kColorIndexId, "", index.GetPosition(), index.GetSize());
    edit->SetMaxLength(3);
    group(kBackgroundGroupId, " Background ", DialogRect(16, 98, 168, 46));
    const wxRect preview = DialogRect(22, 108, 48, 32);
    new wxWindow(this, kPreviewId, preview.GetPosition(), preview.GetSize());
    const wxRect none = DialogRect(76, 108, 40, 14);
    new wxButton(this, kNoneId, "None", none.GetPosition(), none.GetSize());
    const wxRect browse = DialogRect(76, 126, 40, 14);
    new wxButton(this, kBrowseId, "...", browse.GetPosition(), browse.GetSize());

    SetSize(ConvertDialogToPixels(wxSize(200, 156)));
}

void CPreviewSpecificSettingsPage::OnInitDialog()
{
    for (int i = 0; i < 4; ++i)
        m_checks[i] = new CCheckButton(this, kCheckIds[i], 0);
    m_slider = new CNotifySlider(this, kJpegSliderId);
    if (wxSlider* slider = m_slider->GetSlider()) {
        slider->SetRange(0, 100);
        slider->SetLineSize(1);
        slider->SetPageSize(10);
        slider->SetTickFreq(10);
    }
    m_colorIndex = new CIntegerEdit(this, kColorIndexId, 0);
    m_preview = new CImagePreviewButton(this, kPreviewId);
    // Bound without an id, since check box events travel up to the page; OnCheckClicked sorts them
    // by id.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnCheckClicked(event.GetId()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNone(); }, kNoneId);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kBrowseId);
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { OnSliderScrolled(event.GetInt()); }, kJpegSliderId);
    // Set last: until then LoadControls and ClearControls return early, as they use the wrappers
    // without a null test.
    m_pageFlags |= kControlsExist;
}

void CPreviewSpecificSettingsPage::Changed()
{
    if (!IsLoading())
        SetModified(true);
}

// A disabled box is drawn unchecked whatever is stored. With m_progressive 1 and a GIF type,
// Progressive is disabled and clear, but the working copy keeps the 1 and the box is checked again
// when the page is loaded with the JPEG type.
void CPreviewSpecificSettingsPage::SetCheck(int id, bool enabled, bool checked)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id))) {
        box->Enable(enabled);
        box->SetValue(enabled && checked);
    }
}

// ---- Loading ----

int CPreviewSpecificSettingsPage::LoadControls()
{
    if (!ControlsExist() || !IsSettingsAttached())
        return 1;
    m_pageFlags |= kLoading;
    // The controls are enabled first because ClearControls may have disabled them; the two
    // refreshes then disable what the current settings rule out.
    EnableControls(true);
    RefreshOptions();
    RefreshTransparency();
    m_pageFlags &= ~kLoading;
    return 1;
}

// Empties the controls without touching the working copy. The boxes are cleared while enabled, and
// EnableControls then disables the controls, which the next successful LoadControls undoes.
int CPreviewSpecificSettingsPage::ClearControls()
{
    if (!ControlsExist())
        return 1;
    m_pageFlags |= kLoading;
    for (int id : kCheckIds)
        SetCheck(id, true, false);
    if (wxTextCtrl* edit = m_colorIndex->GetEdit())
        edit->ChangeValue(wxString());
    if (wxSlider* slider = m_slider->GetSlider())
        slider->SetValue(0);
    m_preview->SetImageData(nullptr);
    EnableControls(false);
    SetModified(false);
    m_pageFlags &= ~kLoading;
    return 1;
}

int CPreviewSpecificSettingsPage::EnableControls(bool enable)
{
    for (int id : {int(kSpecificGroupId), int(kJpegGroupId), int(kTransparencyGroupId), int(kBackgroundGroupId),
                   int(kNoneId), int(kBrowseId), int(kPreviewId), int(kProgressiveId), int(kSolidBackgroundId),
                   int(kTransparentId), int(kSelectColorIndexId), int(kJpegSliderId), int(kColorIndexId)})
        if (wxWindow* item = FindWindow(id))
            item->Enable(enable);
    return 1;
}

void CPreviewSpecificSettingsPage::RefreshOptions()
{
    const CBitmapData& data = WorkingCopy();
    const int type = data.m_pictureType;
    const bool ole = type == CBitmapData::typeOleImage;
    const bool jpeg = type == CBitmapData::typeJpeg;
    for (int id : {int(kSpecificGroupId), int(kProgressiveId), int(kSolidBackgroundId), int(kJpegGroupId),
                   int(kJpegSliderId)})
        if (wxWindow* item = FindWindow(id))
            item->Show(!ole);
    SetCheck(kProgressiveId, jpeg, data.m_progressive != 0);
    // Solid Background needs 8-bit colour with a palette other than the optimized one. At depth
    // 24, or at depth 8 with the optimized palette, the box is disabled and clear.
    SetCheck(kSolidBackgroundId, data.m_colorDepth == 8 && data.m_palette != CBitmapData::paletteOptimized,
             data.m_solidBackground != 0);
    FindWindow(kJpegGroupId)->Enable(jpeg);
    wxSlider* slider = m_slider->GetSlider();
    // Other types show the slider at 0, while m_jpegQuality keeps its value for a return to JPEG.
    slider->SetValue(jpeg ? picturelists::SliderFromQuality(data.m_jpegQuality) : 0);
    slider->Enable(jpeg);
}

// Passing false blanks the preview but leaves the stored path, so turning transparency on again
// brings the picture back. The windows are used without a null test, so CreateLayout must have
// made them.
void CPreviewSpecificSettingsPage::ShowBackgroundPicture(bool show)
{
    const CBitmapData& data = WorkingCopy();
    for (int id : {int(kNoneId), int(kBrowseId), int(kBackgroundGroupId), int(kPreviewId)})
        FindWindow(id)->Enable(show);
    if (show && !data.m_backgroundPicture.empty())
        m_preview->SetImageFile(data.m_backgroundPicture.c_str());
    else
        m_preview->SetImageData(nullptr);
}

// Each level depends on the one above it: GIF enables Transparent, Transparent enables Select
// Color Index and the background controls, and Select Color Index enables the number. For a GIF
// with m_transparent 1 and m_selectColorIndex 0, both boxes and the background controls are
// usable, but the number field is disabled and blank.
void CPreviewSpecificSettingsPage::RefreshTransparency()
{
    const CBitmapData& data = WorkingCopy();
    const int type = data.m_pictureType;
    const bool ole = type == CBitmapData::typeOleImage;
    for (int id : {int(kTransparencyGroupId), int(kTransparentId), int(kSelectColorIndexId), int(kColorIndexId)})
        FindWindow(id)->Show(!ole);
    wxTextCtrl* edit = m_colorIndex->GetEdit();
    if (ole)
        return;
    const bool gif = type == CBitmapData::typeGif;
    const bool transparent = gif && data.m_transparent != 0;
    FindWindow(kTransparencyGroupId)->Enable(gif);
    SetCheck(kTransparentId, gif, data.m_transparent != 0);
    SetCheck(kSelectColorIndexId, transparent, data.m_selectColorIndex != 0);
    const bool showIndex = transparent && data.m_selectColorIndex != 0;
    edit->Enable(showIndex);
    if (showIndex)
        m_colorIndex->SetValue(data.m_colorIndex);
    else
        edit->ChangeValue(wxString());
    ShowBackgroundPicture(transparent);
}

// ---- Notifications ----

void CPreviewSpecificSettingsPage::OnCheckClicked(int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
    if (IsLoading() || !box)
        return;
    CBitmapData& data = WorkingCopy();
    const int checked = box->GetValue() ? 1 : 0;
    switch (id) {
    case kProgressiveId:
        data.m_progressive = checked;
        break;
    case kSolidBackgroundId:
        data.m_solidBackground = checked;
        break;
    case kTransparentId:
        data.m_transparent = checked;
        // Unticking Transparent also clears the Select Color Index box, but m_selectColorIndex
        // stays and shows again when Transparent is ticked. SetCheck changes the boxes from code,
        // which sends no check box event, so this does not re-enter OnCheckClicked.
        RefreshTransparency();
        break;
    case kSelectColorIndexId:
        data.m_selectColorIndex = checked;
        RefreshTransparency();
        break;
    default:
        return;
    }
    Changed();
}

void CPreviewSpecificSettingsPage::OnNone()
{
    WorkingCopy().m_backgroundPicture.clear();
    m_preview->SetImageData(nullptr);
    Changed();
}

void CPreviewSpecificSettingsPage::OnBrowse()
{
    CFileBitmaps dialog(true, "", "", kBrowseOptions, "", this);
    // The dialog starts from the current picture; cancelling it leaves the settings and the
    // modified flag as they were.
    dialog.SetInitialPath(WorkingCopy().m_backgroundPicture);
    if (dialog.ShowModal() == wxID_OK)
        ChooseBackgroundPicture(dialog.GetFilePath());
}

void CPreviewSpecificSettingsPage::ChooseBackgroundPicture(const std::string& path)
{
    CBitmapData& data = WorkingCopy();
    if (path == data.m_backgroundPicture)
        return;
    // A picture that cannot be shown (damaged, or larger than a backdrop or texture may
    // be) is refused with the reason; the background picture chosen before stays.
    if (!m_preview->SetImageFile(path.c_str())) {
        ShowPictureLoadFailure(path, this);
        if (!data.m_backgroundPicture.empty())
            m_preview->SetImageFile(data.m_backgroundPicture.c_str());
        return;
    }
    // Stored only after the preview has loaded the file, so a refused path does not reach the
    // working copy.
    data.m_backgroundPicture = path;
    Changed();
}

void CPreviewSpecificSettingsPage::OnSliderScrolled(int position)
{
    // A position set while the page is being filled is not the user's: the 0 shown for other types
    // must not replace the stored quality.
    if (IsLoading())
        return;
    // Pairs with SliderFromQuality in RefreshOptions; the two conversions have to agree, or the
    // slider would move on the next load.
    WorkingCopy().m_jpegQuality = picturelists::QualityFromSlider(position);
    Changed();
}
