#pragma once
// The animation gallery: the tool window of the animation editor that shows the
// animation-set library, one tab per category, with a grid of playing previews of the
// chosen category's sets to drag onto the objects of the animation view. Two toggle
// buttons on the left choose how a dropped set is applied: added to the object's
// animations or replacing them (33133), and on the whole string or on its characters
// (33134).
#include "library/CGalleryBar.h"

#include <string>
#include <vector>

class CAnimationPaletteWnd;
class CImageButton;

class CAnimationPaletteBar : public CGalleryBar {
    wxDECLARE_CLASS(CAnimationPaletteBar);

public:
    static constexpr int kAddReplaceId = 33133;
    static constexpr int kStringCharactersId = 33134;
    static constexpr int kTabsId = 33049;
    static constexpr int kGalleryId = 33050;

    CAnimationPaletteBar();
    ~CAnimationPaletteBar() override;

    // Makes the bar (2n + 12 by n + 12 pixels, never smaller than n + 12 either way) with
    // its toggles, tabs and gallery, and shows the first category.
    bool Create(wxWindow* parentFrame, int size, long style, int barId);

    // 33133: replace (2) becomes add (1), anything else replace; 33134: the string (1)
    // becomes its characters (2), anything else the string. The update handlers check
    // the buttons while the mode is not replace and the target not the string.
    void OnAddReplace();
    void OnStringCharacters();
    void OnUpdateButtons();

    CAnimationPaletteWnd* GetGallery() const { return m_gallery; }
    CImageButton* GetAddReplaceButton() const { return m_addReplace; }
    CImageButton* GetStringCharactersButton() const { return m_stringCharacters; }

protected:
    std::vector<std::string> CategoryNames() const override;
    void ShowCategory(int index) override;

private:
    CImageButton* MakeToggle(const char* bitmap, int y, int id);

    CImageButton* m_addReplace = nullptr;
    CImageButton* m_stringCharacters = nullptr;
    CAnimationPaletteWnd* m_gallery = nullptr;
};
