/*
 * Draws a grid of flat buttons and turns mouse events into commands. Two indexes hold the mouse
 * state: m_hover is the button under the pointer and m_pressed the one held down, with -1 for
 * none, and OnPaint derives each button's look from them and from its enabled and checked flags. A
 * press captures the mouse, and the command goes out on release over the same button. The frame
 * supplies the callbacks for commands, texts and states, and each of them is tested before use.
 */
#include "paths/CBezierPathEditorToolBar.h"

#include "drawnpictures/ButtonPictures.h"
#include "paths/PathEditorIds.h"
#include "paths/PathEditorMenus.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

namespace {

// The tools in their order on the bar, with their pictures' names.
struct Tool {
    int command;
    const char* picture;
};
// A tool's place in this table is its button index, and so its place in the grid. BarSize counts
// the rows from this table too.
constexpr Tool kTools[] = {{ID_PATH_SELECT, "PATHSELECT"},
                           {ID_PATH_ADD_CURVE, "ADDCURVEPOINT"},
                           {ID_PATH_ADD_TANGENT, "ADDTANGENTPOINT"},
                           {ID_PATH_ADD_CORNER, "ADDCORNERPOINT"},
                           {ID_PATH_CLOSE, "CLOSEPATH"},
                           {ID_PATH_ZOOM_TOOL, "PATHZOOM"},
                           {ID_PATH_TYPE_CURVE, "CURVEPOINTTYPE"},
                           {ID_PATH_TYPE_TANGENT, "TANGENTPOINTTYPE"},
                           {ID_PATH_TYPE_CORNER, "CORNERPOINTTYPE"},
                           {ID_PATH_UNDO, "PATHUNDO"}};

} // namespace

CBezierPathEditorToolBar::CBezierPathEditorToolBar() = default;

// At least one column is kept, because BarSize and ButtonRect divide by m_columns. It has to be
// set before BarSize is called for the window's size.
bool CBezierPathEditorToolBar::Create(wxWindow* parent, int columns, const wxPoint& pos)
{
    m_columns = columns > 0 ? columns : 1;
    for (const Tool& tool : kTools)
        m_buttons.push_back({tool.command, ToolBarPicture(tool.picture)});
    // wxAutoBufferedPaintDC in OnPaint requires this style. It also keeps wx from erasing the
    // background first, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, wxID_ANY, pos, BarSize(), wxBORDER_NONE))
        return false;
    Bind(wxEVT_PAINT, &CBezierPathEditorToolBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CBezierPathEditorToolBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CBezierPathEditorToolBar::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CBezierPathEditorToolBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CBezierPathEditorToolBar::OnLeave, this);
    Bind(wxEVT_IDLE, &CBezierPathEditorToolBar::OnIdle, this);
    // wx expects a window that captures the mouse to handle losing it. The press is forgotten, so
    // no command is sent for it.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
        m_pressed = -1;
        Refresh(false);
    });
    return true;
}

wxSize CBezierPathEditorToolBar::BarSize() const
{
    const int count = static_cast<int>(std::size(kTools));
    // Rounds up so that a part-filled row counts: 10 tools in 4 columns give (10 + 3) / 4 = 3
    // rows, and a bar of 94 x 68 pixels.
    const int rows = (count + m_columns - 1) / m_columns;
    // Top and left borders of two pixels.
    return {2 + m_columns * kButtonWidth, 2 + rows * kButtonHeight};
}

// Index 5 in 4 columns is column 1 of row 1, so its corner is at x = 2 + 23 = 25, y = 2 + 22 = 24.
wxRect CBezierPathEditorToolBar::ButtonRect(int index) const
{
    return {2 + (index % m_columns) * kButtonWidth, 2 + (index / m_columns) * kButtonHeight, kButtonWidth,
            kButtonHeight};
}

// Points on the two-pixel border and in the unfilled end of the last row hit no button.
int CBezierPathEditorToolBar::HitTest(const wxPoint& p) const
{
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i)
        if (ButtonRect(i).Contains(p))
            return i;
    return -1;
}

// A button whose event nobody answers keeps its state. In an answered event, an enabled flag that
// was not set also stays as it was, but a check mark that was not set is cleared. The bar is
// repainted only after a change, since this runs on each idle event.
void CBezierPathEditorToolBar::UpdateButtons()
{
    if (!m_updateSource)
        return;
    bool changed = false;
    for (Button& button : m_buttons) {
        wxUpdateUIEvent event(button.command);
        if (!m_updateSource(event))
            continue;
        const bool enabled = event.GetSetEnabled() ? event.GetEnabled() : button.enabled;
        const bool checked = event.GetSetChecked() ? event.GetChecked() : false;
        changed = changed || enabled != button.enabled || checked != button.checked;
        button.enabled = enabled;
        button.checked = checked;
    }
    if (changed)
        Refresh(false);
}

void CBezierPathEditorToolBar::OnIdle(wxIdleEvent& event)
{
    UpdateButtons();
    event.Skip();
}

void CBezierPathEditorToolBar::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
        const Button& button = m_buttons[static_cast<std::size_t>(i)];
        const wxRect r = ButtonRect(i);
        // A pressed button looks sunken only while the pointer is over it, which shows whether
        // letting go would send the command.
        const bool sunken = button.checked || (m_pressed == i && m_hover == i);
        const bool raised = !sunken && m_hover == i && button.enabled;
        if (button.checked) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(light));
            dc.DrawRectangle(r);
        }
        if (sunken || raised) {
            const wxColour topLeft = sunken ? shadow : light;
            const wxColour bottomRight = sunken ? light : shadow;
            dc.SetPen(wxPen(topLeft));
            dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
            dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
            dc.SetPen(wxPen(bottomRight));
            dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
            // DrawLine does not draw its end point, so the line has to aim one pixel past the left
            // edge to include the corner.
            dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
        }
        // The picture at the screen's density, greyed for a tool that cannot be used now.
        const wxBitmap picture = button.image.GetBitmapFor(this);
        const wxBitmap image = button.enabled ? picture : picture.ConvertToDisabled();
        // The 16-pixel picture sits 3 pixels in from the button's left and top, and a sunken one
        // moves one more pixel right and down.
        const int shift = sunken ? 1 : 0;
        dc.DrawBitmap(image, r.x + (kButtonWidth - kImageWidth) / 2 + shift,
                      r.y + (kButtonHeight - kImageHeight) / 2 + shift);
    }
}

// Called for each mouse move, so it returns at once while the pointer stays on the same button. An
// index of -1 clears the tool tip and the message.
void CBezierPathEditorToolBar::ShowFlyBy(int index)
{
    if (index == m_hover)
        return;
    m_hover = index;
    const int command = index >= 0 ? m_buttons[static_cast<std::size_t>(index)].command : 0;
    SetToolTip(index >= 0 ? wxString::FromUTF8(CommandToolTip(command)) : wxString());
    if (m_messageSink)
        m_messageSink(index >= 0 ? CommandStatusText(command) : std::string());
    Refresh(false);
}

void CBezierPathEditorToolBar::OnMotion(wxMouseEvent& event)
{
    // Fly-by texts and tool tips stay as they are while the left button is down.
    if (!event.LeftIsDown())
        ShowFlyBy(HitTest(event.GetPosition()));
    else if (m_pressed >= 0) {
        const int over = HitTest(event.GetPosition());
        // During a press only crossing the pressed button's edge matters; moving about elsewhere
        // causes no repaint.
        if ((over == m_pressed) != (m_hover == m_pressed)) {
            m_hover = over;
            Refresh(false);
        }
    }
}

void CBezierPathEditorToolBar::OnLeave(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        ShowFlyBy(-1);
}

// A press on a disabled button or on none leaves m_pressed at -1, so the release that follows
// sends nothing.
void CBezierPathEditorToolBar::OnLeftDown(wxMouseEvent& event)
{
    const int index = HitTest(event.GetPosition());
    if (index < 0 || !m_buttons[static_cast<std::size_t>(index)].enabled)
        return;
    m_pressed = index;
    m_hover = index;
    // With the capture, the release reaches the bar even when the pointer has left it.
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void CBezierPathEditorToolBar::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    // The press is cleared before the command runs, so events handled during the command find no
    // button held down.
    const int pressed = m_pressed;
    m_pressed = -1;
    Refresh(false);
    if (pressed >= 0 && HitTest(event.GetPosition()) == pressed && m_commandSink) {
        m_commandSink(m_buttons[static_cast<std::size_t>(pressed)].command);
        // Shows the command's effect on the buttons at once instead of at the next idle event.
        UpdateButtons();
    }
}
