#pragma once
// The "Edit Palette" dialog: edits a palette's name and colours on a working copy and
// writes the copy back into the palette only on OK (kIdOk); Cancel leaves it unchanged.
#include <wx/dialog.h>

#include <memory>

class CColorPalette;
class CTextEdit;
class PaletteButton;
class wxTextCtrl;

class CEditPaletteDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 12000;
    enum : int { kNameLabelId = 100, kNameId = 101, kPaletteButtonId = 111 };

    CEditPaletteDlg(CColorPalette* palette, wxWindow* parent);
    ~CEditPaletteDlg() override;

    CColorPalette* GetWorkingCopy() const { return m_copy.get(); }
    PaletteButton* GetPaletteButton() const { return m_paletteButton; }
    wxTextCtrl* GetNameEdit() const { return m_nameEdit; }

private:
    void OnInitDialog(wxInitDialogEvent& event);
    void OnOk(wxCommandEvent& event);

    CColorPalette* m_palette;
    std::unique_ptr<CColorPalette> m_copy;
    PaletteButton* m_paletteButton = nullptr;
    wxTextCtrl* m_nameEdit = nullptr;
    std::unique_ptr<CTextEdit> m_nameControl;
};
