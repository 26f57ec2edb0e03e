#pragma once
// A small bordered pop-up that shows a sample text in one font face, for the font list
// of the text settings while it is dropped down. It only paints; it takes no input.
#include <wx/popupwin.h>

#include <string>

class CFontData;
class wxDC;

class CFontSampleWnd : public wxPopupWindow {
public:
    // The sample text "Sample", no face; no window until Create.
    CFontSampleWnd();
    ~CFontSampleWnd() override;

    // Makes the pop-up over `rect` (screen position and size), owned by `parent`, with a
    // simple border and the extra style given. False when it cannot be made.
    bool Create(long extraStyle, const wxRect& rect, wxWindow* parent);

    // The face to show (not owned); the window repaints at once.
    void SetFontData(CFontData* fontData);
    // The sample on one line: carriage returns become blanks, line feeds are dropped,
    // and an empty text becomes "Sample". The window repaints at once.
    void SetSampleText(const std::string& text);

    const std::string& GetSampleText() const { return m_strSample; }
    CFontData* GetFontData() const { return m_pFontData; }

    // What a paint of the whole window draws: the tool-tip background, then the sample
    // centred in the face 48 pixels high (from the left or top edge when it does not
    // fit). Without a face only the background.
    void Draw(wxDC& dc);

private:
    void OnEraseBkgnd(wxDC& dc);
    void OnPaint(wxPaintEvent& event);
    void PaintSample(wxDC& dc);
    void Repaint();

    std::string m_strSample;
    CFontData* m_pFontData = nullptr;
    bool m_created = false;
};
