// The picture file dialogs: the open dialog's initial path and its statistics of picture
// files, the export dialog's check box by type and what OK stores, the remembered folders
// in the profile, and both choosers driven with real keys on the X display.
#include "bars/BarsFixture.h"

#include "imaging/PictureFile.h"
#include "controls/CImagePreviewButton.h"
#include "picturedata/CBitmapData.h"
#include "filedialogs/CFileBitmaps.h"
#include "picture/CFileExportBitmap.h"
#include "filedialogs/CPictureStatisticsPanel.h"
#include "picturedata/PictureFileDialogText.h"
#include "shell/CKorvaneApp.h"
#include "program/ProgramGlobals.h"
#include "system/Profile.h"
#include "support/AppHelpHooks.h"
#include "support/BlankPng.h"
#include "support/ChooserInput.h"
#include "support/StandardErrorCapture.h"
#include "support/ScreenCapture.h"
#include "support/SerialTest.h"
#include "support/TestPaths.h"
#include "support/WxSession.h"

#include <gtest/gtest.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using bars_test::FrameTest;
namespace fs = std::filesystem;

// Builds a 24-bit test picture whose three bytes per pixel all vary, so it has far more colours
// than a flat fill. The third byte switches every 8 columns: 20 for x 0 to 7, 230 for x 8 to 15,
// then 20 again.
platform::Bitmap Stripes(int width, int height)
{
    platform::Bitmap picture;
    // A non-fatal check, since the fatal ASSERT macros return without a value and cannot be used
    // in a function that returns a picture.
    EXPECT_TRUE(picture.Create(width, height, 24));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = picture.RowFromTop(y) + 3 * x;
            // The cast keeps the low 8 bits, so the ramp restarts every 64 columns: x = 63 gives
            // 252 and x = 64 gives 0. A 320 pixel wide picture therefore repeats it five times.
            pixel[0] = std::uint8_t(x * 4);
            pixel[1] = std::uint8_t(y * 4);
            pixel[2] = (x / 8) % 2 ? 230 : 20;
        }
    return picture;
}

// Stores the low byte first, as BMP headers need: 0x1234 becomes 34 12. It overwrites bytes
// already there and never grows the vector, so at + 1 must lie inside it.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, unsigned value)
{
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
}
// The four-byte form of Put16, again lowest byte first; at + 3 must lie inside the vector.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// A 16-bit BMP (5-5-5, no bit fields) written byte by byte.
void WriteHighColorBmp(const fs::path& path, int width, int height)
{
    // BMP rows are padded to a multiple of four bytes. A width of 50 takes 100 bytes and needs no
    // padding; a width of 51 takes 102 and is rounded up to 104.
    const std::size_t stride = (std::size_t(width) * 2 + 3) & ~std::size_t(3);
    // 54 bytes are the 14-byte file header and the 40-byte information header. Zero filling
    // matters: the compression field at offset 30 is never written, and its zero is what makes
    // 16-bit pixels read as 5-5-5. For 50 x 30 the file has 54 + 100 * 30 = 3054 bytes.
    std::vector<std::uint8_t> bytes(54 + stride * std::size_t(height), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, std::uint32_t(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, std::uint32_t(width));
    // A positive height means the rows are stored from the bottom up, so y = 0 in the loop below
    // is the lowest row of the picture.
    Put32(bytes, 22, std::uint32_t(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, 16);
    Put32(bytes, 34, std::uint32_t(stride * std::size_t(height)));
    // Red sits in bits 10 to 14 and follows x, blue sits in bits 0 to 4 and follows y, and green
    // stays 0. The remainders by 32 keep each value within its five bits, so the top bit is never
    // set.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put16(bytes, 54 + stride * std::size_t(y) + 2 * std::size_t(x), unsigned((x % 32) << 10 | (y % 32)));
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the function returns and can be read at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The three pictures of the statistics: 8, 16 and 24 bits, a file that is no picture, and
// a picture larger than any use of it.
struct Fixtures {
    // The member initialisers below have already run when this body starts, so the folder exists
    // and the paths are set before a file is written. A constructor cannot use the fatal ASSERT
    // macros, hence EXPECT.
    Fixtures()
    {
        EXPECT_TRUE(platform::SavePicture(eight, Stripes(64, 40), platform::PictureFormat::Gif, 8, 0));
        WriteHighColorBmp(sixteen, 50, 30);
        EXPECT_TRUE(platform::SavePicture(twentyFour, Stripes(320, 200), platform::PictureFormat::Png, 24, 0));
        std::ofstream(broken) << "not a picture";
        test::WriteBlankPng(oversized.string(), 9000, 9000);
    }
    // Must stay declared before the paths: members are initialised in the order of declaration,
    // and each path is built from this folder.
    test::TempDir dir;
    fs::path eight = dir.Path() / "eight.gif";
    fs::path sixteen = dir.Path() / "sixteen.bmp";
    fs::path twentyFour = dir.Path() / "twentyfour.png";
    fs::path broken = dir.Path() / "broken.png";
    fs::path oversized = dir.Path() / "oversized.png";
};

// The dialogs change two global folder names that outlast them. Each test here starts by saving
// both and ends by putting them back, so tests cannot affect one another through them.
class PictureFileDialogs : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_savedTextures = g_lastTextureImportFolder;
        m_savedBitmaps = g_lastBitmapsFolder;
    }
    void TearDown() override
    {
        g_lastTextureImportFolder = m_savedTextures;
        g_lastBitmapsFolder = m_savedBitmaps;
        FrameTest::TearDown();
    }
    std::string m_savedTextures;
    std::string m_savedBitmaps;
};

// Needs no frame, as only text functions are called. A file directly under the root keeps "/" as
// its folder, a path without a slash has an empty folder, and a colon does not separate anything.
TEST(PictureFileDialogText, PathsSplitAtTheLastSlashAndFiltersBecomeWildcards)
{
    EXPECT_EQ(PathFolder("/pictures/sky.bmp"), "/pictures");
    EXPECT_EQ(PathName("/pictures/sky.bmp"), "sky.bmp");
    EXPECT_EQ(PathFolder("/sky.bmp"), "/");
    EXPECT_EQ(PathFolder("sky.bmp"), "");
    EXPECT_EQ(PathName("D:sky.bmp"), "D:sky.bmp");
    // The pattern list of the second entry ends in a semicolon and the text ends in two bars.
    // Neither yields an extra pattern or a third entry, and the wildcard joined again from the
    // entries has lost both.
    const std::vector<FilterEntry> entries = FilterEntries("A (*.a)|*.a|All|*.a;*.b;||");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].patterns, "*.a;*.b");
    EXPECT_EQ(FilterWildcard(entries), "A (*.a)|*.a|All|*.a;*.b");
}

TEST_F(PictureFileDialogs, SetInitialPathSplitsFolderAndName)
{
    struct Case {
        const char* path;
        const char* folder; // the texture-import folder and the initial folder afterwards
        const char* name;
    };
    const Case cases[] = {
        {"/pictures/sky.bmp", "/pictures", "sky.bmp"},
        {"/sky.bmp", "/", "sky.bmp"},
        {"/pictures/skies/", "/pictures/skies", ""},
        // No folder in the path: the folders stay, the whole text is the name.
        {"sky.bmp", "/kept", "sky.bmp"},
        {"D:sky.bmp", "/kept", "D:sky.bmp"},
    };
    for (const Case& c : cases) {
        // Reset before each dialog is made, because the constructor takes its initial folder from
        // this global and the previous case may have changed it.
        g_lastTextureImportFolder = "/kept";
        CFileBitmaps dialog(true, nullptr, nullptr, 6, nullptr, m_frame);
        EXPECT_EQ(dialog.GetInitialFolder(), "/kept");
        EXPECT_EQ(dialog.GetMessage(), "Bitmaps");
        dialog.SetInitialPath(c.path);
        // The path is kept whole even when it is split: "/pictures/skies/" still reads back with
        // its last slash, though the folder has lost it and the name is empty.
        EXPECT_EQ(dialog.GetFilePath(), c.path);
        EXPECT_EQ(g_lastTextureImportFolder, c.folder) << c.path;
        EXPECT_EQ(dialog.GetInitialFolder(), c.folder) << c.path;
        EXPECT_EQ(dialog.GetInitialName(), c.name) << c.path;
    }
}

TEST_F(PictureFileDialogs, StatisticsShowSizeAndColoursAndEmptyForAFileThatIsNoPicture)
{
    Fixtures files;
    // Created with new and never deleted here: the frame is its parent and destroys it, as
    // wxWidgets does with child windows.
    auto* statistics = new CPictureStatisticsPanel(m_frame);
    struct Case {
        fs::path path;
        const char* width;
        const char* height;
        const char* colours;
    };
    const Case cases[] = {
        {files.eight, "64 pixels", "40 pixels", "256 - VGA Color"},
        {files.sixteen, "50 pixels", "30 pixels", "64K - High Color"},
        {files.twentyFour, "320 pixels", "200 pixels", "16.7M - True Color"},
        {files.broken, "", "", ""},
        {"", "", "", ""},
        // Larger than any use of a picture: its stated size, without decoding it for a
        // preview (which blocked the chooser for minutes).
        {files.oversized, "9000 pixels", "9000 pixels", ""},
    };
    for (const Case& c : cases) {
        // Without an earlier picture, the empty fields expected of the broken file and the empty
        // path would prove nothing; this way they must have been cleared.
        statistics->ShowFile(files.twentyFour.string()); // something shown before
        // The colours decide, not the size: the 9000 x 9000 file fills in width and height, yet
        // ShowFile returns false for it and no preview is held.
        const bool readable = *c.colours != 0;
        EXPECT_EQ(statistics->ShowFile(c.path.string()), readable) << c.path;
        EXPECT_EQ(statistics->GetFieldText(CFileBitmaps::kWidthId), c.width) << c.path;
        EXPECT_EQ(statistics->GetFieldText(CFileBitmaps::kHeightId), c.height) << c.path;
        EXPECT_EQ(statistics->GetFieldText(CFileBitmaps::kColorsId), c.colours) << c.path;
        EXPECT_EQ(statistics->GetPreview().HasPicture(), readable) << c.path;
    }
    // The 320 x 200 preview fits the box 2 pixels inside the edge, centred the other way.
    statistics->ShowFile(files.twentyFour.string());
    // The width is the limiting side here, so the height follows from it in whole numbers. A
    // client width of 104 would give a drawing 100 wide and 100 * 200 / 320 = 62 high, with the
    // remaining height halved above it.
    const wxSize client = statistics->FindWindow(CFileBitmaps::kPreviewId)->GetClientSize();
    const int width = client.x - 4;
    EXPECT_EQ(statistics->GetPreview().GetDrawnRect(),
              wxRect(2, (client.y - width * 200 / 320) / 2, width, width * 200 / 320));
}

TEST_F(PictureFileDialogs, ExportCheckBoxFollowsTypeAndModeAndOkStoresTheNameAsTyped)
{
    using Choice = CFileExportBitmap::FramesChoice;
    struct Case {
        std::int32_t type;
        std::int32_t individual;
        int animation;
        Choice choice;
        const char* extension;
    };
    // An animation's choice depends on its type: AVI is unticked even with the setting at 1, GIF
    // follows the setting, and the still formats are ticked even with the setting at 0. With
    // animation 0 all three flags are false.
    const Case cases[] = {
        {CBitmapData::typeAvi, 1, 1, {true, false, false}, "avi"},
        {CBitmapData::typeGif, 0, 1, {true, true, false}, "gif"},
        {CBitmapData::typeGif, 1, 1, {true, true, true}, "gif"},
        {CBitmapData::typePng, 0, 1, {true, false, true}, "png"},
        {CBitmapData::typeBmp, 0, 1, {true, false, true}, "bmp"},
        {CBitmapData::typeTiff, 0, 1, {true, false, true}, "tif"},
        {CBitmapData::typeGif, 1, 0, {false, false, false}, "gif"},
        {CBitmapData::typeJpeg, 0, 0, {false, false, false}, "jpg"},
    };
    test::TempDir exports;
    // Each chooser is made and destroyed unseen within the moment its name field's update
    // waits: the update, still pending, must never run on the destroyed chooser.
    test::StandardErrorCapture errors;
    // The dialog is a local of the loop body, so it is destroyed at the end of each pass without
    // having been shown; Accept is called directly in place of the OK button.
    for (const Case& c : cases) {
        CBitmapData settings;
        settings.m_pictureType = c.type;
        settings.m_individualFrameFiles = c.individual;
        settings.m_fileName = "Title";
        settings.m_folder = exports.Path().string();
        CFileExportBitmap dialog(false, nullptr, settings, c.animation, 6, nullptr, m_frame);
        EXPECT_EQ(dialog.GetFramesChoice(), c.choice) << c.type;
        EXPECT_EQ(dialog.GetDefaultExtension(), c.extension);
        EXPECT_EQ(dialog.GetMessage(), "Export Bitmap");
        // The name offered carries the extension of the settings' type.
        EXPECT_EQ(dialog.GetFilename(), wxString("Title.") + c.extension);
        // The chooser offers only the settings' type.
        EXPECT_EQ(dialog.GetWildcard().Freq('|'), 1) << c.type;
        // Together with the single bar counted above, this leaves room for one description and one
        // pattern only; a second type would bring the count to three.
        EXPECT_TRUE(dialog.GetWildcard().Contains(wxString("|*.") + c.extension)) << c.type;

        // OK: the check box counts only for AVI and GIF animations.
        dialog.Accept("Logo.gif", "/elsewhere/Logo.gif", !c.choice.ticked);
        EXPECT_EQ(dialog.m_settings.m_fileName, "Logo.gif");
        EXPECT_EQ(dialog.m_settings.m_folder, "/elsewhere");
        const bool switchable = c.animation && (c.type == CBitmapData::typeAvi || c.type == CBitmapData::typeGif);
        // Accept is given the opposite of the initial tick. An animated GIF starting at 0 is
        // passed true and stores 1, while a still JPEG is also passed true but keeps its 0.
        EXPECT_EQ(dialog.m_settings.m_individualFrameFiles, switchable ? int(!c.choice.ticked) : c.individual)
            << c.type << " " << c.animation;
    }
    // Well past the toolkit's 150 ms, so that an update left pending has run.
    test::PumpFor(600);
    // The capture began before the loop, so an error printed by any of the dialogs, during its
    // life or after it, would appear here.
    EXPECT_EQ(errors.Text(), "");
}

// A name loses an extension only when it names the type (or any picture type for -1),
// and the name offered takes the settings' type's extension in its place.
TEST_F(PictureFileDialogs, NamesLoseOnlyAPictureTypesExtension)
{
    // Case is ignored and only the last extension goes, so "a.b.tiff" keeps "a.b". A name that is
    // nothing but an extension, ".png", stays whole instead of becoming empty.
    const struct {
        const char* name;
        int type;
        const char* stem;
    } cases[] = {
        {"seq.png", CBitmapData::typePng, "seq"},      {"seq.PNG", CBitmapData::typePng, "seq"},
        {"seq.png", CBitmapData::typeGif, "seq.png"},  {"a.b.tiff", -1, "a.b"},
        {"notes.txt", -1, "notes.txt"},                {".png", -1, ".png"},
        {"Logo", CBitmapData::typeGif, "Logo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFileExportBitmap::StemOf(c.name, c.type), c.stem) << c.name << " " << c.type;
    CBitmapData settings;
    settings.m_fileName = "still.jpg";
    settings.m_pictureType = CBitmapData::typeGif;
    // The extension dropped need not be the settings' own: "jpg" goes although the type is GIF. In
    // the next case "v2" is no picture type, so it stays and "tif" is added after it.
    EXPECT_EQ(CFileExportBitmap::DefaultName(settings), "still.gif");
    settings.m_fileName = "report.v2";
    settings.m_pictureType = CBitmapData::typeTiff;
    EXPECT_EQ(CFileExportBitmap::DefaultName(settings), "report.v2.tif");
}

TEST_F(PictureFileDialogs, BothFoldersChosenInTheDialogsAreWrittenToTheProfile)
{
    // The profile of this test lives in a folder of its own.
    test::TempDir home;
    // The null check is needed because a std::string cannot be built from a null pointer. An unset
    // variable is held as an empty text, which the last lines turn back into unsetenv.
    const std::string oldHome = std::getenv("KORVANE_HOME") ? std::getenv("KORVANE_HOME") : "";
    setenv("KORVANE_HOME", home.Path().c_str(), 1);
    // The variable has to be set first, so that the reopened profile is the one in the temporary
    // folder. The checks below are non-fatal, so a failed one still reaches the restoring lines at
    // the end.
    platform::Profile::Reopen();

    CFileBitmaps open(true, nullptr, nullptr, 6, nullptr, m_frame);
    open.SetInitialPath("/textures/wood.png");
    CBitmapData settings;
    CFileExportBitmap save(false, nullptr, settings, 0, 6, nullptr, m_frame);
    save.Accept("Logo", "/exports/today/Logo", false);
    EXPECT_EQ(save.m_settings.m_fileName, "Logo");
    theApp.SaveFolderSettings();
    // A second Profile object made from the same file, so the values are not simply read back from
    // the current one.
    const platform::Profile profile(platform::Profile::Current().File());
    EXPECT_EQ(profile.GetProfileString("Settings\\Folders", "Import Textures"), "/textures");
    EXPECT_EQ(profile.GetProfileString("Settings\\Folders", "Bitmaps"), "/exports/today");

    oldHome.empty() ? unsetenv("KORVANE_HOME") : setenv("KORVANE_HOME", oldHome.c_str(), 1);
    platform::Profile::Reopen();
}

using test::DriveChooser;
using test::PointAt;
using test::PressKey;
using test::TypeText;

SERIAL_TEST_F(PictureFileDialogs, OpenChooserShowsTheStatisticsAndTakesATypedPathWithRealInput)
{
    Fixtures files;
    CFileBitmaps dialog(true, nullptr, nullptr, 6, nullptr, m_frame);
    dialog.SetInitialPath(files.sixteen.string());
    std::string colours;
    std::string width;
    // The steps run while the dialog is open and share the locals by reference. The fields are
    // copied in the first step, before typing, so they describe the 16-bit file and not the one
    // typed later.
    const int result = DriveChooser(dialog, {
        [&] {
            // On opening the statistics show the chosen file.
            if (CPictureStatisticsPanel* statistics = dialog.GetStatistics()) {
                // If there is no panel, both texts stay empty and the checks after the dialog
                // fail, without a null pointer being used inside the step.
                width = statistics->GetFieldText(CFileBitmaps::kWidthId);
                colours = statistics->GetFieldText(CFileBitmaps::kColorsId);
            }
            test::CaptureScreen("file_bitmaps_chooser.png");
        },
        [&] {
            PointAt(dialog);
            TypeText(files.eight.string());
        },
        [&] { test::CaptureScreen("file_bitmaps_typed.png"); },
        [&] { PressKey(WXK_RETURN); },
    });
    EXPECT_EQ(width, "50 pixels");
    EXPECT_EQ(colours, "64K - High Color");
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetFilePath(), files.eight.string());
    EXPECT_EQ(g_lastTextureImportFolder, files.dir.Path().string());
}

SERIAL_TEST_F(PictureFileDialogs, ExportChooserStoresTheTypedNameWithRealInput)
{
    test::TempDir folder;
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_individualFrameFiles = 1;
    settings.m_fileName = "Title";
    settings.m_folder = folder.Path().string();
    CFileExportBitmap dialog(false, nullptr, settings, 1, 6, nullptr, m_frame);
    const int result = DriveChooser(dialog, {
        [&] {
            PointAt(dialog);
            // Selects the whole name offered, so the text typed in the next step replaces it
            // rather than being added to it.
            PressKey('A', wxMOD_CONTROL);
        },
        [&] { TypeText("Logo.gif"); },
        [&] { test::CaptureScreen("file_export_chooser.png"); },
        [&] { PressKey(WXK_RETURN); },
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.m_settings.m_fileName, "Logo.gif");
    EXPECT_EQ(dialog.m_settings.m_folder, folder.Path().string());
    // An animated GIF with the setting at 1 opens with the box ticked, and no step touches it, so
    // OK stores 1 again.
    EXPECT_EQ(dialog.m_settings.m_individualFrameFiles, 1);
    EXPECT_EQ(g_lastBitmapsFolder, folder.Path().string());
}

SERIAL_TEST_F(PictureFileDialogs, F1InBothChoosersPopsUpTheTopicOfTheFocusedControlWithRealInput)
{
    test::AppHelpHooks help;
    test::TempDir folder;
    CBitmapData settings;
    settings.m_pictureType = CBitmapData::typeGif;
    settings.m_fileName = "Title";
    settings.m_folder = folder.Path().string();
    CFileExportBitmap save(false, nullptr, settings, 1, 6, nullptr, m_frame);
    CFileBitmaps open(true, nullptr, nullptr, 6, nullptr, m_frame);
    // Each context packs two numbers into 32 bits, the first with its top bit set in the upper
    // half: 0x8000 | 550 is 0x8226 and 1348 is 0x0544, giving 0x82260544 for the open dialog.
    const struct {
        wxFileDialog* dialog;
        int control;
        std::uint32_t context;
    } cases[] = {
        {&save, CFileExportBitmap::kIndividualFramesId, ((0x8000u | 13500u) << 16) | 100u},
        {&open, CFileBitmaps::kPreviewId, ((0x8000u | 550u) << 16) | 1348u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // The recorded calls pile up over both cases, so each case compares with the count at its
        // own start.
        const std::size_t before = help.calls.size();
        bool found = false;
        DriveChooser(*c.dialog, {
            [&] {
                // Looked up inside the step, while the chooser is open. If the control is missing,
                // the step returns early, the next one still closes the dialog, and found reports
                // the failure.
                wxWindow* panel = c.dialog->GetExtraControl();
                wxWindow* control = panel ? panel->FindWindow(c.control) : nullptr;
                found = control != nullptr;
                if (!control)
                    return;
                control->SetFocus();
                // Focus may arrive only after further events, so the key waits for it; pressed too
                // early, F1 could go to another control.
                test::PumpUntil([&] { return control->HasFocus(); });
                test::MovePointer(control->GetScreenRect().GetTopLeft() + wxPoint(4, 4));
                test::PressKey(WXK_F1);
                // Waits for the help call before the next step ends the dialog, which would
                // otherwise race with the key.
                test::PumpUntil([&] { return help.calls.size() > before; });
            },
            [&] { c.dialog->EndModal(wxID_CANCEL); },
        });
        EXPECT_TRUE(found);
        // Fatal on purpose: the lines below use back(), which must not be called on an empty list.
        // It also rules out a second pop-up from the same key press.
        ASSERT_EQ(help.calls.size(), before + 1);
        EXPECT_EQ(help.calls.back().command, 0x0008u); // a pop-up
        EXPECT_EQ(help.calls.back().data, c.context);
        EXPECT_EQ(theApp.GetLastHelpId(), c.context);
    }
}

} // namespace
