// The document's exchange item: its extent in hundredths of a millimetre, a new extent
// set once and then again, the rendered picture drawn into a device context, and the
// document sent by mail through an argument vector.
#include "EditFixture.h"

#include "document/CKorvaneServerItem.h"
#include "document/DocumentCommands.h"

#include "scene/CCameraObject.h"

#include "support/WxSession.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using ServerItem = edittest::WindowEditFixture;

} // namespace

// 3 inches are 3 × 25.4 = 76.2 mm, which gives 7620 hundredths of a millimetre in each direction.
// An aspect other than the content is refused.
TEST_F(ServerItem, ExtentIsThePictureSizeInHundredthsOfAMillimetre)
{
    ExtentObject extents;
    extents.SetUnits(ExtentObject::inches);
    extents.SetDefinedExtents(CSVector2D(3.0f, 3.0f));
    m_doc->SetExtents(extents);
    CKorvaneServerItem item(m_doc, nullptr);
    wxSize size;
    ASSERT_TRUE(item.OnGetExtent(CKorvaneServerItem::aspectContent, &size));
    EXPECT_EQ(size, wxSize(7620, 7620));
    EXPECT_FALSE(item.OnGetExtent(CKorvaneServerItem::aspectIcon, &size));
}

TEST_F(ServerItem, NewExtentIsSetOnceAndTheSameAgainChangesNothing)
{
    CKorvaneServerItem item(m_doc, nullptr);
    // Cleared first, so that the modified mark checked below can only come from setting the
    // extent.
    m_doc->Modify(false);
    // 5000 hundredths of a millimetre are 50 mm, so the document is expected to hold 5 by 4
    // centimetres, whatever unit it had before.
    ASSERT_TRUE(item.OnSetExtent(CKorvaneServerItem::aspectContent, wxSize(5000, 4000)));
    const ExtentObject& extents = m_doc->GetExtents();
    EXPECT_EQ(extents.GetUnits(), ExtentObject::centimeters);
    EXPECT_FLOAT_EQ(extents.GetDefinedExtents().x, 5.0f);
    EXPECT_FLOAT_EQ(extents.GetDefinedExtents().y, 4.0f);
    // The crop marks have to move with the new size, or the picture would still be cut at the old
    // one.
    EXPECT_FLOAT_EQ(extents.GetCropRight(), 5.0f);
    EXPECT_FLOAT_EQ(extents.GetCropBottom(), 4.0f);
    const CSize pixels = extents.GetPixelExtents();
    // The pixel size is truncated, not rounded: at 96 pixels per inch, 5 / 2.54 × 96 = 188.98
    // gives 188.
    EXPECT_EQ(pixels.cx, int(5.0 / 2.54 * extents.GetDeviceResolution().cx));
    // The camera's projection must follow the same pixel width, or the picture would be rendered
    // for another size than the extents state.
    EXPECT_EQ(m_doc->GetCamera()->GetProjection().GetUnscaledWidth(), pixels.cx);
    EXPECT_TRUE(m_doc->IsModified());
    wxSize size;
    item.OnGetExtent(CKorvaneServerItem::aspectContent, &size);
    EXPECT_EQ(size, wxSize(5000, 4000));

    // The second round starts unmodified with the flags noted, so any effect of setting the same
    // size again would show in one of the two.
    m_doc->Modify(false);
    const std::uint32_t flags = m_doc->GetFlags();
    EXPECT_TRUE(item.OnSetExtent(CKorvaneServerItem::aspectContent, wxSize(5000, 4000)));
    EXPECT_FALSE(m_doc->IsModified());
    EXPECT_EQ(m_doc->GetFlags(), flags);
    EXPECT_FALSE(item.OnSetExtent(CKorvaneServerItem::aspectThumbnail, wxSize(10, 10)));
}

TEST_F(ServerItem, DrawPaintsTheRenderedPicture)
{
    m_doc->GetScene()->SetBackgroundColor(CColor(1.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // Works on a copy that is handed back with SetExtents. The crop marks and pixel sizes are
    // derived from the defined extents, so they are brought up to date after the size is set and
    // before the document gets the copy.
    ExtentObject extents = m_doc->GetExtents();
    extents.SetUnits(ExtentObject::pixels);
    extents.SetDefinedExtents(CSVector2D(240.0f, 120.0f));
    extents.SetCropMarksToExtents();
    extents.CalculatePixelExtents();
    m_doc->SetExtents(extents);
    m_doc->GetCamera()->ZoomExtents(0.0);

    // Larger than the picture is meant to be drawn, and cleared to white, so that painting beyond
    // the reported size can be told from the background.
    wxBitmap bitmap(400, 300, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CKorvaneServerItem item(m_doc, nullptr);
    wxSize drawn;
    ASSERT_TRUE(item.OnDraw(dc, drawn));
    // A bitmap has to be released from the memory DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(drawn, item.GetDrawingSize(dc.GetPPI()));
    // The pixel reads below use the drawn size as their limits, so a larger result must stop the
    // test here before it reads outside the image.
    ASSERT_LE(drawn.x, 400);
    ASSERT_LE(drawn.y, 300);
    const wxImage image = bitmap.ConvertToImage();
    // Red background inside the drawn size (the top corners: the shadows fall below the
    // texts), the texts across its middle, white outside.
    for (int x : {2, drawn.x - 3}) {
        EXPECT_EQ(image.GetRed(x, 2), 255) << x;
        EXPECT_EQ(image.GetGreen(x, 2), 0) << x;
        EXPECT_EQ(image.GetBlue(x, 2), 0) << x;
    }
    // Counts the pixels of the middle row that are not pure red; each comparison adds 0 or 1. More
    // than a tenth of the width must differ, for instance more than 24 pixels of 240.
    int texts = 0;
    for (int x = 0; x < drawn.x; ++x)
        texts += image.GetRed(x, drawn.y / 2) != 255 || image.GetGreen(x, drawn.y / 2) != 0;
    EXPECT_GT(texts, drawn.x / 10);
    // The column just outside is only looked at when it lies within the 400 pixel bitmap. Green is
    // enough to tell white (255) from the red background (0).
    if (drawn.x < 398) {
        EXPECT_EQ(image.GetGreen(drawn.x + 1, 2), 255);
    }
    if (drawn.y < 298) {
        EXPECT_EQ(image.GetGreen(2, drawn.y + 1), 255);
    }
}

TEST_F(ServerItem, SendHandsASavedCopyToTheMailProgramWithoutAShell)
{
    // A mail program of the test's own, first on the path: it writes its arguments.
    const fs::path bin = m_home / "bin";
    fs::create_directories(bin);
    const fs::path record = m_home / "arguments.txt";
    {
        // The inner block closes the script before it is started: its text is then on disk, and
        // the system refuses to execute a file that is still open for writing.
        std::ofstream script(bin / "xdg-email");
        // Written whole, then renamed: the test reads it as soon as it appears.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record.string()
               << ".part' && mv '" << record.string() << ".part' '" << record.string() << "'\n";
    }
    fs::permissions(bin / "xdg-email", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's folder goes in front so that its xdg-email is found first. The old path stays
    // behind it because the script itself needs mv.
    setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
    EXPECT_TRUE(Update(ID_FILE_SEND_MAIL).enabled);

    // A title a shell would run a command from.
    m_doc->SetTitle("Scene; touch pwned $(touch pwned2)");
    EXPECT_TRUE(m_doc->SendMail());
    // The mail program runs on its own, so the test waits for its record. Only then is the old
    // path put back, since the script looks up mv through it.
    EXPECT_TRUE(test::PumpUntil([&] { return fs::exists(record); }));
    setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(record);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(in, line);)
        arguments.push_back(line);
    // The script writes one line per argument, so exactly two lines show that the title, with its
    // spaces and semicolon, arrived as part of a single argument.
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "--attach");
    const fs::path attachment = arguments[1];
    EXPECT_EQ(attachment.filename(), "Scene; touch pwned $(touch pwned2).kvd");
    EXPECT_TRUE(fs::exists(attachment));
    // Relative names look in the test's working directory, where touch would have made the files
    // if a shell had interpreted the title.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists("pwned2"));
    // The saved copy outlives the sending, as checked above, so its folder is removed here.
    fs::remove_all(attachment.parent_path());
}
