// The font sample pop-up: its one-line sample text, and the sample drawn centred in the
// face it is given, from the left edge when it does not fit.
#include "shell/ShellWindows.h"
#include "font/CFontData.h"
#include "controls/CFontSampleWnd.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>

#include <cstring>

namespace {

using FontSampleWnd = shelltest::ShellWindows;

// Checks the sample pop-up by drawing it into bitmaps and measuring which columns hold text, so no
// stored pictures are needed. Face builds font data from a zeroed record; copying one byte less
// than each name field holds keeps the closing zero, even for a name that is too long. Drawn
// renders the window's client area, InkColumns finds the extent of the text and SameImage tells
// two renderings apart. The last step repeats the measurement on the window as shown on the
// screen.
CFontData Face(const char* family, int weight = 400)
{
    platform::ENUMLOGFONTA record{};
    std::strncpy(record.elfLogFont.lfFaceName, family, sizeof record.elfLogFont.lfFaceName - 1);
    record.elfLogFont.lfWeight = weight;
    std::strncpy(record.elfFullName, family, sizeof record.elfFullName - 1);
    platform::NEWTEXTMETRICA metrics{};
    return CFontData(&record, &metrics);
}

wxImage Drawn(CFontSampleWnd& window)
{
    wxBitmap bitmap(window.GetClientSize(), 24);
    wxMemoryDC dc(bitmap);
    window.Draw(dc);
    // The bitmap has to leave the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The columns from the first to the last that hold a pixel other than the background;
// {-1, -1} when there is none.
std::pair<int, int> InkColumns(const wxImage& image)
{
    const wxColour background = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    std::pair<int, int> ink{-1, -1};
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y)
            if (image.GetRed(x, y) != background.Red() || image.GetGreen(x, y) != background.Green() ||
                image.GetBlue(x, y) != background.Blue()) {
                if (ink.first < 0)
                    ink.first = x;
                ink.second = x;
                // One differing pixel settles a column, so only the row loop ends here. Text in
                // columns 30 to 40 gives {30, 40}.
                break;
            }
    return ink;
}

bool SameImage(const wxImage& a, const wxImage& b)
{
    // The sizes are compared first, so memcmp never reads past the smaller image. wxImage keeps
    // three bytes for each pixel.
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

} // namespace

TEST_F(FontSampleWnd, SampleTextIsOneLineAndNeverEmpty)
{
    CFontSampleWnd window;
    EXPECT_EQ(window.GetSampleText(), "Sample");
    EXPECT_EQ(window.GetFontData(), nullptr);
    // A carriage return becomes a space and a line feed is dropped, so "\r\n" leaves one space.
    // Only a text that ends up empty falls back to "Sample"; a single space is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"Two\r\nLines", "Two Lines"},
        {"Line\nfeeds\n", "Linefeeds"},
        {"", "Sample"},
        {"\n\n", "Sample"},
        {"\r", " "},
        {"Grüße", "Grüße"},
    };
    for (const auto& [text, expected] : cases) {
        window.SetSampleText(text);
        EXPECT_EQ(window.GetSampleText(), expected) << text;
    }
}

TEST_F(FontSampleWnd, DrawsTheSampleInTheFaceGivenCentredOrFromTheLeftEdge)
{
    // Declared before the pop-up so that it is destroyed after it; a parent going first would
    // delete a child that lives on the stack.
    wxFrame owner(nullptr, wxID_ANY, "Fonts");
    CFontSampleWnd window;
    ASSERT_TRUE(window.Create(0, wxRect(100, 100, 300, 56), &owner));
    // The client height cancels out, so this holds exactly when the whole window, borders
    // included, is 56 high.
    ASSERT_EQ(window.GetClientSize().y, 56 - (window.GetSize().y - window.GetClientSize().y));
    window.SetSampleText("Korvane");

    const std::pair<int, int> none{-1, -1};
    EXPECT_EQ(InkColumns(Drawn(window)), none) << "without a face only the background";

    CFontData sans = Face("DejaVu Sans");
    CFontData serif = Face("DejaVu Serif");
    CFontData bold = Face("DejaVu Sans", 700);
    window.SetFontData(&sans);
    const wxImage sansImage = Drawn(window);
    window.SetFontData(&serif);
    const wxImage serifImage = Drawn(window);
    window.SetFontData(&bold);
    const wxImage boldImage = Drawn(window);
    EXPECT_FALSE(SameImage(sansImage, serifImage)) << "two faces draw differently";
    EXPECT_FALSE(SameImage(sansImage, boldImage)) << "the face's weight is kept";
    EXPECT_TRUE(sansImage.SaveFile(test::OutputPath("font-sample-sans.png").string(), wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(serifImage.SaveFile(test::OutputPath("font-sample-serif.png").string(), wxBITMAP_TYPE_PNG));

    // Centred: as much room on the left as on the right.
    const auto [left, right] = InkColumns(sansImage);
    ASSERT_GE(left, 0);
    // With a width of 300, text in columns 110 to 189 leaves 110 free on both sides. The few
    // pixels allowed cover the uneven space around the letters.
    EXPECT_NEAR(left, sansImage.GetWidth() - 1 - right, 6);
    EXPECT_GT(left, 20);

    // Wider than the window: from the left edge, clipped on the right.
    window.SetFontData(&sans);
    window.SetSampleText("A sample much wider than the window is");
    const auto [wideLeft, wideRight] = InkColumns(Drawn(window));
    EXPECT_LT(wideLeft, 8);
    EXPECT_EQ(wideRight, window.GetClientSize().x - 1);

    // The window's own painting on the screen draws the same.
    window.SetSampleText("Korvane");
    window.Show();
    const wxImage captured = test::CaptureWindow(window, "font-sample-window.png");
    const wxPoint client = window.ClientToScreen(wxPoint(0, 0)) - window.GetScreenPosition();
    // The capture includes the border, so it is cut down to the client area first. The columns are
    // comparable because the sans face and the first text are both set again.
    const auto [shownLeft, shownRight] = InkColumns(captured.GetSubImage(wxRect(client, window.GetClientSize())));
    EXPECT_NEAR(shownLeft, left, 2);
    EXPECT_NEAR(shownRight, right, 2);
    window.Hide();
}
