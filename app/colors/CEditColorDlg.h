#pragma once
// The "Edit Color" dialog: edits one library colour (its name, ambient, diffuse and
// highlight colours, whether it emits light, the highlight width and the transparency)
// with a lit preview. Colours can also be taken from the current palette and from a
// colour group by dragging them onto the colour wells or the preview. It ends with
// kIdOk (1) or kIdCancel (2); GetColor gives the edited colour after OK.
#include "color/CNamedColor.h"

#include <wx/dialog.h>

#include <memory>

class CCheckButton;
class CColorPalette;
class CColorSwatchWnd;
class CDialogComboBox;
class CNotifySlider;
class CPaletteGridWnd;
class CTextEdit;
class PaletteButton;
class RGBAColorButton;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxTextCtrl;

class CEditColorDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 16500;
    enum : int {
        kNameLabelId = 100,
        kNameId = 101,
        kEmitsLightId = 102,
        kAmbientId = 104,
        kDiffuseId = 106,
        kHighlightId = 108,
        kHighlightSliderId = 110,
        kTransparencySliderId = 114,
        kPreviewId = 120,
        kGroupListId = 123,
        kGridId = 125,
        kPaletteListId = 125,
        kPaletteButtonId = 32969,
    };

    // Edits a copy of a named colour, whose name can be edited.
    CEditColorDlg(wxWindow* parent, const CNamedColor& color, int material);
    // Edits the material colours alone: empty name, group 0, name field disabled.
    CEditColorDlg(wxWindow* parent, const CGLColor& color, int material);
    ~CEditColorDlg() override;

    CNamedColor GetColor() const { return m_color; }

    // The controls to values, and back (the preview follows).
    void LoadControls();
    void StoreControls();

    RGBAColorButton* GetWell(int id) const;
    CColorSwatchWnd* GetPreview() const { return m_preview; }
    PaletteButton* GetPaletteButton() const { return m_paletteButton; }
    CPaletteGridWnd* GetGrid() const { return m_grid; }
    wxTextCtrl* GetNameEdit() const { return m_nameEdit; }
    wxCheckBox* GetEmitsLight() const { return m_emitsLight; }
    wxSlider* GetTransparencySlider() const { return m_transparency; }
    wxSlider* GetHighlightSlider() const { return m_highlight; }
    wxChoice* GetGroupList() const { return m_groupList; }
    wxChoice* GetPaletteList() const { return m_paletteList; }

private:
    void Build();
    void ShowPreview();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnSlider(wxCommandEvent& event);
    void OnControlNotify(wxCommandEvent& event);
    void OnGroupChange(wxCommandEvent& event);
    void OnPaletteChange(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CNamedColor m_color;
    int m_material = 1;
    int m_named = 1;
    RGBAColorButton* m_ambient = nullptr;
    RGBAColorButton* m_diffuse = nullptr;
    RGBAColorButton* m_specular = nullptr;
    PaletteButton* m_paletteButton = nullptr;
    CColorSwatchWnd* m_preview = nullptr;
    CPaletteGridWnd* m_grid = nullptr;
    wxTextCtrl* m_nameEdit = nullptr;
    wxCheckBox* m_emitsLight = nullptr;
    wxSlider* m_transparency = nullptr;
    wxSlider* m_highlight = nullptr;
    wxChoice* m_groupList = nullptr;
    wxChoice* m_paletteList = nullptr;
    CColorPalette* m_palette = nullptr;

    std::unique_ptr<CNotifySlider> m_transparencyControl;
    std::unique_ptr<CNotifySlider> m_highlightControl;
    std::unique_ptr<CCheckButton> m_emitsLightControl;
    std::unique_ptr<CTextEdit> m_nameControl;
    std::unique_ptr<CDialogComboBox> m_groupControl;
    std::unique_ptr<CDialogComboBox> m_paletteControl;
};
