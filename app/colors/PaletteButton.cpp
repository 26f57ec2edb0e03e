/*
 * Paints a palette as a grid of cells and turns mouse input into drags, edits and reports to the
 * owner. Create installs the drop target, binds the handlers and measures the cells; painting and
 * HitTest both work from that measure. A press arms the gesture, and then a move starts the drag,
 * while a release or a double-click ends the gesture. A drop passes through DropPayload, which
 * changes the palette itself, as a double-click edit does. The palette is only pointed to, so it
 * must outlive its time in the button.
 */
#include "colors/PaletteButton.h"

#include "colors/ColorDragData.h"
#include "colors/SystemColorDialog.h"
#include "controls/ControlNotify.h"
#include "controls/Draw3DFrame.h"
#include "colors/CColorPalette.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>

#include <memory>

namespace {

// The width of the sunken frame drawn around the cells.
constexpr int kFrame = 2;

// The low byte is red: 0x0000FF gives pure red and 0xFF0000 pure blue.
wxColour ToColour(COLORREF color)
{
    return wxColour(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace

PaletteButton::PaletteButton() = default;

PaletteButton::~PaletteButton()
{
    // A window must not be destroyed while it still holds the mouse capture.
    m_gesture.Disarm();
}

bool PaletteButton::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    // Kept apart from the window id, which WindowIdFor derives from it; reports carry this one.
    m_controlId = id;
    if (!CDropTargetWnd::Create(parent, WindowIdFor(id), rect.GetPosition(), rect.GetSize(), style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetName(wxString::FromUTF8(name));
    // The background is not erased before painting, so OnPaint has to cover the whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_dropData = ColorDropData::Install(this);
    Bind(wxEVT_PAINT, &PaletteButton::OnPaint, this);
    Bind(wxEVT_SIZE, &PaletteButton::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &PaletteButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &PaletteButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &PaletteButton::OnMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &PaletteButton::OnDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PaletteButton::OnCaptureLost, this);
    // Size events sent while the window was being created came before the Bind calls, so the cells
    // are measured here by hand.
    wxSizeEvent size(GetSize(), GetId());
    OnSize(size);
    return true;
}

bool PaletteButton::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id,
                           int rows, int columns)
{
    // Set before the window is created, because Create ends in OnSize, which divides by them.
    m_rows = rows;
    m_columns = columns;
    if (!Create(name, style, rect, parent, id))
        return false;
    SetMinSize(rect.GetSize());
    return true;
}

void PaletteButton::SetPalette(CColorPalette* palette)
{
    m_palette = palette;
    Refresh(false);
    Update();
}

int PaletteButton::HitTest(int x, int y) const
{
    // Without a measured cell size there is nothing to divide by, and cell 0 is the answer.
    if (m_cellWidth <= 0.0f || m_cellHeight <= 0.0f)
        return 0;
    // With 2 rows, 20 by 20 cells and the point (45, 25), 43 / 20 gives column 2 and 23 / 20 row
    // 1, so the cell is 2 x 2 + 1 = 5. The cast truncates towards zero, so a point on the left or
    // top frame counts as the first column or row.
    return static_cast<int>(static_cast<float>(x - kFrame) / m_cellWidth) * m_rows +
           static_cast<int>(static_cast<float>(y - kFrame) / m_cellHeight);
}

void PaletteButton::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The cells fill the room inside the sunken frame, which would otherwise cover the
    // outer edges of the last column and row.
    const wxSize size = GetClientSize() - wxSize(2 * kFrame, 2 * kFrame);
    // A count of 0 or less is taken as 1 to avoid a division by zero.
    m_cellHeight = static_cast<float>(size.y) / static_cast<float>(m_rows > 0 ? m_rows : 1);
    m_cellWidth = static_cast<float>(size.x) / static_cast<float>(m_columns > 0 ? m_columns : 1);
    Refresh(false);
}

void PaletteButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_palette) {
        dc.SetPen(*wxBLACK_PEN);
        int index = 0;
        float left = kFrame;
        for (int column = 0; column < m_columns; ++column) {
            const float right = left + m_cellWidth;
            float top = kFrame;
            for (int row = 0; row < m_rows; ++row, ++index) {
                const float bottom = top + m_cellHeight;
                const COLORREF color = index < m_palette->GetCount() ? m_palette->GetColor(index) : 0xFFFFFFu;
                dc.SetBrush(wxBrush(ToColour(color)));
                // Edges are summed as fractions and cut to pixels only here, so neighbours meet
                // without gaps: a cell width of 12.5 gives left edges 2, 14, 27 and 39, and widths
                // of 12, 13 and 12.
                const int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
                dc.DrawRectangle(x0, y0, static_cast<int>(right) - x0, static_cast<int>(bottom) - y0);
                top = bottom;
            }
            left = right;
        }
        dc.SetPen(wxNullPen);
        dc.SetBrush(wxNullBrush);
    } else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(*wxLIGHT_GREY_BRUSH);
        dc.DrawRectangle(wxRect(GetClientSize()));
    }
    // Drawn last, so that the frame lies on top of the face.
    Draw3DFrame(this, dc, true);
}

void PaletteButton::Notify(int code)
{
    SendCommandNotify(this, m_owner, m_controlId, code);
}

void PaletteButton::RunDrag(const wxPoint& point)
{
    // The point is where the button went down, not where the pointer is by now. The caller has
    // checked that there is a palette.
    const COLORREF color = m_palette->GetColor(HitTest(point.x, point.y));
    // The drop source does not take over the data object, so it is freed here, after DoDragDrop
    // has returned at the end of the drag.
    std::unique_ptr<wxCustomDataObject> data(MakeDragData(PaletteColorDragFormat(), StorePaletteColorPayload(color)));
    wxDropSource source(*data, this);
    source.DoDragDrop(wxDrag_AllowMove);
    Notify(kNotifyPaletteDragEnded);
}

void PaletteButton::OnLeftDown(wxMouseEvent& event)
{
    // The drag waits for the pointer to move; a release first ends it at once.
    if (m_palette)
        m_gesture.Arm(this, event.GetPosition());
    event.Skip();
}

void PaletteButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!event.LeftIsDown() || !m_gesture.IsArmed())
        return;
    const wxPoint press = m_gesture.PressPoint();
    // MovedTo has released the mouse before it returns true, so the drag does not start with the
    // capture held.
    if (m_gesture.MovedTo(event.GetPosition()) && m_palette)
        RunDrag(press);
}

void PaletteButton::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (m_gesture.Disarm()) {
        // A press that never became a drag: the drag ended at once, taking the release.
        Notify(kNotifyPaletteDragEnded);
        return;
    }
    // Reached when no press is armed, for example without a palette or on the release after a
    // double-click.
    Notify(kNotifyClicked);
}

// wx requires a window that captures the mouse to handle this event. Disarm checks HasCapture
// first, so it does not release a capture that is already gone.
void PaletteButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_gesture.Disarm();
}

void PaletteButton::OnDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    // The mouse must be free before the modal dialog opens.
    m_gesture.Disarm();
    if (m_palette && m_palette->IsEditable()) {
        // Remembered for an editable palette only; otherwise the earlier cell stays.
        m_lastCell = HitTest(event.GetX(), event.GetY());
        std::uint32_t chosen = 0;
        if (ChooseSystemColor(this, m_palette->GetColor(m_lastCell), &chosen)) {
            m_palette->SetColor(chosen, m_lastCell);
            Refresh(false);
            Update();
        }
    }
    Notify(kNotifyDoubleClicked);
}

// Serves both the pointer feedback and the drop itself, so the two agree on what is accepted.
wxDragResult PaletteButton::DropEffectFor(const wxDataFormat& offered) const
{
    return m_palette && m_palette->IsEditable() && offered == PaletteColorDragFormat() ? wxDragCopy : wxDragNone;
}

wxDragResult PaletteButton::OnDragEnter(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

wxDragResult PaletteButton::OnDragOver(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(ColorDropData::Offered(data));
}

bool PaletteButton::OnDrop(wxDropTarget& data, wxDragResult effect, const wxPoint& point)
{
    std::vector<unsigned char> bytes;
    // GetData has to run first: it fills m_dropData, from which Received reads. A named colour is
    // not taken here and goes to the base class.
    if (!data.GetData() || !m_dropData->Received(PaletteColorDragFormat(), &bytes))
        return CDropTargetWnd::OnDrop(data, effect, point);
    return DropPayload(PaletteColorDragFormat(), bytes, point);
}

bool PaletteButton::DropPayload(const wxDataFormat& format, const std::vector<unsigned char>& bytes,
                                const wxPoint& point)
{
    COLORREF color = 0;
    // This also guarantees a palette for the SetColor call below.
    if (DropEffectFor(format) == wxDragNone)
        return false;
    // A damaged payload is refused.
    if (!LoadPaletteColorPayload(bytes.data(), bytes.size(), &color))
        return false;
    m_palette->SetColor(color, HitTest(point.x, point.y));
    Notify(kNotifyPaletteDropped);
    Refresh(false);
    return true;
}
