// F1 pressed through the X server in the document file dialog (open and save) and the
// import dialog: the toolkit's chooser hands the key to the program, which shows the
// book's pop-up for the focused control of its panel, or the dialog's own pop-up for the
// chooser's controls; Esc then closes the pop-up and leaves the dialog open.
#include "MainFrameFixture.h"

#include "program/DialogIds.h"
#include "picturedata/CBitmapData.h"
#include "filedialogs/CFileBitmaps.h"
#include "picture/CFileExportBitmap.h"
#include "filedialogs/CFileImport.h"
#include "filedialogs/CFileManagement.h"
#include "shell/CKorvaneApp.h"
#include "support/ChooserInput.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "system/WinHelp.h"
#include "TestBuildPaths.h"

#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The type of the toolkit widget that has the focus in the chooser, such as
// "GtkTreeView" for the file list.
std::string FocusedWidgetType(wxWindow& dialog)
{
    using GetFocus = void*(void*);
    using TypeName = const char*(void*);
    const auto getFocus = reinterpret_cast<GetFocus*>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
    const auto typeName = reinterpret_cast<TypeName*>(dlsym(RTLD_DEFAULT, "g_type_name_from_instance"));
    void* focus = getFocus && dialog.GetHandle() ? getFocus(dialog.GetHandle()) : nullptr;
    const char* name = focus && typeName ? typeName(focus) : nullptr;
    return name ? name : "";
}

// Gives the X keyboard focus to the dialog's window, as a window manager does that keeps
// it there while a pop-up shows.
void GiveKeyboardTo(wxWindow& dialog)
{
    using WindowOf = void*(void*);
    using XidOf = unsigned long(void*);
    const auto window = reinterpret_cast<WindowOf*>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto xid = reinterpret_cast<XidOf*>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    void* gdkWindow = window && dialog.GetHandle() ? window(dialog.GetHandle()) : nullptr;
    ASSERT_TRUE(gdkWindow && xid);
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetInputFocus(display, xid(gdkWindow), RevertToParent, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

class FileDialogHelp : public test::MainFrameFixture {
protected:
    void SetUp() override
    {
        test::MainFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The real help of the built book, with each call noted.
        theApp.SetHelpViewer([this](const std::string&, unsigned command, std::uint32_t data) {
            m_calls.push_back(data);
            EXPECT_EQ(command, unsigned(platform::HELP_CONTEXTPOPUP));
            return platform::WinHelp(KORVANE_HELP_BOOK, command, data);
        });
    }
    void TearDown() override
    {
        theApp.SetHelpViewer(nullptr);
        test::MainFrameFixture::TearDown();
    }

    std::vector<std::uint32_t> m_calls;
};

SERIAL_TEST_F(FileDialogHelp, F1ShowsThePopUpOfTheFocusedControlAndEscClosesOnlyThePopUpWithRealInput)
{
    const std::string filter = "Korvane Files (*.kvn)|*.kvn";
    const CBitmapData exportSettings;
    const struct {
        const char* what;
        std::function<std::unique_ptr<wxFileDialog>()> make;
        // The control of the panel given the focus; 0 leaves it where the chooser puts it.
        int panelControl;
        std::string focusedType;
        std::uint32_t context;
        // Whether the keyboard goes back to the dialog while the pop-up shows, as some
        // window managers have it; otherwise the pop-up keeps the keyboard it took.
        bool keyboardInDialog;
    } cases[] = {
        {"open, on the preview",
         [&] { return std::make_unique<CFileManagement>(true, "kvn", "", 0, filter, m_frame); },
         CFileManagement::kPreviewId, "", DialogHelpContext(CFileManagement::kOpenTemplate, CFileManagement::kPreviewId),
         false},
        {"open, on the file list",
         [&] { return std::make_unique<CFileManagement>(true, "kvn", "", 0, filter, m_frame); }, 0, "GtkTreeView",
         DialogHelpContext(CFileManagement::kOpenTemplate, 0), true},
        {"save, on the name field",
         [&] { return std::make_unique<CFileManagement>(false, "kvn", "Logo", 0, filter, m_frame); }, 0,
         "GtkFileChooserEntry", DialogHelpContext(CFileManagement::kSaveTemplate, 0), false},
        {"import, on the file list",
         [&] { return std::make_unique<CFileImport>(true, "3ds", "", 0, "", m_frame); }, 0, "GtkTreeView",
         DialogHelpContext(CFileImport::kTemplateId, 0), true},
        {"open picture, on the preview",
         [&] { return std::make_unique<CFileBitmaps>(true, nullptr, nullptr, 6, nullptr, m_frame); },
         CFileBitmaps::kPreviewId, "", DialogHelpContext(CFileBitmaps::kTemplateId, CFileBitmaps::kPreviewId), false},
        {"export, on the name field",
         [&] { return std::make_unique<CFileExportBitmap>(false, nullptr, exportSettings, 1, 6, nullptr, m_frame); }, 0,
         "GtkFileChooserEntry", DialogHelpContext(CFileExportBitmap::kTemplateId, 0), false},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto entry = platform::FindHelpEntry(KORVANE_HELP_BOOK, c.context);
        ASSERT_TRUE(entry && !entry->popup.empty()) << "the book has no pop-up for " << std::hex << c.context;
        const std::unique_ptr<wxFileDialog> dialog = c.make();
        m_calls.clear();
        std::string focused;
        std::string shown;
        bool overDialog = false;
        bool openBeforeEsc = false;
        bool openAfterEsc = false;
        bool popupAfterEsc = true;
        const int result = test::DriveChooser(*dialog, {
            [&] {
                test::PointAt(*dialog);
                if (c.panelControl) {
                    wxWindow* control = dialog->GetExtraControl()->FindWindow(c.panelControl);
                    ASSERT_NE(control, nullptr);
                    control->SetFocus();
                    test::PumpUntil([&] { return control->HasFocus(); });
                    focused = control->HasFocus() ? "panel" : FocusedWidgetType(*dialog);
                } else {
                    focused = FocusedWidgetType(*dialog);
                }
            },
            [&] { test::PressKey(WXK_F1); },
            [&] {
                test::PumpUntil([] { return platform::OpenHelpPopup() != nullptr; });
                if (wxWindow* popup = platform::OpenHelpPopup()) {
                    shown = popup->GetLabel().utf8_string();
                    overDialog = popup->IsShownOnScreen() &&
                                 test::ChooserRect(*dialog).Intersects(popup->GetScreenRect());
                    test::CaptureScreen("file-dialog-help-" + std::to_string(++shot) + ".png");
                }
                // The pointer leaves the pop-up: a window without the focus takes the
                // keys under the pointer.
                wxUIActionSimulator().MouseMove(test::ChooserRect(*dialog).GetTopLeft() + wxPoint(30, 30));
                if (c.keyboardInDialog) {
                    GiveKeyboardTo(*dialog);
                    test::Settle(std::chrono::milliseconds(300));
                }
                openBeforeEsc = platform::OpenHelpPopup() != nullptr;
                test::PressKey(WXK_ESCAPE);
            },
            [&] {
                test::PumpUntil([] { return platform::OpenHelpPopup() == nullptr; });
                popupAfterEsc = platform::OpenHelpPopup() != nullptr;
                openAfterEsc = dialog->IsShown();
                test::PressKey(WXK_ESCAPE);
            },
        });
        EXPECT_EQ(focused, c.panelControl ? "panel" : c.focusedType);
        EXPECT_EQ(result, wxID_CANCEL);
        ASSERT_EQ(m_calls.size(), 1u) << "F1 asked for no help, or for more than one";
        EXPECT_EQ(m_calls[0], c.context) << std::hex << m_calls[0];
        EXPECT_EQ(shown, entry->popup);
        EXPECT_TRUE(overDialog) << "the pop-up does not show over the dialog";
        EXPECT_TRUE(openBeforeEsc) << "the pop-up closed before Esc";
        EXPECT_FALSE(popupAfterEsc) << "Esc left the pop-up open";
        EXPECT_TRUE(openAfterEsc) << "Esc closed the dialog under the pop-up";
        EXPECT_EQ(platform::OpenHelpPopup(), nullptr);
    }
}

} // namespace
