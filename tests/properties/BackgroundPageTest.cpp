// The Background page on a property bar of its own: loading the scene's fill style, the
// colour well and the picture marking the page modified (which enables Apply), the
// commit into the scene checked on real off-screen renders of the background, and
// damaged or oversized picture files chosen as the backdrop.
#include "shell/WizardFixture.h"

#include "properties/BackgroundSettingsPage.h"
#include "properties/PropertyBar.h"
#include "colors/ColorDragData.h"
#include "colors/RGBAColorButton.h"
#include "controls/CImagePreviewButton.h"
#include "imaging/PictureFile.h"
#include "render/CDrawingParameters.h"
#include "render/CProjection.h"
#include "scene/CSceneObject.h"
#include "dialogs/AppMessageBox.h"
#include "support/BlankPng.h"
#include "support/CameraFraming.h"
#include "support/OffscreenGL.h"
#include "support/QuarterPicture.h"
#include "support/TestPaths.h"

#include <GL/gl.h>
#include <wx/button.h>
#include <wx/radiobut.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace wizard_test {
namespace {

// Puts the page into a real property bar inside the wizard frame and attaches a scene owned by the
// fixture. Tests change the page through its controls, call CommitToObject, then look at the scene
// or at a Render of it.
class BackgroundPage : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // checked here before m_frame is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_page = new BackgroundSettingsPage;
        m_bar = new PropertyBar(159, nullptr, 0);
        // The page is added before the bar is created, and the assertion further down checks that
        // its controls exist by then.
        m_bar->AddPage(m_page);
        ASSERT_TRUE(m_bar->Create(m_frame, 0x4100, 59425));
        m_frame->Show();
        ASSERT_TRUE(m_page->ControlsExist());
        CColor grey;
        grey.SetColor(0.5f, 0.5f, 0.5f, 1.0f);
        m_scene.SetBackgroundColor(grey);
        Attach();
    }
    void TearDown() override
    {
        // AttachScene was given the address of m_scene, a member of this fixture, so the scene is
        // detached before the base class tears the windows down.
        ScenePropertyPage::DetachScene();
        PageTest::TearDown();
    }
    void Attach()
    {
        // The scene comes first because LoadControls fills the controls from the attached scene.
        ScenePropertyPage::AttachScene(&m_scene);
        m_page->LoadControls();
    }
    bool Checked(int id) const
    {
        // wxDynamicCast gives null for a missing window or one of another class, and both count as
        // not checked.
        auto* button = wxDynamicCast(m_page->FindWindow(id), wxRadioButton);
        return button && button->GetValue();
    }
    void Click(int id)
    {
        // The event goes straight to the button's handler and is processed before Click returns,
        // so tests can check the result without running an event loop.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(m_page->FindWindow(id));
        m_page->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
    }
    // The well takes a dropped library colour, as a drag from a swatch ends.
    void DropColor(int r, int g, int b)
    {
        CNamedColor named;
        // COLORREF keeps red in the low byte: DropColor(0, 0, 255) builds 0xFF0000, which is blue
        // here but would be red in the 0xRRGGBB order that Render::At returns.
        named = COLORREF(r | (g << 8) | (b << 16));
        ASSERT_TRUE(m_page->GetColorWell()->DropPayload(ColorDragFormat(), StoreColorPayload(named)));
    }
    std::string WriteQuarters(int side)
    {
        // The side is part of the file name, so pictures of different sizes don't overwrite each
        // other, and the texture name can be checked as "quarters2".
        const std::string path = (m_dir / ("quarters" + std::to_string(side) + ".png")).string();
        EXPECT_TRUE(platform::SavePicture(path, imagetest::Quarters(side, side), platform::PictureFormat::Png, 24, 0));
        return path;
    }

    test::TempDir m_dir;
    CSceneObject m_scene;
    PropertyBar* m_bar = nullptr;
    BackgroundSettingsPage* m_page = nullptr;
};

// The scene's background drawn into a 64 x 48 picture through the camera's usual framing.
struct Render {
    // Declared first, so it is constructed before the projection and parameters and destroyed
    // after them.
    test::OffscreenGL gl{64, 48};
    CProjection projection;
    CDrawingParameters parameters;

    explicit Render(CSceneObject& scene)
    {
        test::FrameLikeCamera(projection, 64, 48);
        parameters.SetRender();
        parameters.SetShowBackgroundTexture();
        // The parameters get a pointer to the projection, so both live side by side in this
        // struct.
        parameters.SetProjection(&projection);
        scene.DrawBackground(&parameters);
        // Waits until the drawing is complete, so that At reads finished pixels.
        glFinish();
    }
    // The colour at (x, y), counted from the top row, as 0xRRGGBB.
    std::uint32_t At(int x, int y) const
    {
        // OpenGL counts rows from the bottom: in a picture 48 high, y = 0 at the top is row 47.
        const test::Rgba p = gl.Pixel(x, 47 - y);
        return std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b;
    }
};

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// Whether two 0xRRGGBB colours differ by at most 2 in every channel (the texture's
// filtering rounds a full channel to 254 at times).
::testing::AssertionResult Near(std::uint32_t actual, std::uint32_t expected)
{
    // Channels are compared one by one, from blue at shift 0 to red at shift 16. 254 against 255
    // passes, 252 against 255 fails.
    for (int shift : {0, 8, 16}) {
        const int a = int(actual >> shift & 0xFF), e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > 2)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(BackgroundPage, TheFillStyleLoadsAsTheCheckedButton)
{
    const struct {
        std::uint32_t style;
        int checked;
    } cases[] = {{0, BackgroundSettingsPage::kFillId},
                 {1, BackgroundSettingsPage::kTileId},
                 {2, BackgroundSettingsPage::kCenterId}};
    for (const auto& c : cases) {
        m_scene.SetBackgroundFillStyle(c.style);
        m_page->LoadControls();
        // Looks at all three buttons, so a style that leaves the previous button checked as well
        // fails too.
        for (int id : {BackgroundSettingsPage::kFillId, BackgroundSettingsPage::kTileId, BackgroundSettingsPage::kCenterId})
            EXPECT_EQ(Checked(id), id == c.checked) << "style " << c.style << ", button " << id;
        EXPECT_EQ(m_page->GetCheckedFillStyle(), int(c.style));
        // Filling the controls from the scene must not count as an edit, or Apply would be enabled
        // with nothing to apply.
        EXPECT_FALSE(m_page->IsModified());
    }
    EXPECT_NEAR(m_page->GetColorWell()->GetRedPercent(), 50.0f, 0.01f) << "the well shows the scene's colour";

    // Without a scene the page is blank and disabled.
    ScenePropertyPage::DetachScene();
    // Detaching alone is not relied on to blank the page; the controls are cleared by this
    // separate call. The commit below then returns 0, where a successful one returns 1.
    m_page->ClearControls();
    EXPECT_FALSE(m_page->GetColorWell()->IsEnabled());
    EXPECT_FALSE(m_page->FindWindow(BackgroundSettingsPage::kSelectBackdropId)->IsEnabled());
    EXPECT_EQ(m_page->GetColorWell()->GetRedPercent(), 0.0f);
    EXPECT_EQ(m_page->CommitToObject(), 0) << "nothing to commit into";
}

TEST_F(BackgroundPage, AColourInTheWellEnablesApplyAndTheCommitDrawsItAndThePictureAsChosen)
{
    EXPECT_FALSE(m_bar->IsAnyPageModified());
    DropColor(0, 0, 255);
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_TRUE(m_bar->IsAnyPageModified());
    EXPECT_TRUE(m_bar->GetApplyButton()->IsEnabled()) << "Apply is enabled";
    // wx asks for a button's state through update events, and their answer could undo a direct
    // Enable. Sending one by hand checks that the bar's handler agrees with the modified page.
    wxUpdateUIEvent update(PropertyBar::kApplyId);
    update.SetEventObject(m_bar->GetApplyButton());
    m_bar->GetApplyButton()->GetEventHandler()->ProcessEvent(update);
    EXPECT_TRUE(update.GetEnabled()) << "the idle update keeps Apply enabled";

    // The colour alone: the whole background.
    ASSERT_EQ(m_page->CommitToObject(), 1);
    EXPECT_FALSE(m_page->IsModified());
    EXPECT_EQ(Render(m_scene).At(32, 24), kBlue);

    // A 2 x 2 picture of four colours, filled, tiled and centred.
    ASSERT_TRUE(m_page->LoadBackdrop(WriteQuarters(2)));
    EXPECT_EQ(m_page->GetTexture().GetName(), "quarters2");
    EXPECT_TRUE(m_page->GetPreview()->HasPicture());
    // Points worked out for the 64 x 48 render. Filled, each quarter covers 32 x 24 pixels, so
    // (54, 10) is in the green top right. Tiled, the picture repeats every 2 pixels from the top
    // left: even x and y give red, as at (40, 20), odd ones white, as at (63, 47). Centred, it
    // covers just x 31 to 32 and y 23 to 24, and the blue committed earlier shows around it.
    const struct {
        int button;
        std::vector<std::pair<wxPoint, std::uint32_t>> pixels;
    } cases[] = {
        {BackgroundSettingsPage::kFillId, {{{10, 10}, kRed}, {{54, 10}, kGreen}, {{10, 38}, kBlue}, {{54, 38}, kWhite}}},
        {BackgroundSettingsPage::kTileId, {{{0, 0}, kRed}, {{1, 0}, kGreen}, {{0, 1}, kBlue}, {{1, 1}, kWhite},
                                           {{40, 20}, kRed}, {{41, 21}, kWhite}, {{63, 47}, kWhite}}},
        {BackgroundSettingsPage::kCenterId, {{{31, 23}, kRed}, {{32, 23}, kGreen}, {{31, 24}, kBlue}, {{32, 24}, kWhite},
                                             {{10, 10}, kBlue}, {{60, 40}, kBlue}}},
    };
    for (const auto& c : cases) {
        wxCommandEvent click(wxEVT_RADIOBUTTON, c.button);
        auto* radio = wxDynamicCast(m_page->FindWindow(c.button), wxRadioButton);
        // SetValue changes the button without sending an event, so the click is delivered by hand
        // for the page to notice the choice.
        radio->SetValue(true);
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(m_page->IsModified());
        ASSERT_EQ(m_page->CommitToObject(), 1);
        // Kept in a variable because one render serves both the saved picture and the pixel
        // checks.
        Render render(m_scene);
        render.gl.SavePng(test::OutputPath(("background-page-" + std::to_string(c.button) + ".png").c_str()).c_str());
        for (const auto& [at, colour] : c.pixels)
            EXPECT_TRUE(Near(render.At(at.x, at.y), colour)) << "button " << c.button << " at " << at.x << ", " << at.y;
    }

    // Remove Backdrop then Apply: no picture, the fill style kept.
    Click(BackgroundSettingsPage::kRemoveBackdropId);
    EXPECT_TRUE(m_page->IsModified());
    EXPECT_FALSE(m_page->GetPreview()->HasPicture());
    ASSERT_EQ(m_page->CommitToObject(), 1);
    EXPECT_FALSE(m_scene.GetBackdrop()->IsDefined());
    // Style 2 is the centred one, left by the last case of the loop. The pixel checked next, (32,
    // 24), was white while the centred picture was there, so blue shows that it is gone.
    EXPECT_EQ(m_scene.GetBackgroundFillStyle(), 2u);
    EXPECT_EQ(Render(m_scene).At(32, 24), kBlue);
}

TEST_F(BackgroundPage, ChangesMadeElsewhereAreShownAgainOnRefresh)
{
    test::TempDir dir;
    CGLTexture picture;
    ASSERT_EQ(picture.CreateFromFile(WriteQuarters(4).c_str()), 1);
    m_scene.SetBackdrop(picture);
    CColor green;
    green.SetColor(0.0f, 1.0f, 0.0f, 1.0f);
    m_scene.SetBackgroundColor(green);
    // Changing the scene directly does not reach the page; its preview stays empty until the
    // refresh calls below.
    EXPECT_FALSE(m_page->GetPreview()->HasPicture());
    m_page->RefreshBackdrop();
    m_page->RefreshBackgroundColor();
    EXPECT_TRUE(m_page->GetPreview()->HasPicture());
    EXPECT_TRUE(m_page->GetTexture().IsDefined());
    EXPECT_EQ(m_page->GetColorWell()->GetGreenPercent(), 100.0f);
    EXPECT_EQ(m_page->GetColorWell()->GetRedPercent(), 0.0f);
}

TEST_F(BackgroundPage, AFileThatIsNoReadablePictureClearsTheBackdrop)
{
    const auto write = [&](const char* name, const std::vector<unsigned char>& bytes) {
        const std::string path = (m_dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete when
        // its path is returned. With no bytes the file is still created, which the empty-file case
        // needs.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    };
    std::vector<unsigned char> png;
    {
        // The inner block closes the file once its bytes are in the vector.
        std::ifstream in(WriteQuarters(8), std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG header that claims a picture 100000 pixels a side.
    std::vector<unsigned char> huge(png.begin(), png.begin() + 33);
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together. Width
    // is at offsets 16 to 19 and height at 20 to 23, high byte first: 00 01 86 A0 is 100000.
    huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 1, huge[22] = 0x86, huge[23] = 0xA0;
    huge.insert(huge.end(), png.begin() + 33, png.end());
    const std::string large = (m_dir / "large.png").string();
    // 9000 x 9000 is 81,000,000 pixels, above the limit of 8192 x 8192 = 67,108,864 named in the
    // expected message.
    test::WriteBlankPng(large, 9000, 9000);
    const std::string text = "This is not a picture at all.\n";
    const char* const refused = "The file is damaged, too large, or not a picture of a kind Korvane reads.";
    // The write calls run while this table is built, so the files exist before the loop starts.
    // The path of missing.png is only named, and the folder case uses the temporary directory
    // itself.
    const struct {
        std::string path;
        const char* what;
        const char* cause;
    } cases[] = {
        {write("text.png", std::vector<unsigned char>(text.begin(), text.end())), "a text file named .png", refused},
        {write("truncated.png", std::vector<unsigned char>(png.begin(), png.begin() + png.size() / 2)),
         "a truncated PNG", refused},
        {write("empty.png", {}), "an empty file", "The file is empty."},
        {(m_dir / "missing.png").string(), "a missing file", "The file does not exist."},
        {m_dir.Path().string(), "a folder", "It is not a file."},
        {write("huge.png", huge), "a picture beyond the imaging limits", refused},
        // A real picture larger than a texture can use: refused from its header at once,
        // where decoding it took minutes and gigabytes with the window blocked.
        {large, "a picture of 9000 x 9000 pixels",
         "The picture is 9000 x 9000 pixels. A backdrop, texture or background picture may have at most 67 million "
         "pixels (8192 x 8192)."},
    };
    std::vector<std::string> messages;
    // Answers message boxes in place of the user, so the test does not wait for a click, and keeps
    // each text for comparison.
    SetMessageBoxAnswerer([&](const std::string& message, long) {
        messages.push_back(message);
        return wxOK;
    });
    for (const auto& c : cases) {
        // Emptied for each case, so the comparison below demands exactly one message, and none
        // from loading the good picture.
        messages.clear();
        // A good picture first, applied to the scene.
        ASSERT_TRUE(m_page->LoadBackdrop(WriteQuarters(2)));
        // The commit puts a backdrop into the scene and clears the modified mark. Without it, the
        // checks below could pass although the failed load had changed nothing.
        ASSERT_EQ(m_page->CommitToObject(), 1);
        ASSERT_TRUE(m_scene.GetBackdrop()->IsDefined());

        EXPECT_FALSE(m_page->LoadBackdrop(c.path)) << c.what;
        // The user is told which file failed and why, not left with an empty preview.
        EXPECT_EQ(messages, std::vector<std::string>{"Error Loading Picture:\n\nThe picture file\n" + c.path +
                                                     "\ncould not be loaded.\n\n" + c.cause})
            << c.what;
        EXPECT_FALSE(m_page->GetPreview()->HasPicture()) << c.what;
        EXPECT_FALSE(m_page->GetTexture().IsDefined()) << c.what;
        // A failed load counts as a change, because it empties the page's texture while the scene
        // still has the good picture until the next commit.
        EXPECT_TRUE(m_page->IsModified()) << c.what;
        ASSERT_EQ(m_page->CommitToObject(), 1);
        EXPECT_FALSE(m_scene.GetBackdrop()->IsDefined()) << c.what << ": applying removes the backdrop";
    }
    // The answerer refers to the local messages vector, so it is replaced before that vector goes
    // out of scope.
    SetMessageBoxAnswerer({});
}

} // namespace wizard_test
