/*
 * Builds the page of picture export settings and keeps its controls in step with m_data, the
 * page's own settings. A handler writes the user's change into m_data and, where other controls
 * depend on it, runs the refresh methods, which fill, enable and show controls from m_data. The
 * page works as a wizard step on a copy of a document's settings, or alone without being given a
 * document. Changes reach a document only through OnOK, which finishing the wizard also calls.
 */
#include "picture/CPicturePage.h"

#include "controls/CCheckButton.h"
#include "controls/CDialogComboBox.h"
#include "controls/CIntegerEdit.h"
#include "controls/FieldMessage.h"
#include "picturedata/PictureLimits.h"
#include "controls/CNotifySlider.h"
#include "document/CKorvaneDoc.h"
#include "picture/PictureSettingsLists.h"
#include "resources/AppStrings.h"
#include "dialogs/WizardSheet.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gdicmn.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>

namespace {

// String ids of the lists' texts.
constexpr unsigned kOleImageText = 490;

// The label of a combo box carries the box's id plus this.
constexpr int kLabelOffset = 20000;

wxString Text(unsigned id)
{
    return wxString::FromUTF8(LoadAppString(id));
}

} // namespace

// The document must not be null, as its settings are copied at once. The copy has to come before
// BuildControls, which ends by filling the controls from m_data.
CPicturePage::CPicturePage(wxWindow* parent, CKorvaneDoc* document, WizardSheet* sheet, int wizardFlag)
    : SheetPage(parent, IDD_WIZARD, "New File")
    , m_data(*document->GetBitmapData())
    , m_document(document)
    , m_sheet(sheet)
    , m_wizardFlag(wizardFlag)
{
    BuildControls(true);
}

CPicturePage::CPicturePage(wxWindow* parent)
    : SheetPage(parent, IDD, "Picture")
{
    BuildControls(false);
}

CPicturePage::~CPicturePage()
{
    // The wrappers exist only once OnInitDialog has made them. This body runs before the wx base
    // class destroys the child controls, which belong to the page and are not deleted here.
    if (!m_controlsExist)
        return;
    delete m_exportType;
    delete m_depth;
    delete m_dither;
    delete m_palette;
    delete m_predefinedResolution;
    delete m_antiAliasing;
    delete m_customResolution;
    delete m_transparent;
    delete m_progressive;
    delete m_solidBackground;
    delete m_slider;
}

void CPicturePage::BuildControls(bool wizard)
{
    auto* settings =
        new wxStaticBoxSizer(wxVERTICAL, this, wizard ? " Picture Export Settings " : " Settings ");
    wxWindow* box = settings->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(6, 4));
    // Adds a label and a list as one grid row. The label's id is derived from the list's, so that
    // EnableChoice can find both and switch them together.
    auto addChoice = [&](const char* label, int id) {
        grid->Add(new wxStaticText(box, id + kLabelOffset, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxChoice(box, id, wxDefaultPosition, wxSize(FromDIP(230), -1)), 0, wxEXPAND);
    };
    addChoice("Export Type", IDC_EXPORT_TYPE);
    addChoice("Color Depth", IDC_COLOR_DEPTH);
    addChoice("Dither Method", IDC_DITHER);
    addChoice("Palette", IDC_PALETTE);
    addChoice("Predefined Resolution", IDC_PREDEFINED_RESOLUTION);
    grid->Add(new wxStaticText(box, wxID_ANY, "Custom Resolution"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(box, IDC_CUSTOM_RESOLUTION, "", wxDefaultPosition, wxSize(FromDIP(80), -1)));
    addChoice("Antialiasing Method", IDC_ANTIALIASING);
    settings->Add(grid, 0, wxALL, 4);

    auto* specific = new wxStaticBoxSizer(new wxStaticBox(this, IDC_SPECIFIC_OPTIONS,
                                                          wizard ? " Picture Type Specific Options "
                                                                 : " Specific Options "),
                                          wxVERTICAL);
    wxWindow* specificBox = specific->GetStaticBox();
    specific->Add(new wxCheckBox(specificBox, IDC_TRANSPARENT, "Transparent"), 0, wxALL, 3);
    specific->Add(new wxCheckBox(specificBox, IDC_PROGRESSIVE, "Progressive"), 0, wxALL, 3);
    specific->Add(new wxCheckBox(specificBox, IDC_SOLID_BACKGROUND, "Solid Background"), 0, wxALL, 3);
    auto* jpeg = new wxStaticBoxSizer(new wxStaticBox(specificBox, IDC_JPEG_GROUP, " JPEG Compression "), wxVERTICAL);
    jpeg->Add(new wxSlider(jpeg->GetStaticBox(), IDC_JPEG_SLIDER, 0, 0, 100, wxDefaultPosition,
                           wxSize(FromDIP(180), -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS),
              0, wxEXPAND | wxALL, 3);
    specific->Add(jpeg, 0, wxEXPAND | wxALL, 3);

    auto* all = new wxBoxSizer(wxHORIZONTAL);
    all->Add(settings, 0, wxEXPAND | wxALL, 6);
    all->Add(specific, 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(all);

    // Command events travel up through the parent windows, so binding on the page catches them
    // although the controls sit inside static boxes.
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnExportTypeChanged(); }, IDC_EXPORT_TYPE);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDepthChanged(); }, IDC_COLOR_DEPTH);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnDitherChanged(); }, IDC_DITHER);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPaletteChanged(); }, IDC_PALETTE);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPredefinedResolutionChanged(); }, IDC_PREDEFINED_RESOLUTION);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnAntiAliasingChanged(); }, IDC_ANTIALIASING);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnCustomResolutionChanged(); }, IDC_CUSTOM_RESOLUTION);
    // Bound without an id, so that one handler serves the three check boxes and tells them apart
    // by the event's id.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnCheckClicked(event.GetId()); });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { OnSliderScrolled(event.GetInt()); }, IDC_JPEG_SLIDER);
    // Comes last, because the wrappers are attached by control id and the first refresh needs the
    // controls in place.
    OnInitDialog();
}

void CPicturePage::OnInitDialog()
{
    m_exportType = new CDialogComboBox(this, IDC_EXPORT_TYPE, 0);
    m_depth = new CDialogComboBox(this, IDC_COLOR_DEPTH, 0);
    m_dither = new CDialogComboBox(this, IDC_DITHER, 0);
    m_palette = new CDialogComboBox(this, IDC_PALETTE, 0);
    m_predefinedResolution = new CDialogComboBox(this, IDC_PREDEFINED_RESOLUTION, 0);
    m_antiAliasing = new CDialogComboBox(this, IDC_ANTIALIASING, 0);
    m_customResolution = new CIntegerEdit(this, IDC_CUSTOM_RESOLUTION, 0);
    m_transparent = new CCheckButton(this, IDC_TRANSPARENT, 0);
    m_progressive = new CCheckButton(this, IDC_PROGRESSIVE, 0);
    m_solidBackground = new CCheckButton(this, IDC_SOLID_BACKGROUND, 0);
    m_slider = new CNotifySlider(this, IDC_JPEG_SLIDER);
    // Set once the eleven wrappers are made; the destructor deletes them only when this is true.
    m_controlsExist = true;
    if (wxSlider* slider = m_slider->GetSlider()) {
        slider->SetRange(0, 100);
        slider->SetLineSize(1);
        slider->SetPageSize(10);
        slider->SetTickFreq(10);
    }
    RefreshAll();
}

wxChoice* CPicturePage::GetChoice(int id) const
{
    // Gives null when no window has the id or it is not a list. The refresh methods and handlers
    // use the result unchecked, so the id must be one that BuildControls gave to a list.
    return dynamic_cast<wxChoice*>(FindWindow(id));
}

int CPicturePage::QualityFromSlider(int position)
{
    return picturelists::QualityFromSlider(position);
}

int CPicturePage::SliderFromQuality(int quality)
{
    return picturelists::SliderFromQuality(quality);
}

void CPicturePage::EnableChoice(int id, bool enable)
{
    // Switches the list and its label; a list whose label is not found is still switched.
    for (wxWindow* item : {FindWindow(id), FindWindow(id + kLabelOffset)})
        if (item)
            item->Enable(enable);
}

void CPicturePage::SetCheck(int id, bool enabled, bool checked)
{
    if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id))) {
        box->Enable(enabled);
        // A disabled box is shown clear while the flag in m_data stays. A progressive flag of 1
        // thus shows a tick for JPEG, none for another type, and the tick again on return to JPEG.
        box->SetValue(enabled && checked);
    }
}

void CPicturePage::RefreshAll()
{
    RefreshTypeList();
    RefreshDepthList();
    RefreshResolution(true);
    RefreshSpecificOptions();
    RefreshTransparency();
}

void CPicturePage::RefreshTypeList()
{
    wxChoice* list = GetChoice(IDC_EXPORT_TYPE);
    list->Clear();
    // This type is not in the normal list, so it appears as a single fixed line and the user
    // cannot change it.
    if (m_data.m_pictureType == CBitmapData::typeOleImage) {
        list->Append(Text(kOleImageText));
        list->SetSelection(0);
        EnableChoice(IDC_EXPORT_TYPE, false);
        return;
    }
    picturelists::FillTypes(list);
    const int type = m_data.m_pictureType;
    // The list index is the picture type itself, 0 to 8; any other number leaves nothing selected.
    list->SetSelection(type >= 0 && type < 9 ? type : wxNOT_FOUND);
    EnableChoice(IDC_EXPORT_TYPE, true);
}

void CPicturePage::RefreshDepthList()
{
    const picturelists::DepthChoices choices =
        picturelists::FillDepths(m_data, GetChoice(IDC_COLOR_DEPTH), GetChoice(IDC_DITHER), GetChoice(IDC_PALETTE));
    // Which lists apply is decided while they are filled, so they are enabled only afterwards.
    EnableChoice(IDC_DITHER, choices.dither);
    EnableChoice(IDC_PALETTE, choices.palette);
}

// With `writeEdit` false the custom resolution field is left alone, so the text is not replaced
// while the user types in it.
void CPicturePage::RefreshResolution(bool writeEdit)
{
    const bool typical = picturelists::FillResolutions(m_data, GetChoice(IDC_PREDEFINED_RESOLUTION),
                                                       GetChoice(IDC_ANTIALIASING));
    if (writeEdit) {
        // The field shows the custom number only while it is in force; with a predefined
        // resolution it is emptied. ChangeValue sends no text event, so the emptying is not taken
        // for input by OnCustomResolutionChanged.
        if (!typical)
            m_customResolution->SetValue(m_data.m_customResolution);
        else if (m_customResolution->GetEdit())
            m_customResolution->GetEdit()->ChangeValue(wxString());
    }
    EnableChoice(IDC_PREDEFINED_RESOLUTION, typical);
}

void CPicturePage::RefreshSpecificOptions()
{
    const int type = m_data.m_pictureType;
    const bool ole = type == CBitmapData::typeOleImage;
    const bool jpeg = type == CBitmapData::typeJpeg;
    for (int id : {int(IDC_SPECIFIC_OPTIONS), int(IDC_PROGRESSIVE), int(IDC_SOLID_BACKGROUND)})
        if (wxWindow* item = FindWindow(id))
            item->Show(!ole);
    SetCheck(IDC_PROGRESSIVE, jpeg, m_data.m_progressive != 0);
    // A solid background is offered only at 8 bits with a palette other than the optimized one.
    SetCheck(IDC_SOLID_BACKGROUND, m_data.m_colorDepth == 8 && m_data.m_palette != CBitmapData::paletteOptimized,
             m_data.m_solidBackground != 0);

    wxWindow* group = FindWindow(IDC_JPEG_GROUP);
    wxSlider* slider = m_slider->GetSlider();
    group->Show(!ole);
    slider->Show(!ole);
    group->Enable(jpeg);
    // For other types the slider rests at 0, but the stored quality is kept and shown again when
    // JPEG is chosen.
    slider->SetValue(jpeg ? SliderFromQuality(m_data.m_jpegQuality) : 0);
    slider->Enable(jpeg);
    // Showing or hiding controls changes the room the sizers give out, so they are run again.
    Layout();
}

void CPicturePage::RefreshTransparency()
{
    const int type = m_data.m_pictureType;
    if (wxWindow* item = FindWindow(IDC_TRANSPARENT))
        item->Show(type != CBitmapData::typeOleImage);
    SetCheck(IDC_TRANSPARENT, type == CBitmapData::typeGif, m_data.m_transparent != 0);
}

void CPicturePage::OnExportTypeChanged()
{
    const int index = GetChoice(IDC_EXPORT_TYPE)->GetSelection();
    // The fixed line of an OLE image has index 0, which would otherwise be stored as picture type
    // 0.
    if (index == wxNOT_FOUND || m_data.m_pictureType == CBitmapData::typeOleImage)
        return;
    m_data.m_pictureType = index;
    // JPEG is not left at 8-bit colour: that depth becomes 24, while 8-bit gray stays.
    if (index == CBitmapData::typeJpeg && m_data.m_colorDepth == 8 && !m_data.m_grayScale)
        m_data.m_colorDepth = 24;
    // The type affects the depths, the resolution and the options, so the whole page is refreshed.
    RefreshAll();
}

void CPicturePage::OnDepthChanged()
{
    std::int32_t depth = 0;
    std::int32_t grayScale = 0;
    // The depth is read from the line's text, not its index; a text that cannot be read leaves the
    // settings alone.
    if (!picturelists::ReadDepth(GetChoice(IDC_COLOR_DEPTH)->GetStringSelection().utf8_string(), &depth, &grayScale))
        return;
    const bool changed = depth != m_data.m_colorDepth || grayScale != m_data.m_grayScale;
    m_data.m_colorDepth = depth;
    m_data.m_grayScale = grayScale;
    if (changed)
        RefreshDepthList();
}

void CPicturePage::OnDitherChanged()
{
    const int index = GetChoice(IDC_DITHER)->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    m_data.m_dither = index;
    // This dither method fixes the palette as well. The palette list and the solid background box
    // depend on that, hence both refreshes below.
    if (index == CBitmapData::ditherKorvane)
        m_data.m_palette = CBitmapData::paletteKorvane;
    RefreshDepthList();
    RefreshSpecificOptions();
}

void CPicturePage::OnPaletteChanged()
{
    const int index = GetChoice(IDC_PALETTE)->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    m_data.m_palette = index;
    // The solid background box depends on the palette chosen.
    RefreshSpecificOptions();
}

void CPicturePage::OnPredefinedResolutionChanged()
{
    const std::string text = GetChoice(IDC_PREDEFINED_RESOLUTION)->GetStringSelection().utf8_string();
    // atoi takes the leading digits, so a line such as "300 dpi" gives 300; with nothing selected
    // the text is empty and the result is 0.
    m_data.m_predefinedResolution = std::atoi(text.c_str());
}

void CPicturePage::OnAntiAliasingChanged()
{
    const int index = GetChoice(IDC_ANTIALIASING)->GetSelection();
    if (index != wxNOT_FOUND)
        m_data.m_antiAliasing = index;
}

bool CPicturePage::OnKillActive()
{
    std::string message;
    // Returning false after the message refuses to leave the page while the custom resolution is
    // out of range.
    if (m_customResolution && !picture::IsCustomResolutionInRange(m_data.m_customResolution, &message)) {
        TellAtField(m_customResolution->GetEdit(), message);
        return false;
    }
    return true;
}

void CPicturePage::OnCustomResolutionChanged()
{
    const int value = m_customResolution->GetValue();
    // An unchanged number ends here, so a text event caused by the page writing m_data's own value
    // starts no further refresh.
    if (value == m_data.m_customResolution)
        return;
    m_data.m_customResolution = value;
    // Only the lists are brought up to date; false keeps the refresh from writing into the field
    // being edited.
    RefreshResolution(false);
}

void CPicturePage::OnCheckClicked(int id)
{
    auto* box = dynamic_cast<wxCheckBox*>(FindWindow(id));
    if (!box)
        return;
    const int checked = box->GetValue() ? 1 : 0;
    switch (id) {
    case IDC_PROGRESSIVE:
        m_data.m_progressive = checked;
        break;
    case IDC_SOLID_BACKGROUND:
        m_data.m_solidBackground = checked;
        break;
    case IDC_TRANSPARENT:
        m_data.m_transparent = checked;
        RefreshTransparency();
        break;
    default:
        break;
    }
}

void CPicturePage::OnSliderScrolled(int position)
{
    // The slider holds a position, not the quality itself; RefreshSpecificOptions converts the
    // other way when it sets the slider.
    m_data.m_jpegQuality = QualityFromSlider(position);
}

void CPicturePage::OnSetActive()
{
    // A page made without a sheet has no wizard buttons to set.
    if (m_sheet)
        m_sheet->SetWizardButtons(WizardSheet::kBack | WizardSheet::kFinish);
}

void CPicturePage::OnOK()
{
    // Without a document there is nothing to write to, and the settings stay in m_data.
    if (m_document)
        m_document->SetBitmapData(&m_data);
}

bool CPicturePage::OnWizardFinish()
{
    // Finishing the wizard stores the settings exactly as OK does, then reports success.
    OnOK();
    return true;
}
