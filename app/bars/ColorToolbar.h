#pragma once
// The "Color Tools" bar: offers the library's colours for dragging, either the colour
// groups one at a time in a grid of colour balls or the palettes one at a time in a
// palette button of 16 x 16 cells; a toggle button switches between the two. It changes
// no object itself and follows the library's current group and palette.
#include "bars/CKVControlBar.h"

class CColorPalette;
class CImageButton;
class CNamedColorGroup;
class CPaletteGridWnd;
class PaletteButton;
class wxChoice;

class ColorToolbar : public CKVControlBar {
public:
    enum : int {
        kGroupListId = 32962,
        kGridId = 32963,
        kPaletteListId = 32968,
        kPaletteButtonId = 32969,
        kToggleCommand = 32970,
    };
    static constexpr int kMinimumSide = 144;

    ColorToolbar();
    ~ColorToolbar() override;

    bool Create(wxWindow* parent, int side, long style, int barId);
    // Refreshes the grid and shows the current palette again; 0 before creation.
    int UpdatePalettes();

    int GetPaletteMode() const { return m_paletteMode; }
    int GetPaletteIndex() const { return m_paletteIndex; }
    CColorPalette* GetShownPalette() const { return m_palette; }
    wxChoice* GetGroupList() const { return m_groupList; }
    wxChoice* GetPaletteList() const { return m_paletteList; }
    CPaletteGridWnd* GetGrid() const { return m_grid; }
    PaletteButton* GetPaletteButton() const { return m_paletteButton; }
    CImageButton* GetToggle() const { return m_toggle; }

    void OnGroupChange();
    void OnPaletteChange();
    void OnPaletteToggle();

private:
    void ShowMode();
    void SelectCurrentPalette();
    void FillGroupCombo();
    void FillPaletteCombo();

    int m_side = kMinimumSide;
    wxChoice* m_groupList = nullptr;
    CPaletteGridWnd* m_grid = nullptr;
    wxChoice* m_paletteList = nullptr;
    PaletteButton* m_paletteButton = nullptr;
    CImageButton* m_toggle = nullptr;
    CNamedColorGroup* m_group = nullptr;
    CColorPalette* m_palette = nullptr;
    int m_paletteIndex = -1;
    int m_paletteMode = 0;
    int m_created = 0;
};
