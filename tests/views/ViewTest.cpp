// The scene editor's view in a test frame: the scene painted live, zoom commands and
// their checks, the status panes, picking, the marks drawn over the frame, the stored
// view state and the preview picture.
#include "views/ViewFixture.h"

#include "picture/CViewportZoomDlg.h"
#include "views/CKVEditView.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/Exceptions.h"
#include "image/CImage.h"
#include "image/CMipmapImage.h"
#include "scene/CCameraObject.h"
#include "scene/CSceneObject.h"
#include "support/ArchiveBytes.h"
#include "support/ScreenCapture.h"
#include "system/UsableCores.h"

#include <wx/glcanvas.h>
#include <wx/modalhook.h>

#include <cstring>
#include <regex>

using viewstest::CountDiffering;

namespace {

class View : public viewstest::ViewFixture {};

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST_F(View, PaintShowsBothTexts)
{
    const wxImage picture = Paint();
    ASSERT_TRUE(picture.IsOk());
    viewstest::SavePicture(picture, "edit-view.png");
    const wxColour background = At(picture, 2, 2);
    // Each text is drawn where its bounds project, the first left of the second, in
    // colours other than the background's.
    const wxPoint first = TextPoint(0);
    const wxPoint second = TextPoint(1);
    EXPECT_LT(first.x + 50, second.x);
    for (const wxPoint& p : {first, second})
        EXPECT_GT(CountDiffering(picture, wxRect(p.x - 30, p.y - 30, 60, 60), background), 60 * 60 / 6)
            << p.x << "," << p.y;
    EXPECT_EQ(CountDiffering(picture, wxRect(0, 0, 40, 40), background), 0) << "the corner is background";

    // A real paint renders through the window's paint event.
    const unsigned long before = m_view->GetRenderCount();
    m_view->GetCanvas()->Refresh();
    m_view->GetCanvas()->Update();
    test::Settle(std::chrono::milliseconds(100));
    EXPECT_GT(m_view->GetRenderCount(), before);
}

// A frame drawn in the back buffer is handed to the renderer in parts, a flush after every
// few triangles: it shows the pixels of the frame sent whole, shadows and all. Only a back
// buffer is flushed; a frame drawn in the front buffer is sent whole.
TEST_F(View, FrameSentInPartsShowsThePixelsOfTheFrameSentWhole)
{
    ASSERT_TRUE(m_doc->GetCamera()->ShouldDoubleBuffer());
    m_texts[0]->Rotate(40.0, CVector(0.2, 1.0, 0.0));
    m_view->SetTrianglesPerFlush(0);
    const wxImage whole = Paint();
    m_view->SetTrianglesPerFlush(40);
    const wxImage parts = Paint();
    ASSERT_TRUE(whole.IsOk() && parts.IsOk());
    EXPECT_GT(CountDiffering(whole, wxRect(0, 0, kWidth, kHeight), At(whole, 2, 2)), kWidth * kHeight / 20);
    EXPECT_EQ(std::memcmp(parts.GetData(), whole.GetData(), std::size_t(kWidth) * kHeight * 3), 0);
}

// A shaded frame is drawn in bands at once, each by its own context on its own thread:
// it shows the pixels of the frame drawn whole, shadows and all, in both shaded modes,
// frame after frame as the scene turns.
TEST_F(View, FrameDrawnInBandsShowsThePixelsOfTheFrameDrawnWhole)
{
    if (platform::UsableCores() < 2)
        GTEST_SKIP() << "bands are drawn only with two cores or more";
    CCameraObject* camera = m_doc->GetCamera();
    ASSERT_TRUE(camera->ShouldShowShadows());
    for (const int mode : {0, 1}) {
        camera->SetDrawingModeIndex(mode);
        for (int turn = 0; turn < 4; ++turn) {
            SCOPED_TRACE((mode == 0 ? "rendered, turn " : "fast, turn ") + std::to_string(turn));
            m_doc->GetScene()->Rotate(2.0 + 37.0 * turn, CVector(0.2, 1.0, 0.1));
            m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::never);
            const unsigned long banded = m_view->GetBandedRenderCount();
            const wxImage whole = Paint();
            ASSERT_EQ(m_view->GetBandedRenderCount(), banded);
            m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::always);
            const wxImage bands = Paint();
            ASSERT_EQ(m_view->GetBandedRenderCount(), banded + 1);
            ASSERT_TRUE(whole.IsOk() && bands.IsOk());
            EXPECT_GT(CountDiffering(whole, wxRect(0, 0, kWidth, kHeight), At(whole, 2, 2)), kWidth * kHeight / 20);
            EXPECT_EQ(CountDiffering(bands, whole), 0);
            // The kept frame the marks are drawn over is the banded frame.
            m_view->RedrawOverlays();
            EXPECT_EQ(CountDiffering(Picture(), whole), 0);
        }
    }

    // The first frame after the texts were built again is drawn whole, even where bands
    // are asked for: the new meshes are sent once, a call per corner, not once by every
    // band. The next is drawn in bands, its preparing walk making the meshes' plans.
    for (C3DObject* text : m_texts) {
        text->SetName("Vane");
        ASSERT_EQ(text->ConstructObjectGeometry(nullptr), 1);
    }
    m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::always);
    const unsigned long banded = m_view->GetBandedRenderCount();
    const unsigned long rendered = m_view->GetRenderCount();
    const wxImage first = Paint();
    ASSERT_EQ(m_view->GetRenderCount(), rendered + 1);
    ASSERT_EQ(m_view->GetBandedRenderCount(), banded);
    const wxImage nextInBands = Paint();
    ASSERT_EQ(m_view->GetBandedRenderCount(), banded + 1);
    m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::never);
    const wxImage whole = Paint();
    EXPECT_GT(CountDiffering(whole, wxRect(0, 0, kWidth, kHeight), At(whole, 2, 2)), kWidth * kHeight / 20);
    EXPECT_EQ(CountDiffering(first, whole), 0);
    EXPECT_EQ(CountDiffering(nextInBands, whole), 0);
}

// Frames whose drawing writes what the bands' walks would share, or needs this window's
// own buffer or objects, are drawn whole, even where bands are asked for.
TEST_F(View, FramesThatCannotBeSharedAreDrawnWhole)
{
    m_view->SetBandedDrawing(CKorvaneView::BandedDrawing::always);
    const std::uint32_t standard = m_view->GetDrawingFlags();
    const struct {
        const char* what;
        std::uint32_t flags;
    } cases[] = {
        {"outline", (standard & ~std::uint32_t(CDrawingParameters::ModeMask)) | CDrawingParameters::Outline},
        {"boxes", (standard & ~std::uint32_t(CDrawingParameters::ModeMask)) | CDrawingParameters::ExtentsBox},
        {"selected only", standard | CDrawingParameters::ShowSelectedOnly},
        {"lights shown", standard | CDrawingParameters::ShowLights},
        {"motion blur", standard | CDrawingParameters::Accumulate | CDrawingParameters::FirstFrame},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_view->SetOverrideDrawingFlags(c.flags);
        const unsigned long banded = m_view->GetBandedRenderCount();
        const unsigned long rendered = m_view->GetRenderCount();
        EXPECT_TRUE(Paint().IsOk());
        EXPECT_EQ(m_view->GetRenderCount(), rendered + 1);
        EXPECT_EQ(m_view->GetBandedRenderCount(), banded);
    }
    m_view->SetOverrideDrawingFlags(0);
}

TEST_F(View, ZeroHeightWindowPaintsNothing)
{
    const unsigned long before = m_view->GetRenderCount();
    m_view->GetCanvas()->SetSize(kWidth, 0);
    m_view->OnDraw(nullptr);
    EXPECT_EQ(m_view->GetRenderCount(), before);
    m_view->GetCanvas()->SetSize(0, kHeight);
    m_view->OnDraw(nullptr);
    EXPECT_EQ(m_view->GetRenderCount(), before + 1) << "a zero-width window still draws";
}

namespace {

// Answers the zoom dialog as if the user had spun it to a percentage and pressed OK.
class ZoomDialogAnswer : public wxModalDialogHook {
public:
    explicit ZoomDialogAnswer(int percentage) : m_percentage(percentage) { Register(); }
    ~ZoomDialogAnswer() override { Unregister(); }
    int opened = 0;
    double openedZoom = 0.0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* zoom = dynamic_cast<CViewportZoomDlg*>(dialog);
        if (!zoom)
            return wxID_CANCEL;
        ++opened;
        openedZoom = zoom->m_zoom;
        zoom->m_fit = 0;
        zoom->m_percentage = m_percentage;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    int m_percentage;
};

} // namespace

TEST_F(View, ZoomItemsAndTheirChecks)
{
    const int items[] = {CKorvaneView::ID_ZOOM_200, CKorvaneView::ID_ZOOM_150, CKorvaneView::ID_ZOOM_100,
                         CKorvaneView::ID_ZOOM_75,  CKorvaneView::ID_ZOOM_50,  CKorvaneView::ID_ZOOM_25};
    const double factors[] = {2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
    auto checkedItems = [&] {
        std::vector<int> checked;
        for (int id : items)
            if (Checked(id))
                checked.push_back(id);
        if (Checked(CKorvaneView::ID_ZOOM_FIT))
            checked.push_back(CKorvaneView::ID_ZOOM_FIT);
        if (Checked(CKorvaneView::ID_ZOOM_CUSTOM))
            checked.push_back(CKorvaneView::ID_ZOOM_CUSTOM);
        return checked;
    };
    EXPECT_EQ(checkedItems(), std::vector<int>{CKorvaneView::ID_ZOOM_FIT}) << "only Fit while fitting";
    for (int i = 0; i < 6; ++i) {
        Command(items[i]);
        EXPECT_EQ(m_view->IsFitToWindow(), 0);
        EXPECT_EQ(m_view->GetZoomX(), factors[i]);
        EXPECT_EQ(m_doc->GetCamera()->GetScaleX(), factors[i]) << "the camera takes the zoom";
        EXPECT_EQ(checkedItems(), std::vector<int>{items[i]});
    }
    EXPECT_TRUE(m_doc->IsModified());

    ZoomDialogAnswer answer(125);
    Command(CKorvaneView::ID_ZOOM_CUSTOM);
    EXPECT_EQ(answer.opened, 1);
    EXPECT_EQ(answer.openedZoom, 0.25) << "the dialog opens on the current zoom";
    EXPECT_DOUBLE_EQ(m_view->GetZoomX(), 1.25);
    EXPECT_EQ(checkedItems(), std::vector<int>{CKorvaneView::ID_ZOOM_CUSTOM});
    std::string pane;
    ASSERT_TRUE(m_view->GetPaneText(CKorvaneView::ID_INDICATOR_ZOOM, &pane));
    EXPECT_EQ(pane, "125%");

    Command(CKorvaneView::ID_ZOOM_FIT);
    EXPECT_EQ(checkedItems(), std::vector<int>{CKorvaneView::ID_ZOOM_FIT});
    ASSERT_TRUE(m_view->GetPaneText(CKorvaneView::ID_INDICATOR_ZOOM, &pane));
    EXPECT_EQ(pane, "FIT");
}

TEST_F(View, PanesShowTheExtentsInTheirUnits)
{
    ExtentObject* extents = m_doc->GetExtentsPointer();
    extents->SetUnits(2);
    extents->SetDefinedExtents(CSVector2D(300.0f, 200.0f));
    extents->SetCropMarksToExtents();
    extents->SetCropLeft(10.0f);
    struct Case {
        int pane;
        const char* pixels;
    } cases[] = {
        {CKorvaneView::ID_INDICATOR_CROP_LEFT, "L: 10"},  {CKorvaneView::ID_INDICATOR_CROP_RIGHT, "R: 300"},
        {CKorvaneView::ID_INDICATOR_CROP_TOP, "T: 0"},    {CKorvaneView::ID_INDICATOR_CROP_BOTTOM, "B: 200"},
        {CKorvaneView::ID_INDICATOR_UNITS, "PX"},         {CKorvaneView::ID_INDICATOR_EXTENTS, "W: 300 x H: 200"},
    };
    std::string text;
    for (const Case& c : cases) {
        ASSERT_TRUE(m_view->GetPaneText(c.pane, &text));
        EXPECT_EQ(text, c.pixels);
    }
    extents->SetUnits(0);
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_UNITS, &text);
    EXPECT_EQ(text, "IN");
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_EXTENTS, &text);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(W: \d+\.\d\d x H: \d+\.\d\d)"))) << "inches: " << text;
    extents->SetUnits(1);
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_UNITS, &text);
    EXPECT_EQ(text, "CM");
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_CROP_LEFT, &text);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(L: \d+\.\d)"))) << "centimetres: " << text;

    // Frame and time, mirrored for a reversed animation; frames are shown from 1.
    CAnimationParameters& animation = *m_doc->GetAnimationParameters();
    animation.SetTotalTime(2.0);
    animation.SetFrameRate(5);
    m_doc->SetCurrentAnimationTime(0.3);
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_FRAME, &text);
    EXPECT_EQ(text, "Frame: 4");
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_TIME, &text);
    EXPECT_EQ(text, "Time: 0.60");
    animation.SetReverseAnimation();
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_FRAME, &text);
    EXPECT_EQ(text, "Frame: 8");
    m_view->GetPaneText(CKorvaneView::ID_INDICATOR_TIME, &text);
    EXPECT_EQ(text, "Time: 1.40");
    EXPECT_FALSE(m_view->GetPaneText(12345, &text)) << "other panes are not the view's";
}

TEST_F(View, PickingFindsTheCameraTheTextAndTheDeepestObject)
{
    m_view->PickAtPoint(3, 3);
    EXPECT_EQ(m_view->GetHitObject(), m_doc->GetCamera()) << "the background gives the camera";
    EXPECT_EQ(m_view->GetClickTarget(), nullptr);
    EXPECT_TRUE(m_view->GetDragCursor().IsOk());

    const wxPoint point = TextPoint(1);
    m_view->PickAtPoint(point.x, point.y);
    EXPECT_EQ(m_view->GetHitObject(), m_texts[1]);
    EXPECT_EQ(m_view->GetClickTarget(), m_texts[1]);

    // Ctrl: the deepest object reached, a character of the text.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = point.x;
    down.m_y = point.y;
    down.m_controlDown = true;
    down.m_leftDown = true;
    m_view->GetCanvas()->GetEventHandler()->ProcessEvent(down);
    C3DObject* deepest = m_view->GetHitObject();
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->GetParent(), m_texts[1]) << "a character of the second text";
    EXPECT_EQ(m_view->GetClickTarget(), deepest);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.m_x = point.x;
    up.m_y = point.y;
    m_view->GetCanvas()->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(m_view->GetHitObject(), nullptr);
}

TEST_F(View, HitRecordsChooseTheNearestFirstAndNeverReadPastTheBuffer)
{
    std::vector<GLuint> buffer(CKorvaneView::kSelectionBufferSize, 0);
    // Three records: text 1 at depth 50, text 0 at 20, text 1 again at 20.
    const GLuint records[] = {1, 50, 60, 1, /**/ 1, 20, 30, 0, /**/ 1, 20, 25, 1};
    std::memcpy(buffer.data(), records, sizeof records);
    m_view->ResolveSelectionBuffer(buffer.data(), 3, CKorvaneView::modifierNone);
    EXPECT_EQ(m_view->GetHitObject(), m_texts[0]) << "equal depths: the first record wins";

    // A name out of range: no object, no target.
    const GLuint outside[] = {1, 5, 6, 7};
    std::memcpy(buffer.data(), outside, sizeof outside);
    m_view->ResolveSelectionBuffer(buffer.data(), 1, CKorvaneView::modifierNone);
    EXPECT_EQ(m_view->GetHitObject(), nullptr);

    // Overflow: GL reports -1 and the last record is cut off by the buffer's end; its
    // name count claims more names than fit.
    std::fill(buffer.begin(), buffer.end(), 0);
    int at = 0;
    while (at + 4 <= CKorvaneView::kSelectionBufferSize - 3) {
        const GLuint record[] = {1, GLuint(100 + at), 200, 0};
        std::memcpy(buffer.data() + at, record, sizeof record);
        at += 4;
    }
    buffer[std::size_t(at)] = 500; // a record that would run far past the end
    buffer[std::size_t(at) + 1] = 0;  // and would be the nearest
    m_view->ResolveSelectionBuffer(buffer.data(), -1, CKorvaneView::modifierNone);
    ASSERT_NE(m_view->GetChosenHit(), nullptr);
    EXPECT_EQ(m_view->GetChosenHit()[1], 100u) << "only whole records count";
    EXPECT_EQ(m_view->GetHitObject(), m_texts[0]);
}

TEST_F(View, ExtentsBoxDrawnTwiceLeavesTheFrameAsItWas)
{
    const wxImage before = Paint();
    const unsigned long renders = m_view->GetRenderCount();
    m_view->DrawExtentsBox(m_texts[0]);
    const wxImage marked = Picture();
    viewstest::SavePicture(marked, "extents-box.png");
    int changed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (At(marked, x, y) != At(before, x, y)) {
                ++changed;
                EXPECT_EQ(marked.GetRed(x, y), 255 - before.GetRed(x, y)) << x << "," << y;
            }
    EXPECT_GT(changed, 100) << "the box is drawn";
    m_view->DrawExtentsBox(m_texts[0]);
    const wxImage after = Picture();
    EXPECT_EQ(std::memcmp(after.GetData(), before.GetData(), std::size_t(kWidth) * kHeight * 3), 0)
        << "drawn twice, the box is gone";
    EXPECT_EQ(m_view->GetRenderCount(), renders) << "marks alone never render the scene";
}

TEST_F(View, CropShadingInvertsExactlyThePixelsOutsideTheCropMarks)
{
    // A picture smaller than the window, cropped inside.
    ExtentObject* extents = m_doc->GetExtentsPointer();
    extents->SetUnits(2);
    extents->SetDefinedExtents(CSVector2D(300.0f, 200.0f));
    extents->SetCropMarksToExtents();
    extents->SetCropLeft(50.0f);
    extents->SetCropRight(250.0f);
    extents->SetCropTop(40.0f);
    extents->SetCropBottom(160.0f);
    m_doc->GetCamera()->SetScaledSize(300.0, 200.0);
    const wxImage shaded = Paint();
    ASSERT_EQ(m_view->GetOverlayCount(), 1u);
    const CSize size = m_view->GetPictureSize();
    m_view->DrawCropShading(); // takes the shading away again
    const wxImage plain = Picture();
    viewstest::SavePicture(shaded, "crop-shading.png");
    const ExtentObject& e = m_doc->GetExtents();
    const int left = int(e.ConvertCropMarkValueToPixel(0, size, 0));
    const int right = int(e.ConvertCropMarkValueToPixel(1, size, 0));
    const int top = int(e.ConvertCropMarkValueToPixel(2, size, 0));
    const int bottom = int(e.ConvertCropMarkValueToPixel(3, size, 0));
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    int inverted = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool inPicture = x < size.cx && y < size.cy;
            const bool inCrop = x >= left && x < right && y >= top && y < bottom;
            const bool changed = At(shaded, x, y) != At(plain, x, y);
            if (!inPicture || inCrop) {
                if (changed) {
                    ADD_FAILURE() << "changed inside the crop or outside the picture at " << x << "," << y;
                    return;
                }
                continue;
            }
            // Outside the crop marks: a halftone, every other pixel inverted.
            const bool halftone = ((x + (kHeight - 1 - y)) & 1) == 0;
            if (changed != halftone) {
                ADD_FAILURE() << "halftone broken at " << x << "," << y;
                return;
            }
            if (changed) {
                ++inverted;
                EXPECT_EQ(shaded.GetGreen(x, y), 255 - plain.GetGreen(x, y));
            }
        }
    EXPECT_GT(inverted, 1000);
}

TEST_F(View, ViewStateRecordByteForByte)
{
    Command(CKorvaneView::ID_ZOOM_75);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m_view->Serialize(ar);
    }
    const std::vector<unsigned char> bytes = file.Detach();
    std::vector<unsigned char> expected = {2, 0, 0, 0, 0, 0, 0, 0};
    const double zoom = 0.75;
    for (int i = 0; i < 2; ++i) {
        unsigned char raw[8];
        std::memcpy(raw, &zoom, 8);
        expected.insert(expected.end(), raw, raw + 8);
    }
    EXPECT_EQ(bytes, expected);

    // Read back into a view in fit mode.
    Command(CKorvaneView::ID_ZOOM_FIT);
    {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        m_view->Serialize(ar);
    }
    EXPECT_EQ(m_view->IsFitToWindow(), 0);
    EXPECT_EQ(m_view->GetZoomX(), 0.75);
    {
        CMemFile in(bytes);
        CArchive ar(&in, CArchive::load);
        EXPECT_NO_THROW(m_view->ReadViewState(ar));
    }

    // Other versions fail with the bad-schema error.
    for (std::uint32_t version : {0u, 3u, 7u}) {
        std::vector<unsigned char> other = bytes;
        std::memcpy(other.data(), &version, 4);
        CMemFile in(other);
        CArchive ar(&in, CArchive::load);
        try {
            m_view->Serialize(ar);
            ADD_FAILURE() << "version " << version << " was read";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
        }
    }
}

TEST_F(View, VersionOneLoadsACameraIntoTheDocument)
{
    // The view state of the older program: version 1, then a camera in its older form
    // (node part, camera version 3, flags 0x4 outline and 0x100, projection, extra words).
    C3DObject eye;
    eye.Translate(CVector(1.5, -2.0, -9.0));
    CProjection projection;
    const test::Bytes bytes = test::ByteWriter()
                                  .u32(1)
                                  .append(test::Store([&](CArchive& ar) { eye.C3DObject::Serialize(ar); }))
                                  .u32(3)
                                  .u32(0x4)
                                  .u32(0x100)
                                  .append(test::Store([&](CArchive& ar) { projection.Serialize(ar); }))
                                  .u32(0x400)
                                  .i32(1)
                                  .i32(1)
                                  .i32(2)
                                  .i32(3)
                                  .bytes();
    Command(CKorvaneView::ID_ZOOM_50);
    EXPECT_EQ(test::Load(bytes, [&](CArchive& ar) { m_view->Serialize(ar); }), 0u);
    const CCameraObject* camera = m_doc->GetCamera();
    EXPECT_EQ(camera->GetTranslation().x, 1.5);
    EXPECT_EQ(camera->GetTranslation().z, -9.0);
    EXPECT_EQ(camera->GetDrawingMode(), 0x4u);
    EXPECT_EQ(m_view->GetZoomX(), 0.5) << "the view's zoom stays";
    EXPECT_EQ(m_view->IsFitToWindow(), 0);
}

TEST_F(View, PreviewRendersTwiceTheSizeAndStoresHalf)
{
    m_doc->GetCamera()->SetScaledSize(300.0, 300.0);
    ASSERT_DOUBLE_EQ(m_doc->GetCamera()->GetProjectionPointer()->GetAspect(), 1.0);
    std::unique_ptr<CMipmapImage> preview(m_view->RenderPreviewImage(300, 100));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 100.0f);
    EXPECT_EQ(preview->GetHeight(), 100.0f);
    CImage image;
    ASSERT_TRUE(image.LoadFromMemory(preview->GetMemoryBuffer(), preview->GetSize(), 24));
    EXPECT_EQ(image.GetWidth(), 100.0f);
    EXPECT_EQ(image.GetHeight(), 100.0f);
}
