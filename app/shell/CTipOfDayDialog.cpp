#include "shell/CTipOfDayDialog.h"

#include "resources/AppStrings.h"
#include "dialogs/PageHelp.h"
#include "program/ProgramGlobals.h"
#include "drawnpictures/ProgramPictures.h"
#include "system/Profile.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace {

constexpr const char* kSection = "Tip";
constexpr const char* kStartUpValue = "StartUp";
constexpr const char* kFilePosValue = "FilePos";
constexpr const char* kTimeStampValue = "TimeStamp";

constexpr unsigned kDidYouKnow = 121;
constexpr unsigned kNoTipsFile = 122;
constexpr unsigned kTroubleReading = 123;
constexpr unsigned kProgramName = 128;

// Lines are read in pieces of at most this many characters (the terminator included).
constexpr int kLineBuffer = 1000;

// The modification time as ctime writes it, without its line end.
std::string TimeText(std::time_t time)
{
    const char* text = std::ctime(&time);
    std::string result = text ? text : "";
    while (!result.empty() && std::strchr(" \t\r\n\v\f", result.back()))
        result.pop_back();
    return result;
}

} // namespace

CTipOfDayDialog::CTipOfDayDialog(wxWindow* parent) : wxDialog(parent, IDD, "Tip of the Day")
{
    // The heading frame and the tip text form one white panel; the bulb and "Did you
    // know..." are painted into the frame's place.
    const wxSize bulb = LoadProgramPicture(IDB_LIGHTBULB).GetSize();
    auto* heading = new wxWindow(this, headingFrameId, wxDefaultPosition, wxSize(320, bulb.y));
    heading->Hide();
    auto* text = new wxStaticText(this, tipTextId, wxString(), wxDefaultPosition, wxSize(320, 120),
                                  wxST_NO_AUTORESIZE);
    text->SetBackgroundColour(*wxWHITE);
    text->SetForegroundColour(*wxBLACK);
    auto* startup = new wxCheckBox(this, startupCheckId, "&Show Tips on StartUp");
    auto* next = new wxButton(this, nextTipId, "&Next Tip");
    auto* close = new wxButton(this, wxID_OK, "&Close");

    auto* panel = new wxBoxSizer(wxVERTICAL);
    panel->Add(heading, 0, wxEXPAND | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    panel->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 0);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(close, 0, wxEXPAND | wxBOTTOM, 6);
    buttons->Add(next, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(panel, 1, wxEXPAND | wxALL, 12);
    top->Add(buttons, 0, wxTOP | wxRIGHT, 12);
    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(top, 1, wxEXPAND);
    all->Add(startup, 0, wxLEFT | wxBOTTOM, 12);
    SetSizerAndFit(all);
    Centre();
    close->SetDefault();
    // "Close" is the OK button: Esc and the close box must cancel, not press it.
    SetEscapeId(wxID_CANCEL);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE)
            Close();
        else
            event.Skip();
    });

    Bind(wxEVT_INIT_DIALOG, &CTipOfDayDialog::OnInitDialog, this);
    BindPageHelp(this, [] { return int(IDD); });
    Bind(wxEVT_BUTTON, &CTipOfDayDialog::OnNextTip, this, nextTipId);
    Bind(wxEVT_BUTTON, &CTipOfDayDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_PAINT, &CTipOfDayDialog::OnPaint, this);

    platform::Profile& profile = platform::Profile::Current();
    m_bStartup = IsShownAtStartup();
    long offset = profile.GetProfileInt(kSection, kFilePosValue, 0);

    const std::string path = TipsFilePath();
    m_pStream = std::fopen(path.c_str(), "r");
    if (!m_pStream) {
        m_strTip = LoadAppString(kNoTipsFile);
        return;
    }

    // A tips file changed since the last showing starts again at its first tip.
    struct stat status {};
    const bool known = fstat(fileno(m_pStream), &status) == 0;
    if (known) {
        const std::string stamp = TimeText(status.st_mtime);
        if (stamp != profile.GetProfileString(kSection, kTimeStampValue)) {
            offset = 0;
            profile.WriteProfileString(kSection, kTimeStampValue, stamp);
        }
    }

    // A position outside the file (a damaged profile) is its start.
    if (offset < 0 || (known && offset > status.st_size))
        offset = 0;
    if (std::fseek(m_pStream, offset, SEEK_SET) != 0)
        ShowReadError();
    else
        GetNextTipString(m_strTip);
}

CTipOfDayDialog::~CTipOfDayDialog()
{
    if (m_pStream) {
        platform::Profile::Current().WriteProfileInt(kSection, kFilePosValue,
                                                     static_cast<int>(std::ftell(m_pStream)));
        std::fclose(m_pStream);
    }
}

bool CTipOfDayDialog::IsShownAtStartup()
{
    return platform::Profile::Current().GetProfileInt(kSection, kStartUpValue, 0) == 0;
}

std::string CTipOfDayDialog::TipsFilePath()
{
    return g_documentsFolder.empty() ? std::string("Tips.txt") : g_documentsFolder + "/Tips.txt";
}

void CTipOfDayDialog::GetNextTipString(std::string& tip)
{
    // One pass from the top of the file without a tip line means the file has none: the
    // reading stops there rather than going round for ever.
    bool wrapped = false;
    char buffer[kLineBuffer];
    for (;;) {
        if (!std::fgets(buffer, kLineBuffer, m_pStream)) {
            if (wrapped) {
                tip.clear();
                return;
            }
            wrapped = true;
            if (std::fseek(m_pStream, 0, SEEK_SET) != 0)
                ShowReadError();
            continue;
        }
        std::string line = buffer;
        // The file is read as text: a line that ends in CR LF ends in a line feed.
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
            line.erase(line.size() - 2, 1);
        if (line.empty() || line[0] == '\t' || line[0] == '\n' || line[0] == ' ' || line[0] == ';')
            continue;
        tip = line;
        return;
    }
}

void CTipOfDayDialog::ShowReadError()
{
    wxMessageBox(wxString::FromUTF8(LoadAppString(kTroubleReading)), wxString::FromUTF8(LoadAppString(kProgramName)),
                 wxOK, this);
}

bool CTipOfDayDialog::TransferDataToWindow()
{
    DoDataExchange(false);
    return true;
}

bool CTipOfDayDialog::TransferDataFromWindow()
{
    DoDataExchange(true);
    return true;
}

void CTipOfDayDialog::DoDataExchange(bool saving)
{
    auto* startup = static_cast<wxCheckBox*>(FindWindow(startupCheckId));
    if (saving) {
        m_bStartup = startup->GetValue();
    } else {
        startup->SetValue(m_bStartup);
        FindWindow(tipTextId)->SetLabel(wxString::FromUTF8(m_strTip));
    }
}

void CTipOfDayDialog::OnInitDialog(wxInitDialogEvent&)
{
    TransferDataToWindow();
    FindWindow(nextTipId)->Enable(m_pStream != nullptr);
}

void CTipOfDayDialog::OnNextTip(wxCommandEvent&)
{
    GetNextTipString(m_strTip);
    // Only the tip is refreshed: the check box keeps what the user set in it.
    FindWindow(tipTextId)->SetLabel(wxString::FromUTF8(m_strTip));
}

void CTipOfDayDialog::OnOK(wxCommandEvent&)
{
    TransferDataFromWindow();
    EndModal(wxID_OK);
    platform::Profile::Current().WriteProfileInt(kSection, kStartUpValue, m_bStartup ? 0 : 1);
}

void CTipOfDayDialog::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect frame = FindWindow(headingFrameId)->GetRect();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(frame);

    // The bulb as tall as it is and as wide as the frame allows; the heading beside it,
    // centred over the bulb's height.
    const wxBitmap bulb(LoadProgramPicture(IDB_LIGHTBULB), 24);
    const int width = std::min(bulb.GetWidth(), frame.width);
    dc.DrawBitmap(bulb.GetSubBitmap(wxRect(0, 0, width, bulb.GetHeight())), frame.GetTopLeft());
    const wxString heading = wxString::FromUTF8(LoadAppString(kDidYouKnow));
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const wxSize extent = dc.GetTextExtent(heading);
    dc.DrawText(heading, frame.x + width, frame.y + (bulb.GetHeight() - extent.y) / 2);
}
