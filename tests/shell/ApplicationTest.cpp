// The application object's folders, version, private fonts and font list, and the
// program-wide services hanging on it: the OpenGL palette, floating-point exceptions,
// the fatal-error boxes and the profile tree deletion.
#include "font/CFontDataList.h"
#include "font/FontList.h"
#include "fonts/FontEnumeration.h"
#include "fonts/PrivateFonts.h"
#include "shell/CKorvaneApp.h"
#include "program/FatalError.h"
#include "program/GLPalette.h"
#include "program/ProgramGlobals.h"
#include "support/ProfileInTempDir.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "support/WxSuiteTest.h"
#include "TestBuildPaths.h"

#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

namespace fs = std::filesystem;

namespace {

// The user value carries the address of an int counter. Returning 1 lets the enumeration go on to
// the next face.
int CountFace(const platform::ENUMLOGFONTA*, const platform::NEWTEXTMETRICA*, DWORD, std::intptr_t user)
{
    ++*reinterpret_cast<int*>(user);
    return 1;
}

// Whether fonts of this family can be used now.
bool FaceInstalled(const std::string& family)
{
    platform::RestorePrivateFonts();
    int count = 0;
    // An unknown family never reaches the callback, so the count stays 0.
    platform::EnumFontFamilies(family.c_str(), CountFace, reinterpret_cast<std::intptr_t>(&count));
    return count > 0;
}

// Expects the library root in "data" below the fixture's temporary home.
class Application : public test::ProfileInTempDir {
protected:
    fs::path Root() const { return m_home / "data"; }
};

} // namespace

TEST_F(Application, InitializeFoldersMakesTheLibraryFoldersBelowTheLibraryRoot)
{
    // A folder that is there already keeps what it holds.
    fs::create_directories(Root() / "Materials" / "Wood");
    theApp.InitializeFolders();

    // On Linux /proc/self/exe links to the running binary, so the expected folder does not depend
    // on the working directory.
    EXPECT_EQ(g_programFolder, fs::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_EQ(g_libraryRoot, Root().string());
    // Pairs each global with its path below the root. Pointers are enough, as the strings are read
    // in the loop after InitializeFolders has filled them.
    const std::pair<const std::string*, const char*> folders[] = {
        {&g_templatesFolder, "Templates"}, {&g_materialsFolder, "Materials"},
        {&g_compatibilityFolder, "Materials/Compatibility"}, {&g_fontsFolder, "Fonts"},
        {&g_documentsFolder, "Documents"}, {&g_pathsFolder, "Paths"}, {&g_animationsFolder, "Animations"},
    };
    for (const auto& [global, name] : folders) {
        EXPECT_EQ(*global, (Root() / name).string());
        EXPECT_TRUE(fs::is_directory(*global)) << name;
    }
    EXPECT_TRUE(fs::is_directory(Root() / "Materials" / "Wood"));

    // The library root moves with the environment, and a trailing separator is not kept.
    const test::TempDir other;
    // The last argument makes setenv replace the value already set. Calling InitializeFolders
    // again must then move all the globals, not just the root.
    setenv("KORVANE_HOME", (other.Path().string() + "/").c_str(), 1);
    theApp.InitializeFolders();
    EXPECT_EQ(g_libraryRoot, (other / "data").string());
    EXPECT_EQ(g_fontsFolder, (other / "data" / "Fonts").string());
    EXPECT_TRUE(fs::is_directory(other / "data" / "Animations"));
}

TEST_F(Application, LastUsedFoldersComeFromTheProfileAndGoBackToIt)
{
    platform::Profile& profile = platform::Profile::Current();
    ASSERT_TRUE(profile.WriteProfileString("Settings\\Folders", "Files", "/home/ann/Bilder und Text"));
    ASSERT_TRUE(profile.WriteProfileString("Settings\\Folders", "Import Textures", "/srv/Texturen/Größe"));
    // Gives the global a value with no counterpart in the profile, to show that initializing
    // overwrites it instead of leaving it.
    g_lastBitmapsFolder = "left over from before";

    theApp.InitializeFolders();
    EXPECT_EQ(g_lastFilesFolder, "/home/ann/Bilder und Text");
    EXPECT_EQ(g_lastTextureImportFolder, "/srv/Texturen/Größe");
    EXPECT_EQ(g_lastBitmapsFolder, "") << "a missing value reads as empty";
    EXPECT_EQ(g_lastImportFolder, "");
    EXPECT_EQ(g_lastTemplateImportFolder, "");

    g_lastBitmapsFolder = "/tmp/pictures";
    g_lastImportFolder = "/tmp/3ds";
    g_lastTemplateImportFolder = "/tmp/templates";
    // Emptied after being read as a real path, so the save has to replace the stored value and not
    // skip it.
    g_lastFilesFolder = "";
    theApp.SaveFolderSettings();

    const platform::Profile next = Reread();
    // Five folders make five values; Files and Import Textures were there before and must not
    // appear twice.
    EXPECT_EQ(next.Keys("Settings\\Folders"),
              (std::vector<std::string>{"Bitmaps", "Files", "Import", "Import Templates", "Import Textures"}));
    EXPECT_EQ(next.GetProfileString("Settings\\Folders", "Bitmaps"), "/tmp/pictures");
    EXPECT_EQ(next.GetProfileString("Settings\\Folders", "Import"), "/tmp/3ds");
    EXPECT_EQ(next.GetProfileString("Settings\\Folders", "Import Templates"), "/tmp/templates");
    EXPECT_EQ(next.GetProfileString("Settings\\Folders", "Import Textures"), "/srv/Texturen/Größe");
    // The default "absent" tells the two cases apart: it would come back if the value were
    // missing, whereas a value stored empty gives "".
    EXPECT_EQ(next.GetProfileString("Settings\\Folders", "Files", "absent"), "") << "an emptied folder is written empty";
}

TEST(ApplicationVersion, FullDisplayAndBuildTexts)
{
    // Has to run before the getters. The full text "2.00.136" divides at the last dot into the
    // display version "2.00" and the build "136".
    theApp.ReadVersion();
    EXPECT_EQ(theApp.GetVersion(), "2.00.136");
    EXPECT_EQ(theApp.GetDisplayVersion(), "2.00");
    EXPECT_EQ(theApp.GetBuild(), "136");
}

TEST_F(Application, PrivateFontsOfTheFontsFolderAreInstalledAndRemoved)
{
    theApp.InitializeFolders();
    const fs::path fonts = g_fontsFolder;
    // Fonts are placed at three depths, with the extension written as .ttf, .TTF and .tTf, so both
    // the descent and the case-blind match are exercised.
    fs::create_directories(fonts / "Sub" / "Deeper");
    fs::copy_file(KORVANE_SHAPES_FONT, fonts / "Shapes.ttf");
    test::MakeRenamedDejaVuSans(fonts / "Sub", "Fancy.TTF", "KvTestFancy");
    test::MakeRenamedDejaVuSans(fonts / "Sub" / "Deeper", "Deep.tTf", "KvTestDeep1");
    std::ofstream(fonts / "broken.ttf") << "not a font";
    std::ofstream(fonts / "readme.txt") << "not listed";
    std::ofstream(fonts / "ttf") << "no dot, not listed";
    fs::copy_file(KORVANE_SHAPES_FONT, fonts / "Shapes.otf");
    // Makes sure the renamed family is not available beforehand; otherwise the checks after
    // installing would prove nothing.
    ASSERT_FALSE(FaceInstalled("KvTestFancy"));

    // The result is 1 even though broken.ttf could not be installed, so it does not promise that
    // every candidate was accepted.
    EXPECT_EQ(theApp.InstallPrivateFonts(), 1);
    // Names are relative to the fonts folder, keep their original case and use forward slashes.
    EXPECT_EQ(theApp.GetPrivateFonts(), (std::vector<std::string>{"Shapes.ttf", "Sub/Deeper/Deep.tTf", "Sub/Fancy.TTF"}))
        << "the file that is no font is left out";
    for (const char* family : {"KVN Shapes", "KvTestFancy", "KvTestDeep1"})
        EXPECT_TRUE(FaceInstalled(family)) << family;

    EXPECT_EQ(theApp.RemovePrivateFonts(), 1);
    // Removing makes the fonts unusable but leaves the names, so a filled list does not mean that
    // the fonts are installed.
    EXPECT_EQ(theApp.GetPrivateFonts().size(), 3u) << "the list stays";
    for (const char* family : {"KVN Shapes", "KvTestFancy", "KvTestDeep1"})
        EXPECT_FALSE(FaceInstalled(family)) << family;
}

TEST_F(Application, AddPrivateFontTakesTheNameWithTheTrueTypeExtension)
{
    theApp.InitializeFolders();
    test::MakeRenamedDejaVuSans(g_fontsFolder, "Plain.ttf", "KvTestPlain");
    // The extension given is replaced by ".ttf", and a name without one gets it.
    for (const char* name : {"Plain.fon", "Plain"}) {
        // "Plain.fon" and "Plain" both lead to Plain.ttf. The font is removed again in each round,
        // so the second name cannot pass on what the first one installed.
        EXPECT_TRUE(theApp.AddPrivateFont(name)) << name;
        EXPECT_TRUE(FaceInstalled("KvTestPlain"));
        theApp.RemovePrivateFont(name);
        EXPECT_FALSE(FaceInstalled("KvTestPlain"));
    }
    // A missing file is reported by the result, not by an exception.
    EXPECT_FALSE(theApp.AddPrivateFont("Missing.ttf"));
    theApp.RemovePrivateFont("Missing.ttf"); // a missing file is passed over
}

TEST_F(Application, ListFilesFindsFilesByExtensionAtAnyDepth)
{
    // The tree mixes near misses (c.kvmx, noext) with a bare ".kvm", which counts as a file with
    // that extension.
    const fs::path root = m_home / "list";
    fs::create_directories(root / "Wood" / "Dark");
    fs::create_directories(root / "Empty");
    for (const char* name : {"a.KVM", "b.kvm", "c.kvmx", "noext", "Wood/Dark/Oak.kvm", "Wood/Pine.kvm", "Wood/.kvm"})
        std::ofstream(root / name) << "x";
    // A link back up must not make the listing go round.
    fs::create_directory_symlink(root, root / "Wood" / "Loop");

    std::vector<std::string> list{"kept"};
    // The result counts only the files added: five, though the list then holds six because "kept"
    // was there before. Listing appends and does not clear.
    EXPECT_EQ(theApp.ListFiles(root.string(), "", "kvm", list), 5);
    EXPECT_EQ(list, (std::vector<std::string>{"kept", "Wood/.kvm", "Wood/Dark/Oak.kvm", "Wood/Pine.kvm", "a.KVM", "b.kvm"}));

    list.clear();
    // From Wood the link leads to the root, not listed yet, and stops at Wood again.
    EXPECT_EQ(theApp.ListFiles(root.string(), "Wood/", "KVM", list), 5) << "the wanted extension's case does not matter";
    // The second argument is both the subfolder to start in and the prefix of each name, so names
    // stay relative to the root. Three files come from Wood itself and two through the link.
    EXPECT_EQ(list, (std::vector<std::string>{"Wood/.kvm", "Wood/Dark/Oak.kvm", "Wood/Loop/a.KVM", "Wood/Loop/b.kvm",
                                              "Wood/Pine.kvm"}));

    list.clear();
    // The six are the five .kvm files and c.kvmx.
    EXPECT_EQ(theApp.ListFiles(root.string(), "", "*", list), 6) << "every file with a dot, none without";
    EXPECT_EQ(std::count(list.begin(), list.end(), "noext"), 0);

    list.clear();
    // A missing folder and an empty root both give 0 and leave the list alone, so callers need no
    // check of their own first.
    EXPECT_EQ(theApp.ListFiles((root / "missing").string(), "", "kvm", list), 0);
    EXPECT_EQ(theApp.ListFiles("", "", "kvm", list), 0);
    EXPECT_TRUE(list.empty());
}

TEST(ApplicationFontList, IsBuiltOnTheFirstCallOnly)
{
    // The free function must return the same object as the method; two separate lists could drift
    // apart.
    CFontDataList* list = theApp.GetFontDataList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list, GetFontDataList());
    EXPECT_NE(list->FindName("DejaVu Sans"), nullptr);

    // A face that becomes usable later is not picked up by a later call.
    const test::TempDir folder;
    const fs::path file = test::MakeRenamedDejaVuSans(folder.Path(), "Later.ttf", "KvTestLater");
    // The font has to be really usable at this point, or its absence from the list would show
    // nothing about caching.
    ASSERT_GT(platform::AddFontResource(file), 0);
    EXPECT_EQ(theApp.GetFontDataList(), list);
    EXPECT_EQ(list->FindName("KvTestLater"), nullptr);
    // Taken out again because the registration would otherwise last beyond this test.
    platform::RemoveFontResource(file);
}

TEST(ApplicationGlobals, StartValues)
{
    // These hold only while nothing in the same process has run the program's startup, so a test
    // that changes one of these globals must put it back.
    EXPECT_FALSE(g_hasGLPalette);
    EXPECT_EQ(g_materialCategories, nullptr);
    EXPECT_EQ(g_showFontLoadingText, 1);
    EXPECT_EQ(g_startupStatusWnd, nullptr);
    EXPECT_EQ(theApp.GetLastHelpId(), 0u);
    EXPECT_EQ(theApp.GetWebLinksPath(), "");
    EXPECT_EQ(wxApp::GetInstance(), nullptr) << "the application object is wx's only once the program hands it over";
}

// The globals the program sets up once the toolkit runs on a display.
class ApplicationGlobalsOnTheDisplay : public test::WxSuiteTest {};

TEST_F(ApplicationGlobalsOnTheDisplay, SetupGLPaletteFindsAFormatAndNeedsNoPalette)
{
    // The result 1 stands for a usable format, not for a palette: the flag stays false and the
    // palette object invalid.
    EXPECT_EQ(SetupGLPalette(), 1);
    EXPECT_FALSE(g_hasGLPalette);
    EXPECT_FALSE(g_glPalette.IsOk());
}

TEST(ApplicationGlobals, InitApplicationMasksFloatingPointExceptions)
{
    // Turns the traps on first, so that InitApplication has something to mask; they are normally
    // off on Linux and the test would pass without it.
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
    EXPECT_TRUE(theApp.InitApplication());
    // fegetexcept returns the set of enabled traps, so 0 means that none of the three is left.
    EXPECT_EQ(fegetexcept(), 0);
    // Volatile keeps the compiler from working out the division itself; it has to happen at run
    // time to show that no trap fires.
    volatile double zero = 0.0;
    EXPECT_EQ(1.0 / zero, std::numeric_limits<double>::infinity()) << "a division by zero raises no signal";
}

TEST_F(Application, DeleteRegistryKeyTreeRemovesASectionWithEverythingBelowIt)
{
    platform::Profile& profile = platform::Profile::Current();
    // The sections nest by backslash, two levels below "Palettes", and "Palettes" has a value of
    // its own. "Colors" stands beside it and must survive.
    profile.WriteProfileInt("Palettes\\Mine", "Count", 3);
    profile.WriteProfileInt("Palettes\\Mine\\Color Number 0", "Red", 255);
    profile.WriteProfileInt("Palettes", "Current", 1);
    profile.WriteProfileInt("Colors", "Current", 2);

    EXPECT_EQ(DeleteRegistryKeyTree("Palettes"), 1);
    EXPECT_FALSE(profile.SectionExists("Palettes"));
    EXPECT_FALSE(profile.SectionExists("Palettes\\Mine\\Color Number 0"));
    EXPECT_EQ(profile.GetProfileInt("Colors", "Current", 0), 2);
    // A section that does not exist also gives 1, so the result does not tell whether anything was
    // deleted.
    EXPECT_EQ(DeleteRegistryKeyTree("Not There"), 1);
}

// The fatal-error boxes end the process; each runs in a child process of its own.
class FatalErrors : public ::testing::Test {
protected:
    // In the "threadsafe" style the child starts the test binary afresh and runs only this test,
    // instead of continuing from a fork of a process that may have other threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FatalErrors, WithoutWindowsTheTextGoesToTheErrorStreamAndTheProcessEnds)
{
    // The process must die by SIGABRT; a normal exit fails the test even if the text matches. The
    // last argument is matched against the child's error stream.
    EXPECT_EXIT(FatalErrorBox("Disk on fire"), ::testing::KilledBySignal(SIGABRT), "Disk on fire");
}

TEST_F(FatalErrors, AFailingAllocationEndsTheProgramWithTheOutOfMemoryMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reports failing allocations itself";
#else
    // Half the largest size_t is more than any allocation can get. The volatile size and pointer
    // keep the compiler from dropping the allocation, and the write after it is not reached.
    EXPECT_EXIT(
        {
            volatile std::size_t size = std::numeric_limits<std::size_t>::max() / 2;
            char* volatile block = new char[size];
            block[0] = 1;
        },
        ::testing::KilledBySignal(SIGABRT), "Fatal Error: Out of memory.\n\nKorvane is out of memory.");
#endif
}

TEST_F(FatalErrors, WithWindowsTheBoxIsShownFirst)
{
    // Checked in the parent so that a machine without a display skips the test. In the child, a
    // session that fails to start exits with code 3, which is not SIGABRT and so fails.
    if (!test::HaveDisplay())
        GTEST_SKIP() << "no X display";
    // The child reports the box it finds on the error stream, saves a picture of it and
    // closes it; the process must then end.
    EXPECT_EXIT(
        {
            test::WxSession session;
            if (!session.Ok())
                std::_Exit(3);
            wxTimer timer;
            timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
                // FatalErrorBox blocks in the dialog's own event loop, so only something run by
                // that loop can reach the box. The one-shot timer, started just before the call,
                // fires there after 300 ms.
                for (wxWindow* window : wxTopLevelWindows) {
                    // Other top-level windows give null here and are passed over, as is a message
                    // box that is not shown.
                    auto* box = dynamic_cast<wxGenericMessageDialog*>(window);
                    if (!box || !box->IsShown())
                        continue;
                    // The expected output has the plain message before this line, so the text must
                    // reach the error stream before the box is closed.
                    std::fprintf(stderr, "box titled <%s> says <%s>\n", box->GetTitle().utf8_str().data(),
                                 box->GetMessage().utf8_str().data());
                    // Ends the modal loop and returns control to FatalErrorBox, which must then
                    // abort. Without this the child would wait for a user.
                    box->EndModal(wxID_OK);
                }
            });
            timer.StartOnce(300);
            FatalErrorBox("Cannot go on");
        },
        ::testing::KilledBySignal(SIGABRT), "Cannot go on\nbox titled <Fatal Error> says <Cannot go on>");
}
