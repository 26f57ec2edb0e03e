#pragma once
// A small bordered pop-up above every other window that shows one line of text, such as
// the value under the mouse, centred below a point of its owner. The owner shows it with
// MoveToPoint and hides or destroys it; SetText only resizes and repaints it.
#include <wx/font.h>
#include <wx/popupwin.h>

#include <string>

class CValueTip : public wxPopupWindow {
public:
    CValueTip();
    ~CValueTip() override;

    // Creates the tip, hidden, at the rectangle with the style and a simple border, owned
    // by `owner` (may be null), with an empty text.
    bool Create(const wxRect& rect, wxWindow* owner, long style = 0);

    // Shows `text`, or "Empty" for an empty text: the tip becomes the text's size in its
    // font plus 6 pixels in each direction and is repainted at once when it is shown.
    void SetText(const std::string& text);
    const std::string& GetText() const { return m_text; }
    const wxFont& GetTipFont() const { return m_font; }

    // Shows the tip, without taking the focus and at its size, with its top edge at y and
    // its left edge half its width left of x; x and y are in the owner's client
    // coordinates, or in screen coordinates for a tip without owner.
    void MoveToPoint(int x, int y);

private:
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);

    std::string m_text;
    wxFont m_font;
};
