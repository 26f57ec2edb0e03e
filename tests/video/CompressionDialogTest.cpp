// The compressor choice dialog on the X display: what it lists and preselects, how the
// key-frame option follows its check box, what OK and Cancel give back; a picture of it.
#include "imaging/Dib.h"
#include "video/CompressionChoice.h"

#include "support/ScreenCapture.h"
#include "support/WxSuiteTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <set>

namespace {

using platform::CompressionDialog;
using platform::CompressionOptions;

class CompressionDialogTest : public test::WxSuiteTest {
protected:
    // A skip or fatal failure in the base only returns from its own SetUp, so both states are
    // asked for before going on. The options then carry a bare header for 64 x 48 pixels at 24
    // bits, the size for which the tests also request the compressor list.
    void SetUp() override
    {
        test::WxSuiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // wx messages go to the error stream, never into a message box at the end.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        platform::DibHeader header;
        header.width = 64;
        header.height = 48;
        header.bitCount = 24;
        m_options.format.resize(platform::kDibHeaderSize);
        platform::WriteDibHeader(header, m_options.format.data());
    }
    CompressionOptions m_options;
};

// Null both for an id that no child has and for a control of another class, so a test can assert
// the pointers before it uses them.
template <class T>
T* Control(wxWindow& dialog, int id)
{
    return dynamic_cast<T*>(dialog.FindWindow(id));
}

// The position doubles as the row in the list box, since the dialog shows the compressors in the
// order given; -1 means the name is absent.
int IndexOf(const std::vector<platform::Compressor>& list, const std::string& name)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.name == name; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

TEST_F(CompressionDialogTest, ListsTheCompressorsAndGivesBackTheChoice)
{
    const auto compressors = platform::AviCompressors(64, 48);
    const int huffyuv = IndexOf(compressors, "huffyuv");
    const int mjpeg = IndexOf(compressors, "mjpeg");
    const int mpeg4 = IndexOf(compressors, "mpeg4");
    ASSERT_GE(huffyuv, 0);
    ASSERT_GE(mjpeg, 0);
    ASSERT_GE(mpeg4, 0);
    m_options.compressor = "huffyuv";
    // On the heap because Destroy() deletes the dialog; shown modeless so that the test keeps
    // control.
    auto* dialog = new CompressionDialog(nullptr, compressors, m_options);
    dialog->Show();
    auto* list = Control<wxListBox>(*dialog, CompressionDialog::kListId);
    auto* check = Control<wxCheckBox>(*dialog, CompressionDialog::kKeyFrameCheckId);
    auto* count = Control<wxSpinCtrl>(*dialog, CompressionDialog::kKeyFrameCountId);
    ASSERT_TRUE(list && check && count);
    EXPECT_EQ(list->GetCount(), compressors.size());
    EXPECT_EQ(list->GetSelection(), huffyuv);
    EXPECT_EQ(list->GetString(static_cast<unsigned>(mjpeg)), "Motion JPEG");
    EXPECT_FALSE(check->GetValue());
    EXPECT_FALSE(count->IsEnabled());

    // A drawn list, check box, spin and buttons are far from one flat colour.
    const wxImage shot = test::CaptureWindow(*dialog, "compression_dialog.png");
    ASSERT_TRUE(shot.IsOk());
    std::set<unsigned> colours;
    for (int i = 0; i < shot.GetWidth() * shot.GetHeight(); ++i) {
        const unsigned char* p = shot.GetData() + 3 * i;
        // Packs a pixel into one number, so red 1, green 2, blue 3 becomes 0x010203 and the set
        // counts distinct colours.
        colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
    }
    EXPECT_GT(colours.size(), 8u);

    list->SetSelection(mpeg4);
    check->SetValue(true);
    // Setting the value from code sends no event, so the click is delivered by hand; without it
    // the dialog's handler would not run and the spin control would stay disabled.
    wxCommandEvent checked(wxEVT_CHECKBOX, CompressionDialog::kKeyFrameCheckId);
    checked.SetEventObject(check);
    check->GetEventHandler()->ProcessEvent(checked);
    EXPECT_TRUE(count->IsEnabled());
    count->SetValue(4);
    CompressionOptions chosen = m_options;
    dialog->GetChoice(chosen);
    EXPECT_EQ(chosen.compressor, "mpeg4");
    EXPECT_EQ(chosen.keyFrameEvery, 4u);
    EXPECT_EQ(chosen.format, m_options.format);
    dialog->Destroy();
}

// ChooseCompression runs the dialog modally; `button` ends it once it is open.
bool ChooseEndingWith(CompressionOptions& options, int button)
{
    // Queued before the modal call, which blocks until the dialog ends; the dialog's own event
    // loop then runs it. Dialogs of earlier tests may still await deletion in the window list, and
    // the IsModal test passes over them.
    wxTheApp->CallAfter([button] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CompressionDialog*>(window); dialog && dialog->IsModal()) {
                // Ticked for either button, so that a cancelled choice has a change to discard.
                Control<wxCheckBox>(*dialog, CompressionDialog::kKeyFrameCheckId)->SetValue(true);
                dialog->EndModal(button);
                return;
            }
        ADD_FAILURE() << "no dialog open";
    });
    return platform::ChooseCompression(nullptr, options);
}

TEST_F(CompressionDialogTest, WithoutAChoiceMotionJpegIsSelected)
{
    for (const char* before : {"", "amv"}) {
        SCOPED_TRACE(before);
        m_options.compressor = before;
        auto* dialog = new CompressionDialog(nullptr, platform::AviCompressors(64, 48), m_options);
        // The dialog is not shown here: its selection is in place once it is constructed.
        CompressionOptions chosen = m_options;
        dialog->GetChoice(chosen);
        EXPECT_EQ(chosen.compressor, "mjpeg");
        EXPECT_EQ(Control<wxListBox>(*dialog, CompressionDialog::kListId)->GetStringSelection(), "Motion JPEG");
        dialog->Destroy();
    }
}

TEST_F(CompressionDialogTest, CancelEndsTheChoiceAndOkTakesIt)
{
    m_options.compressor = "ffv1";
    CompressionOptions options = m_options;
    EXPECT_FALSE(ChooseEndingWith(options, wxID_CANCEL));
    EXPECT_EQ(options.compressor, "ffv1");
    // The box was ticked before Cancel, so a spacing still at 0 shows that nothing was copied out.
    EXPECT_EQ(options.keyFrameEvery, 0u);

    EXPECT_TRUE(ChooseEndingWith(options, wxID_OK));
    EXPECT_EQ(options.compressor, "ffv1");
    // The tick alone gives 1, the count the spin control holds when no spacing was set before;
    // ffv1 takes key frames, so the option is not greyed.
    EXPECT_EQ(options.keyFrameEvery, 1u);
}

// Quality and key-frame spacing are offered only for compressors that take them: the
// others grey the option and the choice gives their own (no spacing, quality -1).
TEST_F(CompressionDialogTest, OptionsACompressorCannotTakeAreGreyed)
{
    const auto compressors = platform::AviCompressors(64, 48);
    const struct {
        const char* compressor;
        bool quality;
        bool keyFrames;
    } cases[] = {
        {"mjpeg", true, false}, {"mpeg4", true, true}, {"ffv1", false, true}, {"huffyuv", false, false},
        {"rawvideo", false, false}, {"zlib", false, false}, {"msvideo1", false, true},
    };
    m_options.keyFrameEvery = 6;
    m_options.quality = 40;
    // One dialog serves all rows, so the spacing must outlast a greyed compressor: it reads 0 for
    // mjpeg, then 6 again for mpeg4. Starting from 6 also leaves the box ticked, which is why the
    // spin control's state follows the key-frame column alone.
    auto* dialog = new CompressionDialog(nullptr, compressors, m_options);
    auto* list = Control<wxListBox>(*dialog, CompressionDialog::kListId);
    auto* quality = Control<wxSlider>(*dialog, CompressionDialog::kQualityId);
    auto* check = Control<wxCheckBox>(*dialog, CompressionDialog::kKeyFrameCheckId);
    auto* count = Control<wxSpinCtrl>(*dialog, CompressionDialog::kKeyFrameCountId);
    ASSERT_TRUE(list && quality && check && count);
    EXPECT_EQ(quality->GetValue(), 40);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compressor);
        const int index = IndexOf(compressors, c.compressor);
        ASSERT_GE(index, 0);
        list->SetSelection(index);
        // SetSelection sends no event either; this one carries the row as a user's click would,
        // and the dialog's handler then greys or enables the options.
        wxCommandEvent selected(wxEVT_LISTBOX, CompressionDialog::kListId);
        selected.SetEventObject(list);
        selected.SetInt(index);
        list->GetEventHandler()->ProcessEvent(selected);
        EXPECT_EQ(quality->IsEnabled(), c.quality);
        EXPECT_EQ(check->IsEnabled(), c.keyFrames);
        EXPECT_EQ(count->IsEnabled(), c.keyFrames);
        CompressionOptions chosen = m_options;
        dialog->GetChoice(chosen);
        EXPECT_EQ(chosen.quality, c.quality ? 40 : -1);
        EXPECT_EQ(chosen.keyFrameEvery, c.keyFrames ? 6u : 0u);
    }
    dialog->Destroy();
}

} // namespace
