#pragma once
// Tip of the Day: one tip at a time from the tips file of the Documents folder. Where the
// next tip starts is kept in the profile, so each showing goes on after the last tip
// shown; a tips file with another modification time starts again at its top. The user
// can turn the tips at start-up off.
#include <wx/dialog.h>

#include <cstdio>
#include <string>

class CTipOfDayDialog : public wxDialog {
public:
    enum : int {
        IDD = 117,
        headingFrameId = 1000, // hidden; marks where the bulb and the heading are painted
        startupCheckId = 1001,
        nextTipId = 1002,
        tipTextId = 1004,
    };

    // Reads the profile, opens the tips file and takes the tip at the stored position.
    explicit CTipOfDayDialog(wxWindow* parent = nullptr);
    // Keeps the position after the last tip shown in the profile and closes the file.
    ~CTipOfDayDialog() override;

    // The tips file: "Tips.txt" in the Documents folder.
    static std::string TipsFilePath();
    // Whether the user wants a tip at each start (the profile's choice, read without
    // making the dialog).
    static bool IsShownAtStartup();

    // Reads on to the next tip line (one that does not begin with a tab, a line end, a
    // blank or ';') and stores it with its line end; after the end of the file it goes
    // on from the top. A file without any tip line gives an empty text.
    void GetNextTipString(std::string& tip);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // Show tips at start-up (the check box) and the tip shown.
    bool m_bStartup = true;
    std::string m_strTip;

    bool HasTipsFile() const { return m_pStream != nullptr; }

private:
    void DoDataExchange(bool saving);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnNextTip(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnPaint(wxPaintEvent& event);
    void ShowReadError();

    std::FILE* m_pStream = nullptr;
};
