#pragma once
// The program's status bar: indicator panes made from an array of string ids, and a
// progress window that covers the bar while a long operation reports its progress. While
// the progress shows, the bar is in simple mode: its panes keep their texts but are not
// drawn, so that the part of the bar beside the progress window stays blank.
#include <wx/statusbr.h>

#include <string>
#include <vector>

class CProgressTextWindow;

class CKVStatusBar : public wxStatusBar {
public:
    enum : int { progressWindowId = 101 };

    CKVStatusBar();
    ~CKVStatusBar() override;

    // Creates the bar (clipping its children) and its hidden progress window over the
    // bar's client area, with the progress range 0 to 100 at position 0. The bar keeps
    // its bar id itself (the window takes an id of wx's choosing, as the program's bar
    // ids lie above wx's range).
    bool Create(wxWindow* parent, int barId, long style = wxSTB_DEFAULT_STYLE);
    int GetBarId() const { return m_barId; }

    // Makes one pane for each string id: id 0 is the message pane, which takes the room
    // left over; every other pane is as wide as its id's string in the bar's font. The
    // ids are kept. False, with the panes left as they were, when there are no ids or
    // an id other than 0 has no string.
    bool SetIndicators(const unsigned* ids, int count);
    // Sets the bar's own indicators; false here, as this bar has none of its own.
    virtual bool SetDefaultIndicators();
    // The string id of pane `index`, 0 for an index out of range.
    unsigned GetItemID(int index) const;
    // The pane of a string id; -1 when no pane has it.
    int CommandToIndex(unsigned id) const;

    // Shows the progress window over the bar with its progress control, an empty second
    // text and, with `showCancel`, a Cancel button that sets *cancelFlag (reset to 0 now).
    // Nothing happens while the progress already shows.
    void BeginProgress(bool showCancel, int* cancelFlag);
    // Hides the progress window and shows the panes again; nothing when it is not shown.
    void EndProgress();
    void ShowProgressControl();
    void HideProgressControl();
    void SetProgressText(const std::string& text);
    void SetSecondaryText(const std::string& text);
    void SetProgressRange(int lower, int upper);
    void SetProgressPosition(int position);

    bool IsProgressShown() const { return m_progressShown != 0; }
    CProgressTextWindow* GetProgressWindow() const { return m_progressWindow; }

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void RepaintNow();

    CProgressTextWindow* m_progressWindow = nullptr;
    int m_barId = 0;
    int m_progressShown = 0;
    std::vector<unsigned> m_indicators;
};
