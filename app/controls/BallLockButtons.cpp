/*
 * Stacks three toggling image buttons and ties them to a direction ball's lock mode. One table
 * pairs each button's picture and id with a drag mode, and slot i of the button array belongs to
 * row i of that table. A click changes the ball's mode first, and the pressed states are then
 * derived from it.
 */
#include "controls/BallLockButtons.h"

#include "controls/CDirectionBall.h"
#include "controls/CImageButton.h"

#include <algorithm>
#include <iterator>

namespace {

struct Lock {
    const char* picture;
    int id;
    int mode;
};
constexpr Lock kLocks[3] = {
    {"LOCKHORIZONTAL", BallLockButtons::kLockHorizontalId, CDirectionBall::DragHorizontal},
    {"LOCKVERTICAL", BallLockButtons::kLockVerticalId, CDirectionBall::DragVertical},
    {"LOCKSPIN", BallLockButtons::kLockSpinId, CDirectionBall::DragSpin},
};
// Image buttons of this kind toggle.
constexpr long kToggleKind = 9;

} // namespace

void BallLockButtons::Create(wxWindow* page, wxPoint at)
{
    for (std::size_t i = 0; i < std::size(kLocks); ++i) {
        auto* button = new CImageButton;
        button->Create(kLocks[i].picture, kToggleKind, wxRect(at.x, at.y + 22 * int(i), 22, 22), page, kLocks[i].id);
        button->AutoLoad();
        button->Raise();
        m_buttons[i] = button;
    }
}

int BallLockButtons::LockOf(int buttonId)
{
    for (const Lock& lock : kLocks)
        if (lock.id == buttonId)
            return lock.mode;
    // Toggle takes zero as "not a lock button", so no row of the table may have mode 0.
    return 0;
}

void BallLockButtons::Toggle(CDirectionBall& ball, int buttonId)
{
    const int mode = LockOf(buttonId);
    if (!mode)
        return;
    // With the horizontal lock on, its own button frees the ball, while the vertical button
    // switches straight to the vertical lock.
    ball.m_lockMode = ball.m_lockMode == mode ? int(CDirectionBall::DragFree) : mode;
    Show(ball.m_lockMode);
}

void BallLockButtons::Show(int lockMode)
{
    for (std::size_t i = 0; i < std::size(kLocks); ++i)
        if (m_buttons[i])
            m_buttons[i]->SetCheck(lockMode == kLocks[i].mode ? 1 : 0);
}

void BallLockButtons::Enable(bool enable)
{
    for (CImageButton* button : m_buttons)
        if (button)
            button->Enable(enable);
}

wxRect BallLockButtons::BallSquare(wxWindow* page, int placeholderId)
{
    wxWindow* placeholder = page->FindWindow(placeholderId);
    if (!placeholder)
        return wxRect();
    const wxRect area = placeholder->GetRect();
    placeholder->Hide();
    const int side = std::min(area.width, area.height);
    // On a page 200 wide with a side of 100, x is (200 - 100 - 24) / 2 = 38, which leaves 62
    // pixels to the right of the ball.
    const int x = (page->GetClientSize().x - side - 24) / 2;
    const int y = area.y + (area.height - side) / 2;
    return wxRect(x, y, side, side);
}
