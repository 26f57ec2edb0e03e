// The owner-drawn font list: made in place of a layout's item, its faces in the order
// they were added, drawn in the box's font, and the sample window following the
// highlighted item of the dropped list but not the selection field.
#include "properties/TextPagesFixture.h"

#include "controls/CFontComboBox.h"
#include "font/CFontData.h"
#include "font/FontList.h"
#include "controls/CFontSampleWnd.h"

#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <vector>

using namespace bars_test;

namespace {

class FontComboBoxTest : public TextPagesTest {
protected:
    void SetUp() override
    {
        TextPagesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_panel = new wxPanel(m_frame);
        m_panel->SetFont(wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS)));
        m_placeholder = new wxChoice(m_panel, 101, wxPoint(10, 10), wxSize(200, 28));
        new wxChoice(m_panel, 103, wxPoint(10, 50), wxSize(200, 28));
        m_box = new CFontComboBox(m_panel, 101);
        // The faces in an order of the caller's, not the list's.
        for (const char* name : {"DejaVu Serif", "DejaVu Sans", "Liberation Mono"}) {
            if (CFontData* face = Face(name))
                m_faces.push_back(face);
        }
        ASSERT_EQ(m_faces.size(), 3u);
        for (CFontData* face : m_faces)
            m_box->AddFace(face);
    }
    // Draws one item onto a bitmap and returns what was drawn.
    wxImage Draw(int item, int flags)
    {
        wxBitmap canvas(200, CFontComboBox::kItemHeight, 24);
        {
            wxMemoryDC dc(canvas);
            m_box->DrawItem(dc, wxRect(0, 0, 200, CFontComboBox::kItemHeight), item, flags);
        }
        return canvas.ConvertToImage();
    }

    wxPanel* m_panel = nullptr;
    wxChoice* m_placeholder = nullptr;
    CFontComboBox* m_box = nullptr;
    std::vector<CFontData*> m_faces;
};

TEST_F(FontComboBoxTest, TakesTheItemsPlaceAndKeepsTheOrderOfItsFaces)
{
    ASSERT_TRUE(m_box->GetHandle());
    EXPECT_EQ(m_panel->FindWindow(101), m_box);
    EXPECT_EQ(m_box->GetRect(), wxRect(10, 10, 200, 28));
    // In the tab order where the item was: before the next item of the layout.
    const wxWindowList& children = m_panel->GetChildren();
    EXPECT_EQ(children.IndexOf(m_box) + 1, children.IndexOf(m_panel->FindWindow(103)));
    EXPECT_EQ(m_box->GetFont(), m_panel->GetFont());
    ASSERT_EQ(m_box->GetCount(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(m_box->GetString(i).utf8_string(), m_faces[i]->GetName());
        EXPECT_EQ(m_box->GetFace(static_cast<int>(i)), m_faces[i]);
        EXPECT_EQ(m_box->FindFace(m_faces[i]), static_cast<int>(i));
    }
    EXPECT_EQ(m_box->GetFace(3), nullptr);
    EXPECT_EQ(m_box->FindFace(nullptr), wxNOT_FOUND);
}

TEST_F(FontComboBoxTest, ItemsAreDrawnInTheBoxFontWithTheSelectionColours)
{
    const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage plain = Draw(0, 0);
    const wxImage selected = Draw(0, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(wxColour(plain.GetRed(190, 5), plain.GetGreen(190, 5), plain.GetBlue(190, 5)), window);
    EXPECT_EQ(wxColour(selected.GetRed(190, 5), selected.GetGreen(190, 5), selected.GetBlue(190, 5)), highlight);
    // The name as the box's font draws it, at (1, 0): the same pixels whatever the face.
    wxBitmap expected(200, CFontComboBox::kItemHeight, 24);
    {
        wxMemoryDC dc(expected);
        dc.SetBackground(wxBrush(window));
        dc.Clear();
        dc.SetFont(m_box->GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        dc.DrawText(m_box->GetString(0), 1, 0);
    }
    const wxImage reference = expected.ConvertToImage();
    int differing = 0;
    for (int y = 1; y < CFontComboBox::kItemHeight - 1; ++y)
        for (int x = 1; x < 199; ++x)
            differing += plain.GetRed(x, y) != reference.GetRed(x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(FontComboBoxTest, SampleFollowsTheHighlightedItemOnly)
{
    auto* window = new CFontSampleWnd;
    CFontSampleWnd& sample = *window;
    ASSERT_TRUE(sample.Create(0, wxRect(10, 300, 200, 56), m_frame));
    // Without a sample window nothing outside the box changes.
    Draw(1, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(sample.GetFontData(), nullptr);
    m_box->SetSampleWnd(window);
    const struct {
        int item;
        int flags;
        int shownFace; // index into m_faces, -1 for none
    } steps[] = {
        {0, 0, -1},                                             // not highlighted
        {1, wxODCB_PAINTING_SELECTED, 1},                       // highlighted in the list
        {2, wxODCB_PAINTING_SELECTED | wxODCB_PAINTING_CONTROL, 1}, // the selection field
        {0, wxODCB_PAINTING_SELECTED, 0},
        {2, wxODCB_PAINTING_SELECTED, 2},
        {1, 0, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.item);
        Draw(step.item, step.flags);
        EXPECT_EQ(sample.GetFontData(), step.shownFace < 0 ? nullptr : m_faces[static_cast<std::size_t>(step.shownFace)]);
    }
    m_box->SetSampleWnd(nullptr);
    Draw(0, wxODCB_PAINTING_SELECTED);
    EXPECT_EQ(sample.GetFontData(), m_faces[2]);
    sample.Destroy();
}

} // namespace
