/*
 * Edits a copy of a colour in a modal dialog, as a material or as a light. The constructor builds
 * the controls and OnInitDialog fills them when the dialog opens. From then on StoreControls
 * carries the controls' values into m_color and LoadControls carries m_color back into the
 * controls, both ending in the preview. Callers read the result with GetColor once ShowModal has
 * returned kIdOk. The chosen group and palette are kept in globals, apart from the colour.
 */
#include "colors/CEditColorDlg.h"

#include "dialogs/DialogHelp.h"
#include "color/CNamedColorGroup.h"
#include "colors/CColorSwatchWnd.h"
#include "colors/CPaletteGridWnd.h"
#include "colors/ColorLibrary.h"
#include "colors/PaletteButton.h"
#include "colors/RGBAColorButton.h"
#include "controls/CCheckButton.h"
#include "controls/CDialogComboBox.h"
#include "controls/CNotifySlider.h"
#include "controls/CTextEdit.h"
#include "controls/ControlNotify.h"
#include "colors/CColorPalette.h"
#include "program/DialogIds.h"
#include "dialogs/AppMessageBox.h"
#include "program/ProgramGlobals.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr unsigned kBlankColorName = 336;
const wxSize kWellSize(56, 30);
const wxSize kPreviewSize(100, 100);
constexpr int kGridCell = 40;
constexpr int kPaletteCell = 10;

// The colour with its transparency set for an opacity of t.
CColor WithOpacity(CColor color, float t)
{
    // The term runs opposite to opacity: a t of 1 stores 0 and a t of 0.25 stores 0.75. The colour
    // is passed by value, so the caller's own stays as it was.
    color.SetSecondTransparencyTerm(1.0f - t);
    return color;
}

// Alpha is left out, so a black that carries transparency still counts as black.
bool IsBlack(const CColor& color)
{
    return color.GetRed() == 0.0f && color.GetGreen() == 0.0f && color.GetBlue() == 0.0f;
}

template <class Control>
Control* Made(Control* control, const wxSize& size, const char* name, wxWindow* parent, int id, long style = 0)
{
    // These controls are built in two steps, and the window exists once Create has run. The
    // minimum size keeps the sizer from shrinking them.
    control->Create(name, style, wxRect(wxPoint(0, 0), size), parent, id);
    control->SetMinSize(size);
    return control;
}

// A slider with its two end labels under it.
wxSizer* SliderRow(wxWindow* parent, wxSlider* slider, const char* title, const char* left, const char* right)
{
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(parent, wxID_ANY, title), 0, wxBOTTOM, 2);
    box->Add(slider, 0, wxEXPAND);
    auto* ends = new wxBoxSizer(wxHORIZONTAL);
    ends->Add(new wxStaticText(parent, wxID_ANY, left));
    ends->AddStretchSpacer();
    ends->Add(new wxStaticText(parent, wxID_ANY, right));
    box->Add(ends, 0, wxEXPAND);
    return box;
}

} // namespace

// m_named is 1 here, so the name can be edited and OK insists on one.
CEditColorDlg::CEditColorDlg(wxWindow* parent, const CNamedColor& color, int material)
    : wxDialog(parent, kTemplateId, "Edit Color"), m_color(color), m_material(material), m_named(1)
{
    Build();
}

// A plain colour has no name to edit: m_named is 0, which greys out the name box and lets OK
// accept a blank one.
CEditColorDlg::CEditColorDlg(wxWindow* parent, const CGLColor& color, int material)
    : wxDialog(parent, kTemplateId, "Edit Color"), m_material(material), m_named(0)
{
    m_color = color;
    Build();
}

CEditColorDlg::~CEditColorDlg() = default;

// Creates and lays out the controls without the colour's values, which are loaded in OnInitDialog.
// Both constructors end here.
void CEditColorDlg::Build()
{
    SetExtraStyle(GetExtraStyle() | wxDIALOG_EX_CONTEXTHELP);
    auto* nameLabel = new wxStaticText(this, kNameLabelId, "Name");
    m_nameEdit = new wxTextCtrl(this, kNameId, wxString(), wxDefaultPosition, wxSize(220, -1));
    m_emitsLight = new wxCheckBox(this, kEmitsLightId, "Emits Light");
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(nameLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    nameRow->Add(m_nameEdit, 1, wxRIGHT, 12);
    nameRow->Add(m_emitsLight, 0, wxALIGN_CENTER_VERTICAL);

    auto* wells = new wxBoxSizer(wxHORIZONTAL);
    // Each entry points at the member that will hold its well, so one loop creates all three and
    // sets m_ambient, m_diffuse and m_specular.
    const struct {
        int id;
        const char* title;
        RGBAColorButton** well;
    } wellItems[] = {{kAmbientId, "Ambient", &m_ambient},
                     {kDiffuseId, "Diffuse", &m_diffuse},
                     {kHighlightId, "Highlight", &m_specular}};
    for (const auto& item : wellItems) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        box->Add(new wxStaticText(this, wxID_ANY, item.title), 0, wxBOTTOM, 2);
        *item.well = Made(new RGBAColorButton, kWellSize, item.title, this, item.id);
        box->Add(*item.well);
        wells->Add(box, 0, wxRIGHT, 12);
    }

    m_highlight = new wxSlider(this, kHighlightSliderId, 0, 0, 128, wxDefaultPosition, wxSize(150, -1));
    // Holds opacity in percent. The minimum of 5 keeps the user from making a colour fully
    // invisible.
    m_transparency = new wxSlider(this, kTransparencySliderId, 100, 5, 100, wxDefaultPosition, wxSize(150, -1));
    auto* sliders = new wxBoxSizer(wxHORIZONTAL);
    sliders->Add(SliderRow(this, m_highlight, "Highlight", "Wide", "Narrow"), 0, wxRIGHT, 12);
    sliders->Add(SliderRow(this, m_transparency, "Transparency", "Trans", "Opaque"));

    auto* preview = new wxBoxSizer(wxVERTICAL);
    preview->Add(new wxStaticText(this, wxID_ANY, "Preview"), 0, wxBOTTOM, 2);
    m_preview = Made(new CColorSwatchWnd, kPreviewSize, "Preview", this, kPreviewId);
    m_preview->Raise();
    // Dropping a colour here edits it. editOnDoubleClick stays off, so a double-click on the
    // preview opens no second dialog.
    m_preview->m_flags |= CColorSwatchWnd::acceptsDrops;
    preview->Add(m_preview);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(nameRow, 0, wxEXPAND | wxBOTTOM, 10);
    left->Add(wells, 0, wxBOTTOM, 10);
    left->Add(sliders);
    top->Add(left, 1, wxRIGHT, 12);
    top->Add(preview);

    // The palette list is made before the grid that shares its id, so that the list is
    // the item found by that id.
    m_groupList = new wxChoice(this, kGroupListId, wxDefaultPosition, wxSize(5 * kGridCell, -1));
    m_paletteList = new wxChoice(this, kPaletteListId, wxDefaultPosition, wxSize(16 * kPaletteCell, -1));
    m_grid = new CPaletteGridWnd;
    // Three rows of 40 plus 16 make 136 pixels, beside a width of 200 for the five columns.
    const int gridHeight = 3 * kGridCell + 16;
    m_grid->Create("Colors", 0, wxRect(0, 0, 5 * kGridCell, gridHeight), this, kGridId, 3, 5);
    m_grid->SetMinSize(wxSize(5 * kGridCell, gridHeight));
    m_grid->Raise();
    m_paletteButton = new PaletteButton;
    m_paletteButton->Create("Palette", 0, wxRect(0, 0, 16 * kPaletteCell, 16 * kPaletteCell), this, kPaletteButtonId,
                            16, 16);

    auto* groups = new wxBoxSizer(wxVERTICAL);
    groups->Add(new wxStaticText(this, wxID_ANY, "Color Groups"), 0, wxBOTTOM, 2);
    groups->Add(m_groupList, 0, wxBOTTOM, 4);
    groups->Add(m_grid);
    auto* palettes = new wxBoxSizer(wxVERTICAL);
    palettes->Add(new wxStaticText(this, wxID_ANY, "Palettes"), 0, wxBOTTOM, 2);
    palettes->Add(m_paletteList, 0, wxBOTTOM, 4);
    palettes->Add(m_paletteButton);
    auto* libraries = new wxBoxSizer(wxHORIZONTAL);
    libraries->Add(groups, 0, wxRIGHT, 16);
    libraries->Add(palettes);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 0, wxEXPAND | wxALL, 10);
    all->Add(libraries, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    all->Add(MakeOkCancelRow(this), 0, wxALIGN_RIGHT | wxALL, 6);
    SetSizerAndFit(all);

    Bind(wxEVT_INIT_DIALOG, &CEditColorDlg::OnInitDialog, this);
    Bind(wxEVT_SLIDER, &CEditColorDlg::OnSlider, this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { StoreControls(); }, kEmitsLightId);
    Bind(KV_EVT_COMMAND, &CEditColorDlg::OnControlNotify, this);
    m_groupList->Bind(wxEVT_CHOICE, &CEditColorDlg::OnGroupChange, this);
    m_paletteList->Bind(wxEVT_CHOICE, &CEditColorDlg::OnPaletteChange, this);
    Bind(wxEVT_BUTTON, &CEditColorDlg::OnOk, this, kIdOk);
    BindDialogHelp(this);
}

void CEditColorDlg::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    m_transparencyControl = std::make_unique<CNotifySlider>(this, kTransparencySliderId);
    m_highlightControl = std::make_unique<CNotifySlider>(this, kHighlightSliderId);
    m_emitsLightControl = std::make_unique<CCheckButton>(this, kEmitsLightId, 0);
    m_nameControl = std::make_unique<CTextEdit>(this, kNameId, 0);
    m_groupControl = std::make_unique<CDialogComboBox>(this, kGroupListId, 0);
    m_paletteControl = std::make_unique<CDialogComboBox>(this, kPaletteListId, 0);
    // The ranges are in place before LoadControls sets the slider positions.
    m_transparency->SetRange(5, 100);
    m_highlight->SetRange(0, 128);

    m_palette = PaletteAt(g_currentPalette);
    if (!m_named) {
        m_nameEdit->Enable(false);
        FindWindow(kNameLabelId)->Enable(false);
    }
    LoadControls();
    m_paletteButton->SetPalette(m_palette);
    m_groupList->Clear();
    // Filled in the order of the library, so that a position in the list is also an index into the
    // groups; the palettes below work the same way.
    for (const CNamedColorGroup* group : g_colorGroups)
        m_groupList->Append(wxString::FromUTF8(group->GetName()));
    m_groupList->SetSelection(g_currentMaterialGroup);
    m_paletteList->Clear();
    for (const CColorPalette* palette : g_colorPalettes)
        m_paletteList->Append(wxString::FromUTF8(palette->GetName()));
    // Selecting from code raises no choice event, so the grid and the palette button are given
    // their contents directly in this method.
    m_paletteList->SetSelection(g_currentPalette);

    // The grid's cells are drag sources only.
    m_grid->SetColorArray(ColorGroupAt(g_currentMaterialGroup));
}

// Gives null for an id that is not one of the three wells, so callers must check the result.
RGBAColorButton* CEditColorDlg::GetWell(int id) const
{
    switch (id) {
    case kAmbientId: return m_ambient;
    case kDiffuseId: return m_diffuse;
    case kHighlightId: return m_specular;
    default: return nullptr;
    }
}

void CEditColorDlg::ShowPreview()
{
    // The swatch setters repaint but send no notice, so showing a colour does not come back
    // through OnControlNotify.
    m_material ? m_preview->SetMaterialColor(m_color) : m_preview->SetLightColor(m_color);
}

void CEditColorDlg::LoadControls()
{
    // ChangeValue, unlike SetValue, raises no text event, so loading the name is not mistaken for
    // typing.
    m_nameEdit->ChangeValue(wxString::FromUTF8(m_color.GetName()));
    m_ambient->SetColor(m_color.GetAmbientColor());
    m_diffuse->SetColor(m_color.GetDiffuseColor());
    m_specular->SetColor(m_color.GetSpecularColor());
    // Turns the stored term back into percent opacity, the reverse of WithOpacity: a term of 0.75
    // gives 25. The diffuse colour stands for the ambient one too, as StoreControls gives both the
    // same opacity.
    m_transparency->SetValue(static_cast<int>((1.0f - m_color.GetDiffuseColor().GetSecondTransparencyTerm()) * 100.0f));
    // The slider holds whole steps, so a shininess of 12.7 shows as 12, and 12 is what
    // StoreControls writes back.
    m_highlight->SetValue(static_cast<int>(m_color.GetShininess()));
    m_emitsLight->SetValue(!IsBlack(m_color.GetEmissionColor()));
    ShowPreview();
}

// Rebuilds the whole colour from the controls, whichever of them changed, so the wells and sliders
// must already show the wanted values when it is called.
void CEditColorDlg::StoreControls()
{
    m_color.SetName(m_nameEdit->GetValue().utf8_string());
    // Slider positions 5 to 100 become 0.05 to 1.
    const float t = static_cast<float>(m_transparency->GetValue()) / 100.0f;
    m_color.SetAmbientColor(WithOpacity(m_ambient->GetColor(), t));
    const CColor diffuse = WithOpacity(m_diffuse->GetColor(), t);
    m_color.SetDiffuseColor(diffuse);
    // The highlight keeps its own transparency; the slider acts on ambient and diffuse.
    m_color.SetSpecularColor(m_specular->GetColor());
    // The box says just on or off, so a colour that emits light does so in its diffuse colour,
    // opacity included.
    m_color.SetEmissionColor(m_emitsLight->GetValue() ? diffuse : CColor());
    m_color.SetShininess(static_cast<float>(m_highlight->GetValue()));
    ShowPreview();
}

void CEditColorDlg::OnSlider(wxCommandEvent& event)
{
    // Both sliders arrive here, since their events travel up to the dialog. Moving the highlight
    // slider leaves the wells alone and goes straight to StoreControls.
    if (event.GetId() == kTransparencySliderId) {
        // The ambient and diffuse wells' opacity follows the slider.
        const float t = static_cast<float>(m_transparency->GetValue()) / 100.0f;
        m_ambient->SetColor(WithOpacity(m_ambient->GetColor(), t));
        m_diffuse->SetColor(WithOpacity(m_diffuse->GetColor(), t));
    }
    StoreControls();
}

void CEditColorDlg::OnControlNotify(wxCommandEvent& event)
{
    const int id = event.GetId();
    const int code = event.GetInt();
    if (code == kNotifyWellChanged && (id == kAmbientId || id == kDiffuseId || id == kHighlightId)) {
        // The well already holds its new colour, so the flow is from the controls to m_color.
        StoreControls();
    } else if (code == kNotifySwatchReplaced && event.GetEventObject() == m_preview) {
        // A drop runs the other way: the preview has the new colour and the controls must follow,
        // name included. The replaced code is enough because LoadControls has already put a colour
        // in the preview. The getter has to match the setter used by ShowPreview.
        m_color = m_material ? m_preview->GetMaterialColor() : m_preview->GetLightColor();
        LoadControls();
    } else {
        // Notices that are not handled here travel on to other handlers.
        event.Skip();
    }
}

void CEditColorDlg::OnGroupChange(wxCommandEvent&)
{
    // Stored at once rather than on OK, so the choice outlasts a Cancel and the next dialog opens
    // on the same group.
    g_currentMaterialGroup = m_groupList->GetSelection();
    m_grid->SetColorArray(ColorGroupAt(g_currentMaterialGroup));
}

void CEditColorDlg::OnPaletteChange(wxCommandEvent&)
{
    g_currentPalette = m_paletteList->GetSelection();
    // m_palette is looked up again from the index, so it and the button refer to the same palette.
    m_palette = PaletteAt(g_currentPalette);
    m_paletteButton->SetPalette(m_palette);
}

void CEditColorDlg::OnOk(wxCommandEvent&)
{
    // Typing in the name box does not call this by itself, so a last read is needed before the
    // name is tested.
    StoreControls();
    // An unnamed colour passes with a blank name; a named one must have at least one character.
    if (!m_color.GetName().empty() || !m_named) {
        EndModal(kIdOk);
        return;
    }
    AppMessageBoxId(kBlankColorName, wxOK | wxICON_INFORMATION, this);
    // The dialog stays open with its values intact, and the cursor is put where the name is
    // wanted.
    m_nameEdit->SetFocus();
}
