#pragma once
// A modeless progress box: a caption, a text, a progress bar and, when the caller gives
// a cancel flag, a Cancel button that sets it. Used where no main window carries a
// progress display in its status bar. The caller polls its flag, ends the work and
// destroys the dialog; the dialog never closes itself.
#include <wx/dialog.h>

#include <string>

class wxGauge;

class CProgressDialog : public wxDialog {
public:
    // The dialog and control ids.
    enum : int {
        IDD = 162,
        groupBoxId = 1184,
        textId = 1185,
        progressId = 1167,
        percentLabelId = 1187,
    };

    // Makes no window yet; Create does, over this parent unless it is given another.
    explicit CProgressDialog(wxWindow* parent = nullptr);

    // Stores the caption shown when the dialog is initialised.
    void SetCaption(const std::string& caption) { m_caption = caption; }
    // The caller's flag: set before Create, the dialog shows Cancel, which sets it to 1.
    void SetCancelFlag(int* cancelFlag) { m_cancelFlag = cancelFlag; }
    // Creates the window, hidden, and initialises it; false when it cannot be made.
    bool Create(wxWindow* parent = nullptr);

    // Stores the text and shows it once the dialog is initialised.
    void SetText(const std::string& text);
    // Stores the range and sets the bar's once the dialog is initialised.
    void SetRange(int lower, int upper);
    // Moves the bar once the dialog is initialised; the position is not stored.
    void SetPos(int position);
    // Draws the dialog's latest text and position now. The work that shows this dialog
    // runs on the UI thread and keeps the main loop from drawing anything until it ends;
    // here the toolkit draws (DrawDuringWork): with a cancel flag, Cancel, Esc and the
    // close box set it now; no other input, timer or idle handler runs inside the work.
    void ShowProgressNow();

    const std::string& GetText() const { return m_text; }
    const std::string& GetCaption() const { return m_caption; }

protected:
    // Centres the dialog, shows the caption, text and range with the bar at the lower
    // bound; without a cancel flag hides Cancel and ends the dialog just below its top.
    bool OnInitDialog();
    // Sets the caller's flag to 1 when there is one; the dialog stays open.
    void OnCancel(wxCommandEvent& event);

private:
    void ApplyRange();

    wxWindow* m_owner;

    wxWindow* m_textControl = nullptr;
    wxGauge* m_progressControl = nullptr;
    int m_lower = 0;
    std::string m_text;
    std::string m_caption;
    int m_upper = 0;
    int* m_cancelFlag = nullptr;
};
