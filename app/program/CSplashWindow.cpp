#include "program/CSplashWindow.h"

#include "program/ProgramGlobals.h"
#include "drawnpictures/ProgramPictures.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/stattext.h>

bool CSplashWindow::s_enabled = false;
CSplashWindow* CSplashWindow::s_splashWnd = nullptr;
std::string CSplashWindow::s_statusText;
bool CSplashWindow::s_statusVisible = false;

CSplashWindow::CSplashWindow() = default;

CSplashWindow::~CSplashWindow()
{
    if (s_splashWnd == this)
        s_splashWnd = nullptr;
}

void CSplashWindow::EnableSplashScreen(bool enable)
{
    s_enabled = enable;
}

void CSplashWindow::ShowSplashScreen(wxWindow* parent)
{
    if (!s_enabled || s_splashWnd)
        return;
    auto* splash = new CSplashWindow;
    if (!splash->Create(parent)) {
        delete splash;
        return;
    }
    s_splashWnd = splash;
    splash->Show();
    splash->Update();
}

void CSplashWindow::HideSplashScreen()
{
    if (s_splashWnd) {
        // wx deletes the object once its window is gone; from now on none exists.
        CSplashWindow* splash = s_splashWnd;
        s_splashWnd = nullptr;
        splash->Destroy();
        if (wxTheApp)
            if (wxWindow* main = wxTheApp->GetTopWindow(); main && main != splash)
                main->Update();
    }
    s_statusVisible = false;
}

void CSplashWindow::SetStatusText(const std::string& text)
{
    s_statusText = text;
    if (s_statusVisible && g_startupStatusWnd)
        g_startupStatusWnd->SetLabel(wxString::FromUTF8(text));
}

bool CSplashWindow::Create([[maybe_unused]] wxWindow* parent)
{
    // The splash window has no owner: it stands on its own until the main window shows.
    const wxImage picture = LoadProgramPicture(g_hasGLPalette ? IDB_SPLASH_PALETTE : IDB_SPLASH);
    if (!picture.IsOk())
        return false;
    m_picture = wxBitmap(picture, 24);
    g_showFontLoadingText = 0;

    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxFrame::Create(nullptr, wxID_ANY, wxString(), wxPoint(0, 0), m_picture.GetSize(),
                         wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP))
        return false;
    Bind(wxEVT_PAINT, &CSplashWindow::OnPaint, this);
    Centre();
    return true;
}

void CSplashWindow::OnPaint(wxPaintEvent&)
{
    // True-colour displays have no palette to realise; the picture is copied 1:1 over
    // the client area.
    wxPaintDC dc(this);
    dc.DrawBitmap(m_picture, 0, 0);
}
