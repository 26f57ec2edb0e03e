// The real help window asked for with F1 from a modal dialog: it opens over the dialog
// (transient for it), takes clicks while the dialog's modal loop runs, comes forward
// again when the dialog is brought forward, and when it closes the focus goes back to the
// dialog's control.
#include "MainFrameFixture.h"

#include "shell/CKorvaneApp.h"
#include "common/CNameDialog.h"
#include "common/ToolkitSymbol.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "system/WinHelp.h"
#include "TestBuildPaths.h"

#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

wxNotebook* FindNotebook(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* book = dynamic_cast<wxNotebook*>(child))
            return book;
        if (wxNotebook* inner = FindNotebook(child))
            return inner;
    }
    return nullptr;
}

// The place of a window among the screen's windows, bottom first: the place of its
// top-level X window (or of the window manager's frame around it) among the root
// window's children. The X calls are looked up at run time, as the toolkit's are.
int StackingPlace(wxWindow* window)
{
    using GetDisplay = void*();
    using GetGdkWindow = void*(void* widget);
    using GetXid = unsigned long(void* gdkWindow);
    using QueryTree = int(void* display, unsigned long window, unsigned long* root, unsigned long* parent,
                          unsigned long** children, unsigned* count);
    using Free = int(void* data);
    auto* display = ToolkitSymbol<GetDisplay>("gdk_x11_get_default_xdisplay");
    auto* gdkWindow = ToolkitSymbol<GetGdkWindow>("gtk_widget_get_window");
    auto* xid = ToolkitSymbol<GetXid>("gdk_x11_window_get_xid");
    auto* queryTree = ToolkitSymbol<QueryTree>("XQueryTree");
    auto* release = ToolkitSymbol<Free>("XFree");
    if (!display || !gdkWindow || !xid || !queryTree || !release || !window->GetHandle())
        return -1;
    unsigned long current = xid(gdkWindow(window->GetHandle()));
    unsigned long root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    for (;;) {
        if (!queryTree(display(), current, &root, &parent, &children, &count))
            return -1;
        if (children)
            release(children);
        if (parent == root)
            break;
        current = parent;
    }
    if (!queryTree(display(), root, &root, &parent, &children, &count))
        return -1;
    int place = -1;
    for (unsigned i = 0; i < count; ++i)
        if (children[i] == current)
            place = int(i);
    if (children)
        release(children);
    return place;
}

using HelpOverADialog = test::MainFrameFixture;

SERIAL_TEST_F(HelpOverADialog, OpensOverTheDialogTakesInputAndGivesTheFocusBackWithRealInput)
{
    // The program looks for its book beside itself: the test program gets a copy there.
    const std::string own = theApp.GetHelpFilePath();
    std::error_code error;
    fs::copy_file(KORVANE_HELP_BOOK, own, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << own;
    theApp.SetHelpViewer(nullptr);
    m_frame->Show();
    test::Settle(std::chrono::milliseconds(200));

    CNameDialog dialog(0, m_frame);
    bool opened = false;
    int pageAfterClick = -1;
    bool focusBack = false;
    bool helpAboveDialog = false;
    test::RunModal(dialog, [&] {
        wxTextCtrl* field = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (!field)
                field = dynamic_cast<wxTextCtrl*>(child);
        ASSERT_NE(field, nullptr);
        field->SetFocus();
        test::PumpUntil([&] { return field->HasFocus(); });
        // The help window runs its own modal loop over the dialog: it is driven from a
        // timer while that loop runs.
        wxTimer inHelp;
        inHelp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxWindow* help = platform::OpenHelpWindow();
            if (!help || !help->IsShownOnScreen()) {
                inHelp.StartOnce(50);
                return;
            }
            opened = true;
            test::Settle(std::chrono::milliseconds(300));
            EXPECT_TRUE(help->IsEnabled());
            using GetTransientFor = void*(void* window);
            auto* transientFor = ToolkitSymbol<GetTransientFor>("gtk_window_get_transient_for");
            ASSERT_NE(transientFor, nullptr);
            EXPECT_EQ(transientFor(help->GetHandle()), dialog.GetHandle()) << "the help window is not kept over the dialog";
            // A click on the second tab of the help window's contents shows its page.
            wxNotebook* tabs = FindNotebook(help);
            wxPoint second(-1, -1);
            for (int x = 0; tabs && x < tabs->GetSize().x && second.x < 0; x += 4)
                for (int y = 2; y < tabs->FromDIP(40) && second.x < 0; y += 4)
                    if (tabs->HitTest(wxPoint(x, y)) == 1)
                        second = wxPoint(x + 8, y + 4);
            if (second.x >= 0) {
                wxUIActionSimulator input;
                input.MouseMove(tabs->ClientToScreen(second));
                test::Settle(std::chrono::milliseconds(100));
                input.MouseClick();
                test::PumpUntil([&] { return tabs->GetSelection() != 0; });
                pageAfterClick = tabs->GetSelection();
            }
            // The dialog brought forward (as a click on it makes a window manager do)
            // takes no input while the help window is open: the help window comes
            // forward again.
            dialog.Raise();
            wxActivateEvent activate(wxEVT_ACTIVATE, true, dialog.GetId());
            activate.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(activate);
            test::Settle(std::chrono::milliseconds(300));
            helpAboveDialog = StackingPlace(help) > StackingPlace(&dialog);
            test::CaptureScreen("help_over_dialog.png");
            // Closed as the window manager closes it.
            help->Close();
        });
        inHelp.StartOnce(50);
        wxUIActionSimulator keys;
        keys.Char(WXK_F1);
        test::PumpUntil([&] { return opened && !platform::OpenHelpWindow(); });
        focusBack = test::PumpUntil([&] { return field->HasFocus(); });
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(opened) << "F1 opened no help window";
    EXPECT_EQ(pageAfterClick, 1) << "the help window took no click while the dialog ran";
    EXPECT_TRUE(helpAboveDialog) << "the dialog stayed over the help window";
    EXPECT_TRUE(focusBack) << "the focus did not go back to the dialog's field";
    platform::WinHelp(own, platform::HELP_QUIT, 0);
    fs::remove(own, error);
}

} // namespace
