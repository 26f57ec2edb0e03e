// The real program on a desktop with a window manager, driven with real input: the
// document's summary sheet from its menu command, the help window asked for from a modal
// dialog beside that dialog, the main window's size once it is no longer maximised, and
// the edit keys after a change was applied in the property bar.
// Each session writes nothing to the program's standard error.
#include "EmptyDocumentFile.h"
#include "dialogs/AppMessageBox.h"
#include "ProgramOnADesktop.h"
#include "documentfile/CDocSummaryInfo.h"
#include "documentfile/DocumentFilePreview.h"
#include "frames/CMainFrame.h"
#include "scene/CSceneObject.h"
#include "support/SerialTest.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace programtest;

namespace {

struct Extent {
    int width = 0;
    int height = 0;
};

// The least the main window's client window may be: the frame's least size less the
// window manager's border.
constexpr int kLeastMainWidth = CMainFrame::kLeastWidth - 40;
constexpr int kLeastMainHeight = CMainFrame::kLeastHeight - 60;
// Places in the property bar of a text, on the maximised main window, counted from its
// right edge and top: Apply, the Text and Styles tabs, and on the Styles page the button
// that raises the bevel depth.
constexpr int kApplyFromRight = 344;
constexpr int kApplyY = 389;
constexpr int kPropertyTabsY = 142;
constexpr int kTextTabFromRight = 422;
constexpr int kStylesTabFromRight = 362;
constexpr int kDepthUpFromRight = 250;
constexpr int kDepthUpY = 227;

class ProgramWindows : public ProgramOnADesktop {
protected:
    // Starts the program on an empty document of this name, its standard error going to a
    // log, and waits until its main window shows and its galleries have made their pages.
    std::unique_ptr<Program> StartOn(const std::string& name, Window& main)
    {
        m_document = SaveEmptyDocument(m_home.Path() / name);
        m_log = m_home.Path() / (name + ".log");
        auto program = std::make_unique<Program>(KORVANE_PROGRAM, std::vector<std::string>{m_document.string()},
                                                 m_log.string());
        main = WaitForMainWindow(program->Pid());
        if (main) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            m_desktop.Xdotool("windowactivate --sync " + std::to_string(main));
        }
        return program;
    }

    // Closes the program as the window manager does: it ends, and it wrote nothing to its
    // standard error.
    void Finish(Program& program, Window main) const
    {
        CloseAndWait(program, main);
        EXPECT_EQ(Logged(m_log), "");
    }

    // Chooses an item of the File menu by its mnemonic, as a person does with the keyboard.
    void FileMenu(Window main, const std::string& mnemonic) const
    {
        m_desktop.Xdotool("windowactivate --sync " + std::to_string(main) + " key alt+f");
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        m_desktop.Xdotool("key " + mnemonic);
    }

    bool Shown(Window window) const
    {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(X(), window, &attributes) && attributes.map_state == IsViewable;
    }

    // Asks the window manager to maximise the window or to give it its restored size.
    void SetMaximized(Window window, bool maximized) const
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(X(), "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = maximized ? 1 : 0;
        event.xclient.data.l[1] = long(XInternAtom(X(), "_NET_WM_STATE_MAXIMIZED_VERT", False));
        event.xclient.data.l[2] = long(XInternAtom(X(), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
        event.xclient.data.l[3] = 1;
        XSendEvent(X(), DefaultRootWindow(X()), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(X());
    }

    Extent Size(Window window) const
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(X(), window, &attributes))
            return {};
        return {attributes.width, attributes.height};
    }

    fs::path m_document;
    fs::path m_log;
};

} // namespace

// File > Summary Info ... shows the summary sheet titled for the kind of file; OK writes
// what was typed back and marks the document changed (its title gains the mark, and a
// save keeps the text); Cancel leaves the document as it was.
SERIAL_TEST_F(ProgramWindows, SummaryInfoShowsTheSheetAndOKMarksTheDocumentChangedWithRealInput)
{
    struct Case {
        const char* file;
        const char* sheet;
    };
    for (const Case& c : {Case{"report.kvn", "Korvane Document Summary"}, Case{"report.kvt", "Korvane Template Summary"}}) {
        SCOPED_TRACE(c.file);
        Window main = 0;
        const std::unique_ptr<Program> started = StartOn(c.file, main);
        ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), *started);
        Program& program = *started;
        EXPECT_EQ(Title(main).rfind('*', 0), std::string::npos) << Title(main);

        // Cancelled, the sheet changes nothing.
        FileMenu(main, "u");
        Window sheet = WaitForShownWindow(X(), c.sheet, program.Pid(), std::chrono::seconds(30));
        ASSERT_NE(sheet, 0u) << "File > Summary Info ... showed no sheet titled " << c.sheet;
        m_desktop.Xdotool("key Escape");
        EXPECT_TRUE(WaitUntil([&] { return !Shown(sheet); })) << "Esc did not close the sheet";
        std::this_thread::sleep_for(std::chrono::seconds(1));
        EXPECT_EQ(Title(main).rfind('*', 0), std::string::npos) << "a cancelled sheet marked the document: " << Title(main);

        // The first field, the author, takes what is typed; OK writes it back.
        FileMenu(main, "u");
        sheet = WaitForShownWindow(X(), c.sheet, program.Pid(), std::chrono::seconds(30));
        ASSERT_NE(sheet, 0u) << "the sheet did not show a second time";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        m_desktop.Xdotool("type --delay 60 Ada");
        // The template's name too, which a template's sheet requires.
        m_desktop.Xdotool("key --delay 60 Tab Tab Tab Tab Tab");
        m_desktop.Xdotool("type --delay 60 Letters");
        m_desktop.Xdotool("key Return");
        EXPECT_TRUE(WaitUntil([&] { return !Shown(sheet); })) << "OK did not close the sheet";
        EXPECT_TRUE(WaitUntil([&] { return Title(main).rfind('*', 0) == 0; }))
            << "OK did not mark the document changed: " << Title(main);

        // Saved, the file holds the author typed.
        m_desktop.Xdotool("windowactivate --sync " + std::to_string(main) + " key ctrl+s");
        EXPECT_TRUE(WaitUntil([&] { return Title(main).rfind('*', 0) == std::string::npos; }))
            << "the save did not finish: " << Title(main);
        Finish(program, main);
        const std::unique_ptr<CDocSummaryInfo> info(LoadDocumentSummaryInfo(m_document.string()));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetAuthor(), "Ada");
    }
}

// F1 in a modal dialog opens the help window beside the dialog, not over its input: a
// click on the dialog gives it the keyboard again, and its keys reach it (Esc closes it)
// while the help window stays open.
SERIAL_TEST_F(ProgramWindows, HelpOverAModalDialogLeavesTheDialogUsableWithRealInput)
{
    Window main = 0;
    const std::unique_ptr<Program> started = StartOn("help.kvn", main);
    ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), *started);
    Program& program = *started;
    // "&Open..." comes first with the same letter: the second press reaches the item.
    FileMenu(main, "o o Return");
    const Window dialog = WaitForShownWindow(X(), "Document", program.Pid(), std::chrono::seconds(30));
    ASSERT_NE(dialog, 0u) << "File > Document ... showed no dialog";
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    m_desktop.Xdotool("key F1");
    Window help = 0;
    ASSERT_TRUE(WaitUntil([&] {
        for (Window window : FindShownWindows(X(), program.Pid()))
            if (Title(window).rfind("Korvane Help", 0) == 0)
                help = window;
        return help != 0;
    })) << "F1 opened no help window";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    // The two windows side by side, so that a click lands on the dialog.
    m_desktop.Xdotool("windowmove --sync " + std::to_string(help) + " 0 0");
    m_desktop.Xdotool("windowmove --sync " + std::to_string(dialog) + " 1000 300");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A click on the dialog's own face, below its page and left of its buttons.
    const auto [width, height] = Size(dialog);
    m_desktop.Xdotool("mousemove --window " + std::to_string(dialog) + " 6 " + std::to_string(height - 6) +
                      " click 1");
    EXPECT_TRUE(WaitUntil([&] { return FocusedTopLevel(program.Pid()) == dialog; }, std::chrono::seconds(10)))
        << "a click on the dialog left the keyboard with window " << FocusedTopLevel(program.Pid());
    m_desktop.Xdotool("key Escape");
    EXPECT_TRUE(WaitUntil([&] { return !Shown(dialog); }, std::chrono::seconds(10)))
        << "Esc did not reach the dialog while the help window was open";
    EXPECT_TRUE(Shown(help)) << "the help window closed with the dialog";
    SendDeleteWindow(X(), help);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Finish(program, main);
}

// The main window shows maximised; restored, it keeps a size to work in, and it cannot be
// made smaller than the size at which its docked bars and the view have room. Nothing of
// it reaches the standard error.
SERIAL_TEST_F(ProgramWindows, TheRestoredMainWindowHasRoomAndAMinimumSizeWithRealInput)
{
    Window main = 0;
    const std::unique_ptr<Program> started = StartOn("sizes.kvn", main);
    ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), *started);
    Program& program = *started;
    const auto [screenWidth, screenHeight] = Size(DefaultRootWindow(X()));
    SetMaximized(main, false);
    ASSERT_TRUE(WaitUntil([&] { return Size(main).width < screenWidth - 40; })) << "the window stayed maximised";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Extent restored = Size(main);
    EXPECT_GE(restored.width, screenWidth / 2) << restored.width << " x " << restored.height;
    EXPECT_GE(restored.height, screenHeight / 2) << restored.width << " x " << restored.height;
    m_desktop.Xdotool("windowsize --sync " + std::to_string(main) + " 640 480");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const Extent least = Size(main);
    EXPECT_GE(least.width, kLeastMainWidth) << least.width << " x " << least.height;
    EXPECT_GE(least.height, kLeastMainHeight) << least.width << " x " << least.height;
    SetMaximized(main, true);
    EXPECT_TRUE(WaitUntil([&] { return Size(main).width >= screenWidth - 40; })) << "the window did not maximise";
    std::this_thread::sleep_for(std::chrono::seconds(2));
    Finish(program, main);
}

// A text made, changed in the property bar and applied, then Ctrl+C and Ctrl+V as a
// person presses them: each time the clipboard gets the copy and the document gains the
// pasted one, wherever in the property bar the keyboard was left: nowhere (Apply, which
// had it, is disabled once applied), on the combo box, the spin buttons, the check box or
// the tab strip. None of these is a text field, which would keep the keys.
SERIAL_TEST_F(ProgramWindows, CtrlCAndCtrlVAfterApplyPasteACopyWithRealInput)
{
    Window main = 0;
    const std::unique_ptr<Program> started = StartOn("paste.kvn", main);
    ASSERT_NE(main, 0u) << "no main window: " << DescribeProgram(X(), *started);
    Program& program = *started;
    const std::string id = std::to_string(main);
    const std::string display = "DISPLAY=" + m_desktop.Name() + " ";
    const std::string xclip = "xclip -selection clipboard";
    const auto targets = [&] {
        std::string listed;
        if (FILE* pipe = popen((display + "timeout 10 " + xclip + " -o -t TARGETS 2>/dev/null").c_str(), "r")) {
            char buffer[256];
            while (fgets(buffer, sizeof buffer, pipe))
                listed += buffer;
            pclose(pipe);
        }
        return listed;
    };
    // A click in the property bar, at a place counted from the main window's right edge.
    const auto click = [&](int fromRight, int y) {
        return "mousemove --window " + id + " " + std::to_string(Size(main).width - fromRight) + " " +
               std::to_string(y) + " click 1 sleep 1 ";
    };
    const std::string apply = click(kApplyFromRight, kApplyY);
    const std::string stylesTab = click(kStylesTabFromRight, kPropertyTabsY);
    const std::string textTab = click(kTextTabFromRight, kPropertyTabsY);
    const std::string depthUp = click(kDepthUpFromRight, kDepthUpY);
    // Saves the document through File > Save (a menu the keys under test do not reach) and
    // counts the objects of the file.
    const auto savedObjects = [&] {
        m_desktop.Xdotool("windowactivate --sync " + id + " key alt+f sleep 0.7 key s");
        EXPECT_TRUE(WaitUntil([&] { return Title(main).rfind('*', 0) == std::string::npos; }))
            << "the save did not finish: " << Title(main);
        // The test's own process has no material library: the message that the file's
        // materials are missing from it is no concern here.
        SetMessageBoxAnswerer([](const std::string&, long) { return wxOK; });
        CKorvaneDoc doc;
        EXPECT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(m_document.string())));
        SetMessageBoxAnswerer(nullptr);
        return doc.GetScene()->GetChildCount();
    };

    // Edit > Create Text ("Clear Selected Rotation" shares its letter: Return chooses).
    m_desktop.Xdotool("windowactivate --sync " + id + " key alt+e sleep 0.7 key r sleep 0.3 key Return sleep 2");
    struct Case {
        const char* steps;
        std::string input;
    };
    const Case cases[] = {
        {"a change applied by a click on Apply", apply},
        {"the bevel depth raised, Apply pressed from the keyboard",
         stylesTab + depthUp + stylesTab + "key shift+Tab sleep 0.3 key shift+Tab sleep 0.3 key Return sleep 1"},
        // From the tab strip, Tab reaches the Style combo box, the Depth field, its spin
        // buttons, then the check box Scale With Text.
        {"the keyboard on the Style combo box", stylesTab + "key Tab sleep 0.5"},
        {"the keyboard on the Depth spin buttons", stylesTab + "key --delay 300 Tab Tab Tab sleep 0.5"},
        {"the keyboard on the Scale With Text check box", stylesTab + "key --delay 300 Tab Tab Tab Tab sleep 0.5"},
        {"a click on the Text tab, the keyboard on the tab strip", textTab},
    };
    int expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        m_desktop.Xdotool("windowactivate --sync " + id + " " + c.input);
        // The clipboard holds another program's text.
        ASSERT_EQ(std::system(("echo other | " + display + xclip + " -i >/dev/null 2>&1").c_str()), 0);
        ASSERT_TRUE(WaitUntil([&] { return targets().find("UTF8_STRING") != std::string::npos; }));
        m_desktop.Xdotool("key ctrl+c");
        EXPECT_TRUE(WaitUntil([&] { return targets().find("image/png") != std::string::npos; }, std::chrono::seconds(10)))
            << "Ctrl+C copied nothing: " << targets();
        m_desktop.Xdotool("key ctrl+v");
        ++expected;
        int objects = 0;
        EXPECT_TRUE(WaitUntil([&] { return (objects = savedObjects()) == expected; }, std::chrono::seconds(20)))
            << "Ctrl+V pasted no copy: " << objects << " objects";
    }
    Finish(program, main);
}
