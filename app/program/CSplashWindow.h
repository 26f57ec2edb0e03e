#pragma once
// The picture shown while the program starts: a borderless window with the product's
// logo, centred on the screen, taken down before the main window shows. At most one
// exists, so every service is static.
#include <wx/bitmap.h>
#include <wx/frame.h>

#include <string>

class CSplashWindow : public wxFrame {
public:
    // Sets whether ShowSplashScreen may show the window (start-up passes the command
    // line's choice: no splash for embedding and automation starts).
    static void EnableSplashScreen(bool enable);
    // Shows the splash window and paints it at once, unless it is disabled or one exists.
    static void ShowSplashScreen(wxWindow* parent = nullptr);
    // Takes the splash window down when there is one and repaints the main window.
    static void HideSplashScreen();
    // Keeps the start-up progress text. The start-up status window is never made, so
    // the text is only stored.
    static void SetStatusText(const std::string& text);

    // The splash window, or none.
    static CSplashWindow* GetSplashWindow() { return s_splashWnd; }
    static const std::string& GetStatusText() { return s_statusText; }

    ~CSplashWindow() override;

    // Takes the picture (the palette version when the OpenGL palette is in use), stops
    // the font list from showing its loading text, and makes the window: no border, no
    // title, the picture's size, centred. False when the window cannot be made.
    bool Create(wxWindow* parent);

    const wxBitmap& GetPicture() const { return m_picture; }

private:
    CSplashWindow();

    void OnPaint(wxPaintEvent& event);

    wxBitmap m_picture;

    static bool s_enabled;
    static CSplashWindow* s_splashWnd;
    static std::string s_statusText;
    static bool s_statusVisible;
};
