#pragma once
// One tab of a property bar's tab strip: the page's caption, its measured width and where
// the strip last laid it out.
#include <wx/gdicmn.h>

#include <string>

class wxDC;
class wxFont;

class CTabItem {
public:
    explicit CTabItem(std::string caption) : m_caption(std::move(caption)) {}

    // Draws the tab's edges and caption. A raised tab (the current one) grows by 2 pixels
    // on every side. A tab laid out narrower than its full width is clipped: it ends in a
    // zig-zag edge and its caption is centred on its full width.
    void Draw(wxDC& dc, const wxFont& font, bool raised) const;

    // Whether the tab was laid out narrower than its caption needs.
    bool IsClipped() const { return m_rect.width < m_fullWidth; }

    std::string m_caption;
    // The caption's width plus the text padding on both sides; -1 until first measured.
    int m_fullWidth = -1;
    // Where the tab lies in the strip; empty while not laid out.
    wxRect m_rect;
    // Where it lay before the last layout, to find tabs that moved.
    wxRect m_previousRect;
};

// The three pens the tab strips and property bars draw their edges with, in the current
// system colours: button highlight, button shadow and button text.
struct TabPens {
    static wxColour Highlight();
    static wxColour Shadow();
    static wxColour Text();
};
