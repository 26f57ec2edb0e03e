/*
 * Edits a material through m_working, a copy, and m_parameters, a separate copy of its texture
 * settings. Control handlers change one of the two and call RegeneratePreview, which puts
 * m_parameters into m_working and renders it. OnOk runs its checks first and only then assigns
 * m_working to the caller's material. CreateLayout has to come before OnInitDialog, which wraps
 * the controls by id, loads the copy, fills the controls and binds the handlers last.
 */
#include "library/CEditMaterialDlg.h"

#include "dialogs/DialogHelp.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CEditColorDlg.h"
#include "controls/CCheckButton.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/CImagePreviewButton.h"
#include "controls/CRadioGroupButton.h"
#include "controls/CTextEdit.h"
#include "controls/FieldMessage.h"
#include "material/CMaterialCategoryList.h"
#include "filedialogs/CFileBitmaps.h"
#include "program/DialogIds.h"
#include "filedialogs/PictureLoadFailure.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr unsigned kNameEmpty = 3020;
constexpr unsigned kNameNotUnique = 3021;
constexpr unsigned kDisplayNameEmpty = 3026;
constexpr int kSpinMaximum = 1000;
// The largest repeat rate: the spin counts tenths.
constexpr double kLargestRepeatRate = kSpinMaximum / 10.0;
const wxSize kPreviewSize(104, 104);

// A radio group in a labelled box: the first button starts the group.
wxStaticBoxSizer* RadioBox(wxWindow* parent, const char* label, std::initializer_list<std::pair<int, const char*>> buttons)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, label);
    bool first = true;
    for (const auto& [id, caption] : buttons) {
        // wxRB_GROUP on the first button opens a new group, and the buttons after it without the
        // flag join it. Without it, Method, Style and Quality could end up excluding each other's
        // choices.
        box->Add(new wxRadioButton(box->GetStaticBox(), id, caption, wxDefaultPosition, wxDefaultSize,
                                   first ? wxRB_GROUP : 0),
                 0, wxALL, 2);
        first = false;
    }
    return box;
}

} // namespace

CEditMaterialDlg::CEditMaterialDlg(CMaterial* material, int, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Edit Material"), m_material(material), m_working(*material)
{
    CreateLayout();
    OnInitDialog();
}

CEditMaterialDlg::~CEditMaterialDlg()
{
    // Each array has one slot more than its group has buttons, and that slot stays null from the
    // member initialiser. It ends this loop: m_quality has four slots for three buttons. A button
    // added to a group needs a larger array as well.
    for (CRadioGroupButton** group : {m_method, m_style, m_quality})
        for (int i = 0; group[i]; ++i)
            delete group[i];
}

void CEditMaterialDlg::CreateLayout()
{
    auto* names = new wxFlexGridSizer(2, 4, 6);
    names->AddGrowableCol(1);
    names->Add(new wxStaticText(this, wxID_ANY, "Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, kNameId, "", wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);
    names->Add(new wxStaticText(this, wxID_ANY, "Display Name"), 0, wxALIGN_CENTER_VERTICAL);
    names->Add(new wxTextCtrl(this, kDisplayNameId, "", wxDefaultPosition, wxSize(220, -1)), 1, wxEXPAND);

    auto* color = new wxStaticBoxSizer(wxVERTICAL, this, " Color ");
    // The swatch takes the placeholder's place once the dialog is initialised.
    color->Add(new wxWindow(color->GetStaticBox(), kColorPlaceholderId, wxDefaultPosition, wxSize(72, 72)), 0,
               wxALIGN_CENTER | wxALL, 4);
    color->Add(new wxButton(color->GetStaticBox(), kChangeColorId, "Change..."), 0, wxALIGN_CENTER | wxALL, 4);

    auto* texture = new wxStaticBoxSizer(wxVERTICAL, this, " Texture ");
    auto* textureTop = new wxBoxSizer(wxHORIZONTAL);
    // A plain window that only reserves the space; OnInitDialog attaches a CImagePreviewButton to
    // it by id. The Preview box below is made the same way.
    textureTop->Add(new wxWindow(texture->GetStaticBox(), kTextureId, wxDefaultPosition, kPreviewSize), 0, wxALL, 4);
    auto* textureButtons = new wxBoxSizer(wxVERTICAL);
    textureButtons->Add(new wxButton(texture->GetStaticBox(), kSelectTextureId, "Select Texture..."), 0,
                        wxEXPAND | wxBOTTOM, 4);
    textureButtons->Add(new wxButton(texture->GetStaticBox(), kRemoveTextureId, "Remove Texture"), 0, wxEXPAND);
    textureTop->Add(textureButtons, 0, wxALL, 4);
    texture->Add(textureTop);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* box = texture->GetStaticBox();
    groups->Add(RadioBox(box, " Method ", {{kReplaceId, "Replace"}, {kCombineId, "Combine"}}), 0, wxALL, 2);
    groups->Add(RadioBox(box, " Style ", {{kSolidId, "Solid"}, {kWrapId, "Wrap"}}), 0, wxALL, 2);
    groups->Add(RadioBox(box, " Quality ", {{kLowId, "Low"}, {kMediumId, "Medium"}, {kHighId, "High"}}), 0, wxALL,
                2);
    texture->Add(groups);
    auto* repeat = new wxStaticBoxSizer(wxHORIZONTAL, box, " Repeat Rate ");
    repeat->Add(new wxTextCtrl(repeat->GetStaticBox(), kRepeatRateId, "", wxDefaultPosition, wxSize(70, -1)), 0,
                wxALIGN_CENTER_VERTICAL | wxALL, 2);
    repeat->Add(new wxSpinButton(repeat->GetStaticBox(), kRepeatSpinId, wxDefaultPosition, wxDefaultSize,
                                 wxSP_VERTICAL),
                0, wxALIGN_CENTER_VERTICAL);
    auto* repeatRow = new wxBoxSizer(wxHORIZONTAL);
    repeatRow->Add(repeat, 0, wxALL, 2);
    repeatRow->Add(new wxCheckBox(box, kScaleWithTextId, "Scale With Text"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
    texture->Add(repeatRow);

    auto* preview = new wxStaticBoxSizer(wxVERTICAL, this, " Preview ");
    preview->Add(new wxWindow(preview->GetStaticBox(), kPreviewId, wxDefaultPosition, kPreviewSize), 0, wxALL, 4);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(color, 0, wxEXPAND | wxBOTTOM, 6);
    left->Add(preview, 0, wxEXPAND);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    middle->Add(left, 0, wxRIGHT, 8);
    middle->Add(texture, 1, wxEXPAND);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(names, 0, wxEXPAND | wxALL, 8);
    all->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    all->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(all);
    Centre();
}

void CEditMaterialDlg::OnInitDialog()
{
    m_name = std::make_unique<CTextEdit>(this, kNameId, 0);
    m_displayName = std::make_unique<CTextEdit>(this, kDisplayNameId, 0);
    m_texturePreview = std::make_unique<CImagePreviewButton>(this, kTextureId);
    m_preview = std::make_unique<CImagePreviewButton>(this, kPreviewId);
    const int methods[] = {kReplaceId, kCombineId}, styles[] = {kSolidId, kWrapId},
              qualities[] = {kLowId, kMediumId, kHighId};
    for (int i = 0; i < 2; ++i) {
        // Each button is handed the array of its whole group, which is why later code asks only
        // element 0 for the checked index or sets it there.
        m_method[i] = new CRadioGroupButton(this, methods[i], 0, m_method);
        m_style[i] = new CRadioGroupButton(this, styles[i], 0, m_style);
    }
    for (int i = 0; i < 3; ++i)
        m_quality[i] = new CRadioGroupButton(this, qualities[i], 0, m_quality);
    m_repeatRate = std::make_unique<CFloatEdit>(this, kRepeatRateId, 0);
    m_spin = std::make_unique<CDragSpinButton>(this, kRepeatSpinId);
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetRange(0, kSpinMaximum);
    m_scaleWithText = std::make_unique<CCheckButton>(this, kScaleWithTextId, 0);

    wxWindow* placeholder = FindWindow(kColorPlaceholderId);
    m_swatch = new CColorSwatchWnd;
    // GetRect is relative to the placeholder's parent, so the swatch is created in that same
    // parent to land on the same spot.
    m_swatch->Create("material color", wxTAB_TRAVERSAL, placeholder->GetRect(), placeholder->GetParent(), kColorId);
    // Turns off editing by double click and colour drops, so that in this dialog the colour
    // changes through the Change button, whose handler also updates m_working and the preview.
    m_swatch->m_flags &= ~unsigned(CColorSwatchWnd::editOnDoubleClick | CColorSwatchWnd::acceptsDrops);
    m_swatch->MoveAfterInTabOrder(placeholder);
    // The swatch takes the placeholder's place in the layout too, so that it moves with
    // the controls around it when the dialog is laid out again (at its shown size, or
    // with a larger font) instead of staying over the Change button.
    m_swatch->SetMinSize(placeholder->GetSize());
    // The last argument makes the search recursive: the placeholder sits in the Color box's sizer,
    // several levels below the dialog's own.
    GetSizer()->Replace(placeholder, m_swatch, true);
    // Replace only takes the window out of the sizer and does not destroy it, so it has to be
    // hidden or it would still be a visible child.
    placeholder->Hide();
    Layout();

    // Loading comes before the texture settings are copied and the controls are filled, since both
    // read from the working material.
    m_working.EnsureLoaded();
    m_parameters = *m_working.GetGLTextureParameters();
    FillControls();

    // Bound after FillControls, so none of these handlers can start a render while the controls
    // are being filled.
    Bind(wxEVT_BUTTON, &CEditMaterialDlg::OnOk, this, kIdOk);
    Bind(wxEVT_BUTTON, &CEditMaterialDlg::OnChangeColor, this, kChangeColorId);
    Bind(wxEVT_BUTTON, &CEditMaterialDlg::OnSelectTexture, this, kSelectTextureId);
    Bind(wxEVT_BUTTON, &CEditMaterialDlg::OnRemoveTexture, this, kRemoveTextureId);
    // Binds a range of ids, so the ids of a group have to stay consecutive: kLowId 131 to kHighId
    // 133 takes in kMediumId 132. A new button with an id outside its range would not reach the
    // handler.
    Bind(wxEVT_RADIOBUTTON, &CEditMaterialDlg::OnMethod, this, kReplaceId, kCombineId);
    Bind(wxEVT_RADIOBUTTON, &CEditMaterialDlg::OnStyle, this, kSolidId, kWrapId);
    Bind(wxEVT_RADIOBUTTON, &CEditMaterialDlg::OnQuality, this, kLowId, kHighId);
    Bind(wxEVT_CHECKBOX, &CEditMaterialDlg::OnScaleWithText, this, kScaleWithTextId);
    // Focus events are not command events and do not travel up to the parent, so this handler is
    // bound on the field itself.
    FindWindow(kRepeatRateId)->Bind(wxEVT_KILL_FOCUS, &CEditMaterialDlg::OnRepeatRateKillFocus, this);
    Bind(wxEVT_SPIN, &CEditMaterialDlg::OnSpin, this, kRepeatSpinId);
    Bind(wxEVT_SPIN_UP, &CEditMaterialDlg::OnSpin, this, kRepeatSpinId);
    Bind(wxEVT_SPIN_DOWN, &CEditMaterialDlg::OnSpin, this, kRepeatSpinId);
    BindDialogHelp(this, [](int id) { return DialogHelpContext(kTemplateId, id); });
}

void CEditMaterialDlg::FillControls()
{
    // The wrappers exist only once OnInitDialog has made them; a call before that does nothing.
    if (!m_name)
        return;
    m_name->GetEdit()->ChangeValue(wxString::FromUTF8(m_working.GetName()));
    m_displayName->GetEdit()->ChangeValue(wxString::FromUTF8(m_working.GetDisplayName()));
    CNamedColor color;
    // Assigns only the CGLColor part of the named colour; the rest keeps its default values.
    static_cast<CGLColor&>(color) = m_working.GetGLColor();
    m_swatch->SetMaterialColor(color);
    ShowTexture();
    // The stored value is used directly as the button's position in its array, so the order of the
    // ids in OnInitDialog has to match the values: a quality of 2 checks the third button, High.
    m_method[0]->SetCheckedIndex(int(m_parameters.GetApplicationMethod()));
    m_style[0]->SetCheckedIndex(int(m_parameters.GetApplicationStyle()));
    m_quality[0]->SetCheckedIndex(int(m_parameters.GetQuality()));
    m_repeatRate->SetValue(float(m_parameters.GetRepeatRate()), 2);
    // The spin holds whole tenths, cut off and not rounded: a rate of 2.57 gives 25.7 and so
    // position 25. The clamp keeps a stored rate of 150 at position 1000 instead of 1500.
    if (wxSpinButton* spin = m_spin->GetSpin())
        spin->SetValue(int(std::clamp(std::trunc(m_parameters.GetRepeatRate() * 10.0), 0.0, double(kSpinMaximum))));
    m_scaleWithText->GetButton()->SetValue(m_parameters.ShouldScaleWithObject() != 0);
    m_preview->SetImage(m_working.GetPreviewImage());
}

void CEditMaterialDlg::ShowTexture()
{
    CGLTexture* texture = m_working.GetGLTexture();
    // Without a texture the button is given a null image.
    m_texturePreview->SetImageData(texture ? texture->GetImage() : nullptr);
}

void CEditMaterialDlg::RegeneratePreview()
{
    wxBusyCursor wait;
    // GeneratePreview works on m_working, so the edited settings have to be put into it first;
    // otherwise the picture would show the previous ones.
    m_working.SetGLTextureParameters(m_parameters);
    m_working.GeneratePreview();
    CImage* image = m_working.GetPreviewImage();
    if (!m_preview->SetImage(image))
        m_preview->SetDIB(nullptr, nullptr);
}

void CEditMaterialDlg::OnMethod(wxCommandEvent&)
{
    // A negative index, with no button checked, would turn into a huge unsigned number, 4294967295
    // for -1; max makes it 0, the first button. OnStyle and OnQuality do the same.
    m_parameters.SetApplicationMethod(std::uint32_t(std::max(0, m_method[0]->GetCheckedIndex())));
    RegeneratePreview();
}

void CEditMaterialDlg::OnStyle(wxCommandEvent&)
{
    m_parameters.SetApplicationStyle(std::uint32_t(std::max(0, m_style[0]->GetCheckedIndex())));
    RegeneratePreview();
}

void CEditMaterialDlg::OnQuality(wxCommandEvent&)
{
    m_parameters.SetQuality(std::uint32_t(std::max(0, m_quality[0]->GetCheckedIndex())));
    RegeneratePreview();
}

void CEditMaterialDlg::OnScaleWithText(wxCommandEvent&)
{
    if (m_scaleWithText->GetButton()->GetValue())
        m_parameters.SetScaleWithObject();
    else
        m_parameters.ClearScaleWithObject();
    RegeneratePreview();
}

void CEditMaterialDlg::ShowSpinPosition(int position)
{
    // Turns tenths back into a rate: position 25 shows as 2.5. Only the field changes here;
    // m_parameters and the preview follow when TakeRepeatRate runs, which spares a render for each
    // step of the spin.
    m_repeatRate->SetValue(float(position * 0.1), 2);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_repeatRate->GetWindow())) {
        edit->ShowPosition(0);
        edit->SelectAll();
    }
}

void CEditMaterialDlg::OnSpin(wxSpinEvent& event)
{
    ShowSpinPosition(event.GetPosition());
}

void CEditMaterialDlg::TakeRepeatRate()
{
    // A rate beyond the spin's reach stays in the field untaken: OK names the range.
    const double rate = m_repeatRate->GetValue();
    // Both ends are allowed: 100.0 is taken and 100.1 is not. Because the test is a negated range,
    // a NaN is turned away too, as its comparisons are false.
    if (!(rate >= 0.0 && rate <= kLargestRepeatRate))
        return;
    m_parameters.SetRepeatRate(rate);
    RegeneratePreview();
}

void CEditMaterialDlg::OnRepeatRateKillFocus(wxFocusEvent& event)
{
    // Skip lets the text control do its own focus handling as well, which wxWidgets needs for
    // focus events.
    event.Skip();
    TakeRepeatRate();
}

void CEditMaterialDlg::OnChangeColor(wxCommandEvent&)
{
    CEditColorDlg dialog(this, m_working.GetGLColor(), 1);
    // Leaving the colour dialog without OK returns before the swatch or the working material is
    // touched.
    if (dialog.ShowModal() != kIdOk)
        return;
    const CNamedColor color = dialog.GetColor();
    m_swatch->SetMaterialColor(color);
    m_working.SetGLColor(color);
    RegeneratePreview();
}

void CEditMaterialDlg::LoadTexture(const std::string& path)
{
    // GetGLTexture is used below without a null test, so the material is loaded first.
    m_working.EnsureLoaded();
    // The picture is read aside: one that cannot be read leaves the texture chosen
    // before it as it was.
    CGLTexture chosen;
    if (!chosen.CreateFromFile(path.c_str())) {
        ShowPictureLoadFailure(path, this);
        return;
    }
    CGLTexture* texture = m_working.GetGLTexture();
    // Copies into the texture object that the working material already holds, because `chosen` is
    // gone when this method returns.
    texture->Copy(chosen);
    // The name is the file's name without its folder and last extension: "wood.oak.png" gives
    // "wood.oak".
    texture->SetName(std::filesystem::path(path).stem().string());
    ShowTexture();
    RegeneratePreview();
}

void CEditMaterialDlg::OnSelectTexture(wxCommandEvent&)
{
    m_working.EnsureLoaded();
    CFileBitmaps dialog(true, nullptr, nullptr, 6, nullptr, this);
    // Starts the file dialog at the current texture's file when it has one; otherwise the dialog
    // keeps its own starting place.
    if (!m_working.GetGLTexture()->GetFilename().empty())
        dialog.SetInitialPath(m_working.GetGLTexture()->GetFilename());
    if (dialog.ShowModal() != wxID_OK)
        return;
    LoadTexture(dialog.GetFilePath());
}

void CEditMaterialDlg::OnRemoveTexture(wxCommandEvent&)
{
    m_working.EnsureLoaded();
    // The texture is emptied in place and stays with the working material, so LoadTexture can fill
    // the same object again later.
    m_working.GetGLTexture()->Clear();
    ShowTexture();
    RegeneratePreview();
}

void CEditMaterialDlg::Refuse(unsigned messageId, int focusId)
{
    AppMessageBoxId(messageId, wxOK | wxICON_INFORMATION, this);
    // The focus moves after the message box has closed, so that the user lands in the field to
    // correct.
    if (wxWindow* control = FindWindow(focusId))
        control->SetFocus();
}

// The checks run in a fixed order, rate, name, display name and then uniqueness, and the first
// failure ends the method. m_working and the library's material are written only after the last
// one, so a refusal leaves the dialog open with the entries as typed.
void CEditMaterialDlg::OnOk(wxCommandEvent&)
{
    if (!IsFieldInRange(m_repeatRate->GetEdit(), m_repeatRate->GetValue(), 0.0, kLargestRepeatRate, 0, "repeat rate"))
        return;
    const std::string name = m_name->GetEdit()->GetValue().utf8_string();
    if (name.empty())
        return Refuse(kNameEmpty, kNameId);
    const std::string displayName = m_displayName->GetEdit()->GetValue().utf8_string();
    if (displayName.empty())
        return Refuse(kDisplayNameEmpty, kDisplayNameId);
    // Names are told apart exactly, letter case included.
    const CMaterial* holder = g_materialCategories ? g_materialCategories->FindMaterial(name) : nullptr;
    // The material being edited may be found under its own name, so keeping the name is allowed.
    // If there is no category list, no holder is found and the name passes.
    if (holder && holder != m_material)
        return Refuse(kNameNotUnique, kNameId);
    m_working.SetName(name);
    m_working.SetDisplayName(displayName);
    // Puts the settings in once more, so that the assignment below carries m_parameters even if no
    // preview was rendered since they were read.
    m_working.SetGLTextureParameters(m_parameters);
    *m_material = m_working;
    EndModal(kIdOk);
}
