#pragma once
// The "Palettes" page of the Setup sheet: lists every palette (the built-in ones first)
// with the chosen one shown as a palette button, and adds, edits and removes the user's
// palettes. Every change goes into the library at once, and then the sheet's Cancel
// becomes Close.
#include <wx/panel.h>

#include <memory>

class CColorPalette;
class CPickListBox;
class PaletteButton;
class wxListBox;

class CPalettes : public wxPanel {
public:
    static constexpr int kTemplateId = 12500;
    static constexpr const char* kCaption = "Palettes";
    enum : int { kListId = 101, kAddId = 110, kEditId = 111, kRemoveId = 112, kPaletteButtonId = 120 };

    explicit CPalettes(wxWindow* parent);
    ~CPalettes() override;

    // Lists every palette's name, selects the current palette and enables Edit and
    // Remove only for a user palette.
    void FillList();

    CColorPalette* GetCurrentPalette() const { return m_current; }
    PaletteButton* GetPaletteButton() const { return m_paletteButton; }
    wxListBox* GetList() const;

private:
    void OnSelectionChange(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void EnableEditing(bool enable);
    // Whether the current palette index names a user palette of the list.
    static bool IsUserPalette(int index);

    std::unique_ptr<CPickListBox> m_list;
    PaletteButton* m_paletteButton = nullptr;
    CColorPalette* m_current = nullptr;
};
