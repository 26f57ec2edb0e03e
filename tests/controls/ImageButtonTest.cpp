// Image buttons, picture previews and the 3-D edge: kinds and presses against state and
// notifications, pictures by name, auto-repeat on timer ticks, fitting pictures, pixels.
#include "bars/BarsFixture.h"

#include "drawnpictures/ButtonPictures.h"
#include "controls/CImageButton.h"
#include "controls/CImagePreviewButton.h"
#include "controls/ControlNotify.h"
#include "controls/Draw3DFrame.h"
#include "image/CImage.h"
#include "imaging/Dib.h"
#include "drawnpictures/LoadSysColorBitmap.h"
#include "support/ScreenCapture.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <vector>

using bars_test::FrameTest;
using bars_test::Near;
using bars_test::PixelAt;

namespace {

struct Heard {
    int id;
    int code;
    bool operator==(const Heard&) const = default;
};

// The buttons' parent: records what they report.
class Listener : public wxPanel {
public:
    explicit Listener(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(400, 300))
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { heard.push_back({e.GetId(), 0}); });
        Bind(KV_EVT_COMMAND, [this](wxCommandEvent& e) { heard.push_back({e.GetId(), e.GetInt()}); });
    }
    std::vector<Heard> heard;
};

// Counts the paints of a window, then lets them through.
class PaintCounter : public wxEvtHandler {
public:
    PaintCounter() { Bind(wxEVT_PAINT, [this](wxPaintEvent& e) { ++paints; e.Skip(); }); }
    int paints = 0;
};

void Mouse(wxWindow* window, wxEventType type, wxPoint at = wxPoint(5, 5))
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

class ImageButtonTest : public FrameTest {
protected:
    CImageButton* MakeButton(const std::string& caption, long kind, int id)
    {
        if (!m_listener)
            m_listener = new Listener(m_frame);
        auto* button = new CImageButton;
        EXPECT_TRUE(button->Create(caption, kind, wxRect(10 + 30 * m_count++, 10, 24, 22), m_listener, id));
        return button;
    }
    Listener* m_listener = nullptr;
    int m_count = 0;
};

TEST_F(ImageButtonTest, KindsAndPressesGiveStatesAndNotifications)
{
    // A command id beyond wx's window ids travels in the notifications.
    constexpr int kId = 33052;
    struct Case {
        const char* caption;
        long kind;
        int presses;
        int state;            // after the presses (each press followed by a release)
        int clicksAtPress;    // clicks heard before the first release
    };
    const Case cases[] = {
        {"SCENESV", 0, 1, 0, 0},     // push: the click comes with the release
        {"PERSPECTIVE", 2, 1, 1, 1}, // toggle: down at once
        {"LOCKSPIN", 9, 2, 0, 1},    // pressed twice: back up, two clicks
        {"ALIGNSELECTED", 3, 3, 1, 1},
        {"PANIN", 4, 2, 1, 1},       // latch: stays down
    };
    ShowFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        CImageButton* button = MakeButton(c.caption, c.kind, kId);
        EXPECT_EQ(button->AutoLoad(), 1);
        EXPECT_EQ(button->GetSize(), wxSize(kButtonPictureWidth, kButtonPictureHeight));
        m_listener->heard.clear();
        Mouse(button, wxEVT_LEFT_DOWN);
        EXPECT_EQ(static_cast<int>(m_listener->heard.size()), c.clicksAtPress);
        Mouse(button, wxEVT_LEFT_UP);
        for (int i = 1; i < c.presses; ++i) {
            Mouse(button, wxEVT_LEFT_DOWN);
            Mouse(button, wxEVT_LEFT_UP);
        }
        EXPECT_EQ(button->GetCheck(), c.state);
        EXPECT_EQ(m_listener->heard, std::vector<Heard>(static_cast<std::size_t>(c.presses), Heard{kId, 0}));
    }
    // A push button ignores a check state; a toggle shows its down picture for state 1.
    CImageButton* push = MakeButton("PANUP", 0, 1001);
    push->AutoLoad();
    EXPECT_EQ(push->SetCheck(1), 1);
    EXPECT_EQ(push->GetCheck(), 0);
    CImageButton* toggle = MakeButton("ORTHO", 2, 1002);
    toggle->AutoLoad();
    const wxImage up = toggle->CurrentPicture().ConvertToImage();
    toggle->SetCheck(1);
    const wxImage down = toggle->CurrentPicture().ConvertToImage();
    EXPECT_NE(up.GetData()[0], down.GetData()[0]) << "the down picture's top-left edge is dark";
}

TEST_F(ImageButtonTest, SettingTheCurrentStateRepaintsNothing)
{
    CImageButton* toggle = MakeButton("PALETTE", 2, 1003);
    toggle->AutoLoad();
    ShowFrame();
    // The first exposure of the shown frame may still be on its way: let it be painted
    // before counting, so only what SetCheck causes is counted.
    toggle->Update();
    bars_test::Settle(300);
    PaintCounter counter;
    toggle->PushEventHandler(&counter);
    // Windows of other suites on the same display can expose the button at any moment;
    // a button that repaints on setting its own state does so every time, so one quiet
    // attempt of three shows it does not.
    bool quiet = false;
    for (int attempt = 0; attempt < 3 && !quiet; ++attempt) {
        counter.paints = 0;
        toggle->SetCheck(0);
        bars_test::Settle(150);
        quiet = counter.paints == 0;
    }
    EXPECT_TRUE(quiet);
    counter.paints = 0;
    toggle->SetCheck(1);
    bars_test::Settle(150);
    EXPECT_GE(counter.paints, 1);
    toggle->PopEventHandler();
}

TEST_F(ImageButtonTest, PicturesByNameUpAloneAndMissing)
{
    // Light grey in a button picture becomes the button face.
    const wxImage grey = PaintButtonPicture("PANLEFTU");
    ASSERT_TRUE(grey.IsOk());
    EXPECT_EQ(PixelAt(grey, 12, 2), wxColour(192, 192, 192));
    const wxImage coloured = LoadSysColorBitmap(std::string("PANLEFTU")).ConvertToImage();
    EXPECT_EQ(PixelAt(coloured, 12, 2), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    EXPECT_FALSE(LoadSysColorBitmap(std::string("PANLEFTQ")).IsOk());

    // Only an up picture: drawn in every state and look.
    CImageButton* button = MakeButton("LIGHTSWITCH", 2, 1004);
    EXPECT_EQ(button->LoadBitmaps("LIGHTSWITCHU"), 1);
    const wxImage up = button->CurrentPicture().ConvertToImage();
    for (int state : {1, 2, 0}) {
        button->SetCheck(state);
        EXPECT_EQ(button->CurrentPicture().ConvertToImage().GetData()[0], up.GetData()[0]);
        EXPECT_TRUE(button->CurrentPicture().IsOk());
    }
    button->Enable(false);
    EXPECT_TRUE(button->CurrentPicture().IsOk());
    // A missing down picture fails the load, but the others stay.
    EXPECT_EQ(button->LoadBitmaps("LIGHTSWITCHU", "NOSUCHD"), 0);
    EXPECT_TRUE(button->CurrentPicture().IsOk());

    // A missing picture, or an empty caption: nothing loads, nothing is drawn, the size
    // stays.
    CImageButton* missing = MakeButton("NOSUCHBUTTON", 0, 1005);
    EXPECT_EQ(missing->AutoLoad(), 0);
    EXPECT_FALSE(missing->CurrentPicture().IsOk());
    CImageButton* empty = MakeButton("", 0, 1006);
    empty->SetSize(30, 30);
    EXPECT_EQ(empty->AutoLoad(), 0);
    EXPECT_EQ(empty->GetSize(), wxSize(30, 30));
}

TEST_F(ImageButtonTest, AutoRepeatClicksOnTimerTicks)
{
    ShowFrame();
    CImageButton* pan = MakeButton("PANLEFT", 0, 33001);
    pan->AutoLoad();
    pan->m_autoRepeat = 1;
    m_listener->heard.clear();
    Mouse(pan, wxEVT_LEFT_DOWN);
    EXPECT_EQ(m_listener->heard, (std::vector<Heard>{{33001, 0x40F}, {33001, 0}}));
    EXPECT_TRUE(pan->RepeatTimer().IsOneShot());
    EXPECT_EQ(pan->RepeatTimer().GetInterval(), CImageButton::kRepeatDelay);
    // Four ticks while held: a click each; after the first the timer runs every 100 ms.
    for (int tick = 0; tick < 4; ++tick)
        pan->RepeatTick();
    EXPECT_FALSE(pan->RepeatTimer().IsOneShot());
    EXPECT_EQ(pan->RepeatTimer().GetInterval(), CImageButton::kRepeatPeriod);
    EXPECT_EQ(m_listener->heard.size(), 6u);
    Mouse(pan, wxEVT_LEFT_UP);
    EXPECT_FALSE(pan->RepeatTimer().IsRunning());
    ASSERT_EQ(m_listener->heard.size(), 8u);
    EXPECT_EQ(m_listener->heard[6], (Heard{33001, 0x410}));
    EXPECT_EQ(m_listener->heard[7], (Heard{33001, 0}));
    // Released, ticks click no more.
    pan->RepeatTick();
    EXPECT_EQ(m_listener->heard.size(), 8u);
}

TEST_F(ImageButtonTest, PreviewFitsPicturesAndDrawsThemInASunkenEdgeOutlinedAllRound)
{
    auto* panel = new wxPanel(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    auto* item = new wxWindow(panel, 1340, wxPoint(20, 20), wxSize(100, 100));
    CImagePreviewButton preview(panel, 1340);
    ShowFrame();
    EXPECT_DOUBLE_EQ(preview.GetBoxAspect(), 1.0);
    EXPECT_FALSE(preview.HasPicture());

    // A 400 x 100 red picture: 96 x 24 at x 2, centred vertically.
    platform::Bitmap bitmap;
    ASSERT_TRUE(bitmap.Create(400, 100, 24));
    for (int row = 0; row < 100; ++row) {
        std::uint8_t* pixel = bitmap.RowFromTop(row);
        for (int column = 0; column < 400; ++column, pixel += 3) {
            pixel[0] = 0;
            pixel[1] = 0;
            pixel[2] = 255;
        }
    }
    const std::vector<std::uint8_t> packed = platform::BitmapToPackedDib(bitmap);
    platform::DibHeader header;
    ASSERT_TRUE(platform::ReadDibHeader(packed, header));
    EXPECT_EQ(preview.SetDIB(packed.data(), packed.data() + header.InfoSize()), 1);
    EXPECT_TRUE(preview.HasPicture());
    EXPECT_EQ(preview.GetDrawnRect(), wxRect(2, 38, 96, 24));

    const wxImage shot = test::CaptureWindow(*item, "image-preview.png");
    EXPECT_TRUE(Near(PixelAt(shot, 50, 50), *wxRED, 24));
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    EXPECT_TRUE(Near(PixelAt(shot, 50, 20), face));
    EXPECT_TRUE(Near(PixelAt(shot, 0, 50), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    EXPECT_TRUE(Near(PixelAt(shot, 99, 50), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    // The picture is outlined in the shadow colour on all four sides, so that its right and
    // bottom edges show beside a light picture on a light theme.
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    EXPECT_TRUE(Near(PixelAt(shot, 98, 50), shadow)) << "no right edge";
    EXPECT_TRUE(Near(PixelAt(shot, 50, 62), shadow)) << "no bottom edge";
    EXPECT_TRUE(Near(PixelAt(shot, 1, 50), shadow)) << "no left edge";
    EXPECT_TRUE(Near(PixelAt(shot, 50, 37), shadow)) << "no top edge";

    // A tall picture: full height, centred horizontally. Null empties; a bad file fails.
    CImage tall;
    ASSERT_TRUE(bitmap.Create(50, 200, 24));
    const std::vector<std::uint8_t> tallPacked = platform::BitmapToPackedDib(bitmap);
    ASSERT_TRUE(tall.LoadFromDIB(tallPacked.data(), tallPacked.data() + header.InfoSize()));
    EXPECT_EQ(preview.SetImage(&tall), 1);
    EXPECT_EQ(preview.GetDrawnRect(), wxRect(38, 2, 24, 96));
    EXPECT_EQ(preview.SetDIB(nullptr, nullptr), 1);
    EXPECT_FALSE(preview.HasPicture());
    EXPECT_EQ(preview.SetImage(nullptr), 0);
    EXPECT_EQ(preview.SetImageFile("/nonexistent/picture.png"), 0);
    EXPECT_FALSE(preview.HasPicture());
    EXPECT_EQ(preview.SetImageData(nullptr), 1);
}

class Draw3DFrameTest : public test::WxSuiteTest {};

TEST_F(Draw3DFrameTest, RaisedAndSunkenEdgesInSystemColours)
{
    const auto colour = [](wxSystemColour c) { return wxSystemSettings::GetColour(c); };
    struct Case {
        bool sunken;
        wxPoint at;
        wxSystemColour expected;
    };
    const Case cases[] = {
        {false, {0, 5}, wxSYS_COLOUR_3DDKSHADOW}, {false, {5, 0}, wxSYS_COLOUR_3DDKSHADOW},
        {false, {19, 5}, wxSYS_COLOUR_BTNHIGHLIGHT}, {false, {5, 19}, wxSYS_COLOUR_BTNHIGHLIGHT},
        {true, {0, 5}, wxSYS_COLOUR_BTNSHADOW}, {true, {1, 5}, wxSYS_COLOUR_3DDKSHADOW},
        {true, {5, 1}, wxSYS_COLOUR_3DDKSHADOW}, {true, {19, 5}, wxSYS_COLOUR_BTNHIGHLIGHT},
        {true, {18, 5}, wxSYS_COLOUR_3DLIGHT}, {true, {5, 18}, wxSYS_COLOUR_3DLIGHT},
    };
    for (const Case& c : cases) {
        wxBitmap bitmap(20, 20, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxGREEN_BRUSH);
            dc.Clear();
            Draw3DFrame(wxRect(0, 0, 20, 20), dc, c.sunken);
        }
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_EQ(PixelAt(image, c.at.x, c.at.y), colour(c.expected)) << c.sunken << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(PixelAt(image, 10, 10), *wxGREEN);
    }
}

} // namespace
