#pragma once
// A small child window that shows the progress of long engine work: a main text, a
// progress bar, a second text after the bar and, when asked for, a Cancel button that
// sets a flag owned by the caller. Work that writes its progress here runs on the UI
// thread, so each update paints at once through DrawDuringWork: while a Cancel button is
// shown, a click on it, Esc and a close arrive while the work goes on; other input is
// refused. It is the progress the engine's long work reports to.
#include "progress/WorkProgress.h"

#include <wx/window.h>

#include <string>

class wxButton;
class wxDC;
class wxGauge;

class CProgressTextWindow : public wxWindow, public WorkProgress {
public:
    enum : int {
        cancelButtonId = 2,
        progressControlId = 99,
        progressControlWidth = 200,
        progressControlHeight = 14,
        cancelButtonWidth = 100,
    };

    CProgressTextWindow();
    // Creates the window without a border; false on failure.
    bool Create(wxWindow* parent, wxWindowID id, const wxRect& rect, long style = 0,
                const std::string& name = "CProgressTextWindow");

    void SetDisplayText(const std::string& text);
    void SetSecondaryDisplayText(const std::string& text);
    const std::string& GetDisplayText() const { return m_text; }
    const std::string& GetSecondaryDisplayText() const { return m_secondaryText; }
    void SetProgressRange(int lower, int upper);
    void SetProgressPosition(int position) override;
    // Shows the text, moves the bar to 0 and gives it the range 0 to count.
    void BeginProgressStep(const std::string& text, int count) override;

    // Binds the caller's flag (reset to 0 when given) and shows the Cancel button.
    void ShowCancelButton(int* cancelFlag);
    // Unbinds the flag and hides the button.
    void HideCancelButton();
    // Whether the user asked the work to stop: the bound flag is set (by Cancel, or by
    // whoever else was given the flag, such as an Esc key filter).
    bool IsCancelRequested() const override { return m_cancelFlag && *m_cancelFlag; }
    void ShowProgressControl();
    void HideProgressControl();
    // Sizes the window to its texts and moves the progress bar after the main text.
    void UpdateControlPositions();
    // Draws the window now and takes the Cancel button's, Esc's and a close's input, as
    // each update does: for work that goes on a while without one.
    void KeepResponsive();

protected:
    // The x of the main text, of the bar and of the second text for the present texts.
    struct Layout {
        int textX;
        int barX;
        int secondaryX;
        int width;
    };
    Layout ComputeLayout() const;
    // The parent's font, or the window's own when the parent has none.
    wxFont PaintFont() const;
    void PaintBackground(wxDC& dc) const;
    void PaintTexts(wxDC& dc) const;

private:
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCancel(wxCommandEvent& event);
    void RefreshChild(wxWindow* child);

    wxButton* m_cancelButton = nullptr;
    std::string m_text;
    int* m_cancelFlag = nullptr;
    // The font of the text when the parent has none.
    mutable wxFont m_font;
    wxGauge* m_progressControl = nullptr;
    std::string m_secondaryText;
    int m_lower = 0;
};
