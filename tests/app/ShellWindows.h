#pragma once
// What the suites of the program's small windows share: a wx session under the X display,
// a fresh profile for each test, drawing a window into a picture and catching modal boxes
// without showing them.
#include "support/ProfileInTempDir.h"
#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace shelltest {

class ShellWindows : public test::ProfileInTempDir {
protected:
    void SetUp() override
    {
        test::ProfileInTempDir::SetUp();
        if (!test::HaveDisplay())
            GTEST_SKIP() << "no X display";
        static test::WxSession* session = new test::WxSession; // one per process, kept to its end
        ASSERT_TRUE(session->Ok());
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }

    static void Wait(int milliseconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        test::PumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }

    // The window drawn by its own painting (its children included) into a bitmap, also
    // saved as a PNG picture. GTK draws it into a memory surface, so windows of other
    // tests on the same display cannot cover it. GTK is reached through the process's
    // own symbols: wx has loaded it, and the tests need no GTK headers.
    static wxImage Grab(wxWindow* window, const char* pictureName)
    {
        window->Raise();
        window->Refresh();
        window->Update();
        Wait(300);
        using Surface = void*;
        const auto symbol = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
        const auto createSurface = reinterpret_cast<Surface (*)(int, int, int)>(symbol("cairo_image_surface_create"));
        const auto create = reinterpret_cast<void* (*)(Surface)>(symbol("cairo_create"));
        const auto draw = reinterpret_cast<void (*)(void*, void*)>(symbol("gtk_widget_draw"));
        const auto destroy = reinterpret_cast<void (*)(void*)>(symbol("cairo_destroy"));
        const auto flush = reinterpret_cast<void (*)(Surface)>(symbol("cairo_surface_flush"));
        const auto data = reinterpret_cast<unsigned char* (*)(Surface)>(symbol("cairo_image_surface_get_data"));
        const auto stride = reinterpret_cast<int (*)(Surface)>(symbol("cairo_image_surface_get_stride"));
        const auto destroySurface = reinterpret_cast<void (*)(Surface)>(symbol("cairo_surface_destroy"));
        EXPECT_TRUE(createSurface && create && draw && destroy && flush && data && stride && destroySurface);
        if (!(createSurface && create && draw && destroy && flush && data && stride && destroySurface))
            return wxImage();
        const wxSize size = window->GetSize();
        Surface surface = createSurface(1 /* CAIRO_FORMAT_RGB24 */, size.x, size.y);
        void* context = create(surface);
        draw(window->GetHandle(), context);
        destroy(context);
        flush(surface);
        // RGB24 keeps each pixel in a native-endian 32-bit word as 0x00RRGGBB.
        wxImage image(size);
        const unsigned char* rows = data(surface);
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                std::uint32_t word;
                std::memcpy(&word, rows + y * stride(surface) + x * 4, 4);
                image.SetRGB(x, y, (word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
            }
        destroySurface(surface);
        // The client area: without the frame a window manager may draw around it.
        const wxPoint client = window->ClientToScreen(wxPoint(0, 0)) - window->GetScreenPosition();
        const wxImage clientImage = image.GetSubImage(wxRect(client, window->GetClientSize()));
        EXPECT_TRUE(clientImage.SaveFile(test::OutputPath(pictureName).string(), wxBITMAP_TYPE_PNG));
        return clientImage;
    }

    static void Press(wxWindow* window, int id)
    {
        wxWindow* button = window->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }
};

// Answers every modal dialog with OK without showing it and keeps its title and, for a
// message box, its text.
class ModalCatcher : public wxModalDialogHook {
public:
    ModalCatcher() { Register(); }
    ~ModalCatcher() override { Unregister(); }

    struct Caught {
        std::string title;
        std::string message;
    };
    std::vector<Caught> caught;

protected:
    int Enter(wxDialog* dialog) override
    {
        Caught entry{dialog->GetTitle().utf8_string(), {}};
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            entry.message = box->GetMessage().utf8_string();
        caught.push_back(entry);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

} // namespace shelltest
