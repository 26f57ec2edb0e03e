/*
 * Provides a tool window with an object preview above three rows of image buttons, filled from
 * tables that the caller of CreateBar supplies. Three of the commands are locks, which the bar
 * handles itself by setting the preview's lock mode; updates of the other commands can be routed
 * to the frame's active view. Size and idle handlers are bound from construction on, and m_created
 * holds them back until CreateBar has made the preview and the buttons.
 */
#include "bars/PreviewToolbar.h"

#include "bars/ActiveViewRoute.h"
#include "bars/ToolWindowParts.h"
#include "controls/CImageButton.h"
#include "controls/CObjectPreviewWnd.h"

#include <wx/toplevel.h>

#include <algorithm>

wxIMPLEMENT_CLASS(PreviewToolbar, CKVControlBar);

namespace {

// Places between the buttons of a row.
constexpr int kButtonPitch = 24;

} // namespace

PreviewToolbar::PreviewToolbar(std::string title) : CKVControlBar(std::move(title))
{
    Bind(wxEVT_SIZE, &PreviewToolbar::OnSize, this);
    Bind(wxEVT_IDLE, &PreviewToolbar::OnIdle, this);
}

PreviewToolbar::~PreviewToolbar() = default;

// Works out places only and moves nothing. With a width of 224 and a picture side of 138, the
// preview is 133 wide at x 46, the buttons start at 46 + 66 - 72 = 40 and the rows lie at 143, 165
// and 187.
PreviewToolbar::Layout PreviewToolbar::ComputeLayout(int width, int height)
{
    const int side = ToolWindowPictureSide(width, height, kStripHeight);
    Layout layout{};
    layout.previewX = (width - side + 10) / 2 - 2;
    layout.previewSide = side - 5;
    const int b = layout.previewSide;
    // 72 is three button places, so a row of six is centred under the preview.
    layout.buttonsX = layout.previewX + b / 2 - 72;
    layout.rowY[0] = b + 10;
    layout.rowY[1] = b + 32;
    layout.rowY[2] = b + 54;
    return layout;
}

bool PreviewToolbar::CreateBar(wxWindow* parent, int side, long style, int barId, int previewId,
                               const std::array<Row, 3>& rows, const std::array<int, 3>& locks)
{
    const int s = std::max(side, kMinimumRequestedSide);
    m_barSide = s;
    m_minWidth = kMinimumSide;
    m_minHeight = kMinimumSide;
    if (!CKVControlBar::Create(parent, wxRect(0, 0, s + 12, s + 17), style, barId))
        return false;
    // This can raise a size event while the preview is still null, hence the m_created test in
    // OnSize.
    SetSize(s + 12, s + 17);
    m_locks = locks;
    m_preview = new CObjectPreviewWnd("preview", wxWANTS_CHARS, wxRect(5, 5, s, s), this, previewId);
    DescribeCommandControl(m_preview, previewId);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = 0; i < rows[r].size(); ++i) {
            const ButtonSpec& spec = rows[r][i];
            // An entry without a name leaves a gap: the place is counted from the column index, so
            // later buttons do not move up, and LayOut skips the empty slot.
            if (!spec.name)
                continue;
            auto* button = new CImageButton;
            const wxRect place(5 + int(i) * kButtonPitch, s + 10 + int(r) * 22, 24, 22);
            if (!button->Create(spec.name, spec.kind, place, this, spec.command))
                return false;
            button->AutoLoad();
            button->m_autoRepeat = spec.autoRepeat ? 1 : 0;
            DescribeCommandControl(button, spec.command);
            SetControlCommand(button, spec.command);
            m_rows[r][i] = button;
            m_named.emplace_back(spec.name, button);
        }
    // Bound by command id, so only the three locks end in these handlers.
    for (int lock : m_locks) {
        Bind(wxEVT_BUTTON, &PreviewToolbar::OnLock, this, lock);
        Bind(wxEVT_UPDATE_UI, &PreviewToolbar::OnUpdateLock, this, lock);
    }
    // The preview and the buttons start disabled and stay so until EnableWindows is called with
    // true.
    EnableWindows(false, AllButtons());
    m_controlsEnabled = false;
    m_created = 1;
    LayOut();
    return true;
}

std::vector<CImageButton*> PreviewToolbar::AllButtons() const
{
    std::vector<CImageButton*> buttons;
    for (const auto& [name, button] : m_named)
        buttons.push_back(button);
    return buttons;
}

CImageButton* PreviewToolbar::GetButton(const std::string& name) const
{
    // With a name used twice, the first button in row order is found.
    for (const auto& [buttonName, button] : m_named)
        if (buttonName == name)
            return button;
    return nullptr;
}

CImageButton* PreviewToolbar::GetButtonOfCommand(int command) const
{
    for (const auto& [name, button] : m_named)
        if (button->GetCommandId() == command)
            return button;
    return nullptr;
}

void PreviewToolbar::EnableWindows(bool enable, const std::vector<CImageButton*>& buttons)
{
    if (m_preview)
        m_preview->Enable(enable);
    for (CImageButton* button : buttons)
        button->Enable(enable);
}

void PreviewToolbar::UpdatePreview()
{
    if (m_preview)
        m_preview->Render();
}

void PreviewToolbar::OnSize(wxSizeEvent& event)
{
    event.Skip(); // the base bar's sizing
    if (m_created)
        LayOut();
}

void PreviewToolbar::LayOut()
{
    const wxSize client = GetClientSize();
    const Layout layout = ComputeLayout(client.x, client.y);
    m_preview->SetSize(layout.previewX, 5, layout.previewSide, layout.previewSide);
    // Uses the same columns and pitch as CreateBar, so gaps in a row survive resizing.
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        for (std::size_t i = 0; i < m_rows[r].size(); ++i)
            if (CImageButton* button = m_rows[r][i])
                button->Move(layout.buttonsX + int(i) * kButtonPitch, layout.rowY[r]);
}

// Maps a lock command to the preview's mode number. A command that is neither of the first two
// counts as spin, so only lock commands may be passed.
int PreviewToolbar::LockModeOf(int command) const
{
    if (command == m_locks[0])
        return 3; // horizontal
    if (command == m_locks[1])
        return 2; // vertical
    return 4;     // spin
}

void PreviewToolbar::OnLock(wxCommandEvent& event)
{
    const int mode = LockModeOf(event.GetId());
    // A second press of the active lock returns to mode 1, no lock: horizontal takes the mode from
    // 1 to 3 and then back to 1.
    m_preview->m_lockMode = m_preview->m_lockMode != mode ? mode : 1;
    // Only the pressed button is set at once; a lock it replaces loses its check through
    // OnUpdateLock.
    if (CImageButton* button = GetButtonOfCommand(event.GetId()))
        button->SetCheck(m_preview->m_lockMode == mode ? 1 : 0);
}

void PreviewToolbar::OnUpdateLock(wxUpdateUIEvent& event)
{
    event.Check(m_preview->m_lockMode == LockModeOf(event.GetId()));
}

bool PreviewToolbar::RouteToFrame(wxEvent& event)
{
    wxWindow* top = wxGetTopLevelParent(this);
    // A frame that can route hands the event to its active view; another top-level window handles
    // it directly. The result is false when there is no such window or nothing handled the event.
    if (auto* frame = dynamic_cast<ActiveViewRoute*>(top))
        return frame->RouteToActiveView(event);
    return top && top->GetEventHandler()->ProcessEvent(event);
}

bool PreviewToolbar::RouteCommandUpdate(wxUpdateUIEvent& event, wxEvtHandler* target)
{
    // An explicit target gets the event alone, with no fallback to the frame if it declines.
    return target ? target->ProcessEvent(event) : RouteToFrame(event);
}

void PreviewToolbar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    // A hidden bar skips the update, as nobody sees its buttons.
    if (m_created && IsShownOnScreen())
        OnUpdateCmdUI(nullptr, false);
}
