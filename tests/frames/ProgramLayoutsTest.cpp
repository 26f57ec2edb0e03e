// The program's first-start bar layouts on screens 599, 600 and 601 pixels high: the
// program runs on an X server of that size of its own, its main window is closed the
// way a window manager does, and the layouts it wrote to the profile are read back; a
// second run reads them and writes them back as they were.
#include "frames/CModeDockState.h"

#include "support/TestPaths.h"
#include "system/Profile.h"

#include <gtest/gtest.h>
// After GoogleTest: Xlib defines macros such as None and Bool that clash with its names.
#include "app/ProgramProcess.h"
#include "TestBuildPaths.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace programtest;

namespace {

using Ids = std::vector<std::uint32_t>;

// Bar ids.
constexpr std::uint32_t sceneToolbar = 0xE800, propertyBar = 0xE821, sceneBar = 0xE822, selectedBar = 0xE823,
                        lightingBar = 0xE824, cameraBar = 0xE825, timeLineBar = 0xE827, animationToolbar = 0xE83C,
                        animationPropertyBar = 0xE83D, animationGallery = 0xE83E, picturePropertyBar = 0xE83F,
                        pictureToolbar = 0xE840, materialGallery = 0xE842, animationPlayToolbar = 0xE843,
                        animationReel = 0xE844, mainStatusBar = 0xE801, pictureStatusBar = 0xE841;

// An X server of a given screen size for one test, on a display number it chooses.
class XServer {
public:
    XServer(int width, int height)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// Sets an environment variable for the life of this object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Runs the program on the display until its main window shows, then closes the window;
// the program's exit code, or none when something went wrong.
std::optional<int> RunProgramOnce(const std::string& displayName)
{
    const ScopedEnv display("DISPLAY", displayName);
    IgnoreXErrors();
    const std::unique_ptr<::Display, int (*)(::Display*)> connection(XOpenDisplay(displayName.c_str()),
                                                                      XCloseDisplay);
    if (!connection)
        return std::nullopt;
    // The main window takes input only once no Tip of the Day is shown over it.
    TurnOffStartupTip();
    Program program(KORVANE_PROGRAM);
    Window window = 0;
    XWindowAttributes attributes{};
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
        window = FindWindow(connection.get(), DefaultRootWindow(connection.get()), "Korvane", program.Pid());
        if (window && XGetWindowAttributes(connection.get(), window, &attributes) && attributes.map_state == IsViewable)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!window)
        return std::nullopt;
    // Let the window settle into its layout before it goes.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    SendDeleteWindow(connection.get(), window);
    return program.WaitForExit(std::chrono::seconds(30));
}

struct Layouts {
    CModeDockState scene, animation, picture;
};

// The three layouts as the profile of the program's home holds them, cleaned of the
// placeholders of hidden bars (a layout captured when the window went has none, one
// built at the first start and never visited keeps them).
Layouts ReadLayouts(const std::string& home)
{
    const ScopedEnv env("KORVANE_HOME", home);
    platform::Profile::Reopen();
    Layouts layouts;
    layouts.scene.LoadState("Toolbars\\Edit\\Bars");
    layouts.animation.LoadState("Toolbars\\Animation\\Bars");
    layouts.picture.LoadState("Toolbars\\Preview\\Bars");
    for (CModeDockState* state : {&layouts.scene, &layouts.animation, &layouts.picture})
        state->CleanPlaceholders();
    platform::Profile::Reopen();
    return layouts;
}

// A dock bar's entries without the row breaks that close no bar (a row of hidden bars
// whose places were cleaned away leaves its break).
Ids DockBar(const CModeDockState& state, std::uint32_t dockBar)
{
    const CModeDockState::BarRecord* record = state.FindRecord(dockBar);
    Ids rows;
    if (record)
        for (std::uint32_t id : record->ids)
            if (id != 0 || (!rows.empty() && rows.back() != 0))
                rows.push_back(id);
    return rows;
}

// Every record of a layout as text, for comparing two layouts.
std::string Describe(const CModeDockState& state)
{
    std::string text;
    for (const CModeDockState::BarRecord& record : state.GetRecords()) {
        text += std::to_string(record.barId) + (record.isDockBar ? " dock:" : " bar:");
        for (std::uint32_t id : record.isDockBar ? DockBar(state, record.barId) : record.ids)
            text += " " + std::to_string(id);
        text += record.visible ? " shown" : " hidden";
        text += " at " + std::to_string(record.floatX) + "," + std::to_string(record.floatY) + "\n";
    }
    return text;
}

// A floating bar's record: shown or hidden, and its place.
void ExpectFloating(const CModeDockState& state, std::uint32_t bar, int x, int y)
{
    const CModeDockState::BarRecord* record = state.FindRecord(bar);
    ASSERT_NE(record, nullptr) << std::hex << bar;
    EXPECT_FALSE(record->isDockBar);
    EXPECT_FALSE(record->visible) << std::hex << bar;
    EXPECT_EQ(record->floatX, x) << std::hex << bar;
    EXPECT_EQ(record->floatY, y) << std::hex << bar;
}

void ExpectStatusBar(const CModeDockState& state, std::uint32_t shown)
{
    EXPECT_EQ(state.GetStatusBarId(), shown);
    EXPECT_EQ(state.FindRecord(mainStatusBar)->visible, shown == mainStatusBar);
    EXPECT_EQ(state.FindRecord(pictureStatusBar)->visible, shown == pictureStatusBar);
}

// The animation and picture editors' first-start layouts, the same on every screen.
void ExpectAnimationAndPictureLayouts(const Layouts& layouts)
{
    const CModeDockState& animation = layouts.animation;
    EXPECT_EQ(DockBar(animation, CModeDockState::dockBarTop), (Ids{animationToolbar, animationPlayToolbar, 0}));
    EXPECT_EQ(DockBar(animation, CModeDockState::dockBarRight), (Ids{animationPropertyBar, 0}));
    EXPECT_EQ(DockBar(animation, CModeDockState::dockBarBottom), (Ids{timeLineBar, animationGallery, 0}));
    EXPECT_EQ(DockBar(animation, CModeDockState::dockBarLeft), Ids{});
    ExpectFloating(animation, sceneBar, 100, 100);
    ExpectFloating(animation, selectedBar, 140, 140);
    ExpectFloating(animation, cameraBar, 160, 160);
    ExpectFloating(animation, lightingBar, 180, 180);
    ExpectStatusBar(animation, mainStatusBar);

    const CModeDockState& picture = layouts.picture;
    EXPECT_EQ(DockBar(picture, CModeDockState::dockBarTop), (Ids{pictureToolbar, 0}));
    EXPECT_EQ(DockBar(picture, CModeDockState::dockBarLeft), (Ids{animationReel, 0}));
    EXPECT_EQ(DockBar(picture, CModeDockState::dockBarRight), (Ids{picturePropertyBar, 0}));
    EXPECT_EQ(DockBar(picture, CModeDockState::dockBarBottom), Ids{});
    ExpectStatusBar(picture, pictureStatusBar);
}

// Runs the program twice on a screen of the height: the first run's layouts are checked
// by `expectScene`, and the second run writes back what the first left.
void CheckFirstStartAndRestart(int height, void (*expectScene)(const CModeDockState&))
{
    if (system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no Xvfb";
    const XServer server(1024, height);
    ASSERT_FALSE(server.Display().empty()) << "no X server of height " << height;
    const test::TempDir home;
    const ScopedEnv env("KORVANE_HOME", home.Path());
    const std::optional<int> first = RunProgramOnce(server.Display());
    ASSERT_TRUE(first.has_value()) << "the program's window did not show or the program did not end";
    EXPECT_EQ(*first, 0);
    const Layouts layouts = ReadLayouts(home.Path());
    ASSERT_FALSE(layouts.scene.IsEmpty());
    ASSERT_FALSE(layouts.animation.IsEmpty());
    ASSERT_FALSE(layouts.picture.IsEmpty());
    expectScene(layouts.scene);
    ExpectStatusBar(layouts.scene, mainStatusBar);
    EXPECT_EQ(DockBar(layouts.scene, CModeDockState::dockBarTop), (Ids{sceneToolbar, 0}));
    EXPECT_EQ(DockBar(layouts.scene, CModeDockState::dockBarRight), (Ids{propertyBar, 0}));
    ExpectAnimationAndPictureLayouts(layouts);

    const std::optional<int> second = RunProgramOnce(server.Display());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, 0);
    const Layouts again = ReadLayouts(home.Path());
    EXPECT_EQ(Describe(again.scene), Describe(layouts.scene));
    EXPECT_EQ(Describe(again.animation), Describe(layouts.animation));
    EXPECT_EQ(Describe(again.picture), Describe(layouts.picture));
}

TEST(ProgramLayouts, AScreen599PixelsHighDocksTheSceneBarLeftAndFloatsTheRestHidden)
{
    CheckFirstStartAndRestart(599, [](const CModeDockState& scene) {
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarLeft), (Ids{sceneBar, 0}));
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarBottom), Ids{});
        ExpectFloating(scene, materialGallery, 80, 80);
        ExpectFloating(scene, selectedBar, 100, 100);
        ExpectFloating(scene, lightingBar, 120, 120);
        ExpectFloating(scene, cameraBar, 140, 140);
    });
}

TEST(ProgramLayouts, AScreen600PixelsHighDocksTheMaterialGalleryAtTheBottom)
{
    CheckFirstStartAndRestart(600, [](const CModeDockState& scene) {
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarLeft), (Ids{sceneBar, 0}));
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarBottom), (Ids{materialGallery, 0}));
        ExpectFloating(scene, selectedBar, 100, 100);
        ExpectFloating(scene, cameraBar, 120, 120);
        ExpectFloating(scene, lightingBar, 140, 140);
    });
}

TEST(ProgramLayouts, AScreen601PixelsHighDocksEveryToolWindow)
{
    CheckFirstStartAndRestart(601, [](const CModeDockState& scene) {
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarBottom), (Ids{sceneBar, lightingBar, materialGallery, 0}));
        EXPECT_EQ(DockBar(scene, CModeDockState::dockBarLeft), (Ids{selectedBar, cameraBar, 0}));
        for (std::uint32_t bar : {sceneBar, lightingBar, materialGallery, selectedBar, cameraBar})
            EXPECT_EQ(scene.FindRecord(bar), nullptr) << std::hex << bar;
    });
}

} // namespace
