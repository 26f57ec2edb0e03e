#pragma once
// What the Rotation and Path pages share around their balls: the square the ball takes
// over the page's hidden placeholder, and the three lock buttons beside it that hold the
// ball to horizontal, vertical or spin turns (a second click on the same lock frees it).
#include <wx/gdicmn.h>

#include <array>

class CDirectionBall;
class CImageButton;
class wxWindow;

class BallLockButtons {
public:
    enum : int {
        kLockHorizontalId = 190,
        kLockVerticalId = 191,
        kLockSpinId = 192,
    };

    // Makes the three buttons, the first with its top left at `at`, each next 22 pixels
    // lower, sized to their pictures and raised above the page's other controls.
    void Create(wxWindow* page, wxPoint at);
    // The lock of a button's id (3, 2 or 4); 0 for another id.
    static int LockOf(int buttonId);
    // A click on the lock button: that lock, or none when it was already on. Then the
    // buttons show the ball's lock.
    void Toggle(CDirectionBall& ball, int buttonId);
    // The button of the ball's lock is shown pressed, the others not.
    void Show(int lockMode);
    void Enable(bool enable);
    CImageButton* Button(int index) const { return m_buttons[static_cast<std::size_t>(index)]; }

    // The ball's square over the page's placeholder, which is hidden: a side of the
    // placeholder's smaller extent, centred across the page (less 24 pixels for the
    // buttons) and down the placeholder.
    static wxRect BallSquare(wxWindow* page, int placeholderId);

private:
    std::array<CImageButton*, 3> m_buttons{};
};
