/*
 * Lays out a column of buttons above the frame strip and turns button clicks into menu commands.
 * The strip's natural width, measured in the constructor, sets the size of the bar and its
 * contents at creation. After that a resize changes only the strip's height, while the buttons
 * keep their place. The controls start disabled and are enabled once a non-zero frame count
 * arrives.
 */
#include "picture/CPreviewAnimationToolbar.h"

#include "resources/AppStrings.h"
#include "program/ProgramGlobals.h"

#include <wx/button.h>

#include <algorithm>

wxIMPLEMENT_CLASS(CPreviewAnimationToolbar, CKVControlBar);

namespace {

struct ButtonPlace {
    unsigned caption;
    int command;
    int top;
    int bottom;
};

// The index ties each entry to m_buttons: Create places a button from its entry, and OnButton
// finds the command by the same index.
constexpr ButtonPlace kButtons[] = {
    {1760, CPreviewAnimationToolbar::ID_GENERATE_ANIMATION_REEL, 5, 29},
    {1761, CPreviewAnimationToolbar::ID_SHOW_WORKING_FRAME, 31, 55},
    {1762, CPreviewAnimationToolbar::ID_SET_WORKING_FRAME, 57, 81},
};

// Where the strip lies in the bar, and how much of the bar's height is not the strip's.
constexpr int kStripLeft = 5;
// The strip starts 5 pixels below the last button (81 + 5 = 86), and a margin of 5 below it makes
// 91.
constexpr int kStripTop = 86;
constexpr int kHeightAroundStrip = 91;

} // namespace

// The title is the part of the string after its last line break; without one, rfind gives npos,
// npos + 1 is 0 and the whole string is used.
CPreviewAnimationToolbar::CPreviewAnimationToolbar()
    : CKVControlBar(LoadAppString(33104).substr(LoadAppString(33104).rfind('\n') + 1)),
      m_naturalWidth(CAnimationFrameStrip::GetNaturalWidth())
{
}

bool CPreviewAnimationToolbar::Create(wxWindow* parent, long style, int barId)
{
    const int c = m_naturalWidth;
    const wxSize size(c + 12, c + 93);
    m_minWidth = size.x;
    m_minHeight = size.y;
    if (!CKVControlBar::Create(parent, wxRect(wxPoint(0, 0), size), style, barId))
        return false;
    SetSize(size);
    SetBarStyle(GetBarStyle() | kStyleSizeDynamic | kStyleToolTips | kStyleFlyBy);

    int buttonWidth = c;
    for (int i = 0; i < 3; ++i) {
        const ButtonPlace& place = kButtons[i];
        m_buttons[i] = new wxButton(this, wxID_ANY, wxString::FromUTF8(LoadAppString(place.caption)),
                                    wxPoint(kStripLeft, place.top), wxSize(c, place.bottom - place.top));
        // The font has to be set before GetBestSize, which measures the caption in it.
        if (g_lightBarFont.IsOk())
            m_buttons[i]->SetFont(g_lightBarFont);
        m_buttons[i]->Bind(wxEVT_BUTTON, &CPreviewAnimationToolbar::OnButton, this);
        buttonWidth = std::max(buttonWidth, m_buttons[i]->GetBestSize().x);
    }
    // The buttons' captions are shown whole: where the widest is wider than the strip,
    // the buttons and the bar widen to it.
    if (buttonWidth > c) {
        for (int i = 0; i < 3; ++i)
            m_buttons[i]->SetSize(buttonWidth, kButtons[i].bottom - kButtons[i].top);
        // With c = 80 and a widest caption of 110, the buttons become 110 and the bar 122 wide;
        // the strip stays at 80.
        m_minWidth = buttonWidth + 12;
        SetSize(m_minWidth, size.y);
    }
    if (!m_strip.Create(0, wxRect(kStripLeft, kStripTop, c, 3 * c), this, ID_ANIMATION_REEL))
        return false;
    // "prompt\ntip": the prompt for the status bar, the tool tip after the line break.
    const std::string& help = LoadAppString(ID_ANIMATION_REEL);
    m_strip.SetToolTip(wxString::FromUTF8(help.substr(help.rfind('\n') + 1)));
    m_strip.SetHelpText(wxString::FromUTF8(help.substr(0, help.find('\n'))));
    EnableControls(false);
    // Set and bound last, so the sizes given during creation do not reach OnSize. The strip keeps
    // its first height of 3 * c until the bar's size next changes.
    m_created = true;
    m_lastSize = GetSize();
    Bind(wxEVT_SIZE, &CPreviewAnimationToolbar::OnSize, this);
    return true;
}

void CPreviewAnimationToolbar::EnableControls(bool enable)
{
    for (wxButton* button : m_buttons)
        if (button)
            button->Enable(enable);
    m_strip.Enable(enable);
}

void CPreviewAnimationToolbar::SetFrameCount(int count)
{
    EnableControls(count != 0);
    m_strip.SetCount(count);
}

void CPreviewAnimationToolbar::OnSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = event.GetSize();
    if (!m_created || size == m_lastSize)
        return;
    m_lastSize = size;
    const int border = m_strip.GetWindowBorderSize().x;
    // A bar 300 high leaves the strip 209; below 91 it gets 0, not a negative height. Adding the
    // border keeps the area inside it at the natural width.
    m_strip.SetSize(kStripLeft, kStripTop, m_naturalWidth + border, std::max(size.y - kHeightAroundStrip, 0));
}

void CPreviewAnimationToolbar::OnButton(wxCommandEvent& event)
{
    for (int i = 0; i < 3; ++i)
        if (event.GetEventObject() == m_buttons[i]) {
            // The command goes up from the bar as a menu command would.
            wxCommandEvent command(wxEVT_MENU, kButtons[i].command);
            // Receivers see the bar as the sender, not the button. The click itself ends here, as
            // it is not skipped.
            command.SetEventObject(this);
            ProcessWindowEvent(command);
            return;
        }
    event.Skip();
}
