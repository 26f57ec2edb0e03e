// The view port page: units, sizes that carry the crop marks along, clamped crop marks,
// spins that reach the document on confirmation, the increments and drawing mode, the
// locked layout of an embedded document, and the Document sheet of command 32929.
#include "document/DocumentSheet.h"
#include "document/CViewportPage.h"
#include "document/CKorvaneDoc.h"
#include "picturedata/CBitmapData.h"
#include "dialogs/AppMessageBox.h"
#include "shell/WizardFixture.h"
#include "support/SerialTest.h"
#include "support/WxSession.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using wizard_test::PageTest;
using P = CViewportPage;

// 3 x 3 inches at 100 ppi with the crop marks at 10 % and 90 % of each side.
ExtentObject InchExtents()
{
    ExtentObject extents;
    // This moves all four marks, so it has to run before the single setters, whose values it would
    // otherwise overwrite.
    extents.SetCropMarksToExtents();
    extents.SetCropLeft(0.3f);
    extents.SetCropRight(2.7f);
    extents.SetCropTop(0.3f);
    extents.SetCropBottom(2.7f);
    return extents;
}

// Gives -1 when the id names no window or one that is not a spin button, so a missing control
// fails the comparison, where each expected value is 0 or more, and no null pointer is followed.
int SpinValue(wxWindow* page, int id)
{
    auto* spin = wxDynamicCast(page->FindWindow(id), wxSpinButton);
    return spin ? spin->GetValue() : -1;
}

// Builds a page over a document with known extents before each test. The page is a child of
// m_frame, and wxWidgets deletes children along with their parent, so m_page is a plain pointer
// that the fixture does not delete.
class ViewportPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // A skip in the base SetUp returns only from that function, so the derived one has to look
        // for itself before it uses the frame and the document.
        if (IsSkipped())
            return;
        m_doc->SetExtents(InchExtents());
        m_page = new CViewportPage(m_frame, m_doc.get());
    }
    void SelectUnits(int index)
    {
        // SetSelection sends no event in wxWidgets, so the handler is called by hand. The
        // ExtentObject unit constants double as positions in the choice.
        static_cast<wxChoice*>(m_page->FindWindow(P::IDC_UNITS))->SetSelection(index);
        m_page->OnUnitsChanged();
    }
    CViewportPage* m_page = nullptr;
};

TEST_F(ViewportPageTest, ShowsTheDocumentsValuesAndSwitchesUnits)
{
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "3.00");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_RIGHT), "2.70");
    EXPECT_EQ(m_page->FindWindow(P::IDC_WIDTH_UNITS)->GetLabel(), "Inches");
    // The size spins count tenths of an inch, 3.00 giving 30; the pan spin counts tenths too,
    // 0.100 giving 1, and the rotation spin counts steps of 5 degrees, 5.0 giving 1.
    EXPECT_EQ(SpinValue(m_page, P::IDC_WIDTH_SPIN), 30);
    EXPECT_EQ(EditText(m_page, P::IDC_PAN), "0.100");
    EXPECT_EQ(SpinValue(m_page, P::IDC_PAN_SPIN), 1);
    EXPECT_EQ(EditText(m_page, P::IDC_ROTATION), "5.0");
    EXPECT_EQ(SpinValue(m_page, P::IDC_ROTATION_SPIN), 1);
    EXPECT_TRUE(static_cast<wxRadioButton*>(m_page->FindWindow(P::IDC_RENDER))->GetValue());

    SelectUnits(ExtentObject::pixels);
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "300");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "30");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_BOTTOM), "270");
    EXPECT_EQ(m_page->FindWindow(P::IDC_HEIGHT_UNITS)->GetLabel(), "Pixels");
    EXPECT_EQ(SpinValue(m_page, P::IDC_WIDTH_SPIN), 300);
    EXPECT_EQ(m_page->GetDecimals(), 0);

    SelectUnits(ExtentObject::centimeters);
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "7.6");
    EXPECT_EQ(m_page->GetDecimals(), 1);

    // Turning the shown 7.6 back would give 7.6 / 2.54 = 2.99, so the 3.00 expected here shows
    // that the rounded text alone is not the source of the value.
    SelectUnits(ExtentObject::inches);
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "3.00");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.30");
    // Units and edits change only the working values.
    EXPECT_FALSE(m_page->IsModified());
}

TEST_F(ViewportPageTest, ANewSizeCarriesTheCropMarksInProportion)
{
    // Setting the text stands for typing, and OnSizeEdited then takes it; index 0 is the width and
    // 1 the height. Going from 3 to 6 doubles the marks, 0.30 to 0.60 and 2.70 to 5.40.
    SetEditText(m_page, P::IDC_WIDTH, "6");
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.60");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_RIGHT), "5.40");
    EXPECT_FLOAT_EQ(m_page->GetWorkingExtents().GetCropRight(), 5.4f);
    EXPECT_EQ(SpinValue(m_page, P::IDC_CROP_RIGHT_SPIN), 54);
    // The height's marks stay where they were.
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_BOTTOM), "2.70");

    // Through the height spin: 1.5 inches, marks at 0.15 and 1.35.
    m_page->OnSizeSpin(1, 15);
    EXPECT_EQ(EditText(m_page, P::IDC_HEIGHT), "1.50");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_TOP), "0.15");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_BOTTOM), "1.35");
    EXPECT_TRUE(m_page->IsModified());

    // A negative width is replaced by the current one.
    SetEditText(m_page, P::IDC_WIDTH, "-2");
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "6.00");
    EXPECT_FLOAT_EQ(m_page->GetWorkingExtents().GetDefinedExtents().x, 6.0f);

    // A width of 0 gives no pixel: it stays in the field untaken (confirming names the
    // range), and the marks keep their proportions.
    SetEditText(m_page, P::IDC_WIDTH, "0");
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_WIDTH), "0");
    EXPECT_FLOAT_EQ(m_page->GetWorkingExtents().GetDefinedExtents().x, 6.0f);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.60");
    // The factor comes from the last accepted width, 6, not from the refused 0: 4 / 6 turns 0.60
    // into 0.40 and 5.40 into 3.60. A stored 0 would leave nothing to scale from.
    SetEditText(m_page, P::IDC_WIDTH, "4");
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.40");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_RIGHT), "3.60");

    // Growing twentyfold puts the left mark beyond the right mark's old place.
    SetEditText(m_page, P::IDC_WIDTH, "80");
    // Both marks have to be scaled before the gap rule compares them: 0.40 becomes 8.00, and held
    // against the old right mark at 3.60 it would stop at 3.40.
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "8.00");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_RIGHT), "72.00");
    // And shrinking back brings both inside.
    SetEditText(m_page, P::IDC_WIDTH, "1");
    m_page->OnSizeEdited(0);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.10");
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_RIGHT), "0.90");
}

TEST_F(ViewportPageTest, ConfirmingRefusesSizesAndIncrementsOutOfTheirRangesAtTheField)
{
    std::vector<std::string> messages;
    SetMessageBoxAnswerer([&](const std::string& text, long) {
        messages.push_back(text);
        return int(wxOK);
    });
    // The limits depend on the resolution: at 100 pixels per inch 10000 pixels are 100.00 inches,
    // and those are 254.0 centimeters.
    m_doc->GetBitmapData()->m_customResolution = 100;
    struct Case {
        int units;
        int id;
        const char* typed;
        const char* message; // empty: taken
    };
    // The cases sit on and just past the limits: 10000 pixels and 355 degrees are taken, 10001
    // pixels and 100.01 inches are not. 1e999 is too large for a double, so parsing it yields no
    // finite number, and it gets the range message as well.
    const Case cases[] = {
        {ExtentObject::pixels, P::IDC_WIDTH, "0", "The width must be a number from 1 to 10000 pixels."},
        {ExtentObject::pixels, P::IDC_HEIGHT, "10001", "The height must be a number from 1 to 10000 pixels."},
        {ExtentObject::pixels, P::IDC_HEIGHT, "10000", ""},
        {ExtentObject::centimeters, P::IDC_WIDTH, "1e999", "The width must be a number from 0.1 to 254.0 centimeters."},
        {ExtentObject::inches, P::IDC_HEIGHT, "100.01", "The height must be a number from 0.02 to 100.00 inches."},
        {ExtentObject::inches, P::IDC_PAN, "11", "The pan increment must be a number from 0.0 to 10.0."},
        {ExtentObject::inches, P::IDC_ROTATION, "-5", "The rotation increment must be a number from 0 to 355 degrees."},
        {ExtentObject::inches, P::IDC_ROTATION, "355", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectUnits(int(c.units));
        // The old text is kept in the case's own units and put back at the end, so that a refused
        // entry cannot add its message to the next case, which expects exactly one or none.
        const wxString before = EditText(m_page, c.id);
        SetEditText(m_page, c.id, c.typed);
        messages.clear();
        const bool taken = *c.message == '\0';
        EXPECT_EQ(m_page->OnKillActive(), taken);
        if (taken) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].substr(0, messages[0].find('\n')), c.message);
        }
        SetEditText(m_page, c.id, before);
    }
    // Leaving an increment far beyond its spin's range puts the spin at its end.
    SetEditText(m_page, P::IDC_PAN, "1e30");
    // The value has to be limited before it becomes an int, because converting 1e30 to int is
    // undefined in C++. The end at 100 stands for the largest increment, 10.0 in tenths.
    m_page->OnPanEdited();
    EXPECT_EQ(SpinValue(m_page, P::IDC_PAN_SPIN), 100);
    SetEditText(m_page, P::IDC_ROTATION, "-1e30");
    m_page->OnRotationEdited();
    EXPECT_EQ(SpinValue(m_page, P::IDC_ROTATION_SPIN), 0);
    // The answerer holds a reference to the local messages, so it is taken out before the test
    // returns.
    SetMessageBoxAnswerer({});
}

TEST_F(ViewportPageTest, ALeftMarkAtOrBeyondTheRightOneKeepsTheUnitsGap)
{
    struct Case {
        int units;
        const char* typed;
        const char* shown;
    };
    // Right marks: 2.70 inches, 6.9 cm (2.7 x 2.54 to one decimal), 270 pixels.
    const Case cases[] = {
        {ExtentObject::inches, "2.7", "2.50"},
        {ExtentObject::inches, "9", "2.50"},
        {ExtentObject::centimeters, "20", "6.5"},
        {ExtentObject::pixels, "270", "250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SelectUnits(c.units);
        // Read after the switch of units, so that it is in the same units as the gap: 2.70 - 0.2 =
        // 2.50 inches, 270 - 20 = 250 pixels.
        const float right = m_page->GetWorkingExtents().GetCropRight();
        SetEditText(m_page, P::IDC_CROP_LEFT, c.typed);
        m_page->OnCropEdited(0);
        const float gap = c.units == ExtentObject::inches ? 0.2f : c.units == ExtentObject::centimeters ? 0.4f : 20.0f;
        EXPECT_FLOAT_EQ(m_page->GetWorkingExtents().GetCropLeft(), right - gap);
        EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), c.shown);
        SelectUnits(ExtentObject::inches);
        SetEditText(m_page, P::IDC_CROP_LEFT, "0.3");
        m_page->OnCropEdited(0);
    }
}

TEST_F(ViewportPageTest, ConfirmingHandsSpinsIncrementsAndModeToTheDocument)
{
    // A crop mark moved only with its spin.
    m_page->OnCropSpin(0, 5);
    EXPECT_EQ(EditText(m_page, P::IDC_CROP_LEFT), "0.50");
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropLeft(), 0.3f);
    m_page->OnPanSpin(25);
    EXPECT_EQ(EditText(m_page, P::IDC_PAN), "2.500");
    m_page->OnRotationSpin(71);
    EXPECT_EQ(EditText(m_page, P::IDC_ROTATION), "355.0");
    // SetValue sends no event, so the page has to read the radio buttons itself when it confirms.
    static_cast<wxRadioButton*>(m_page->FindWindow(P::IDC_BOX))->SetValue(true);
    // OnSizeEdited is not called for this height, so OnOK must take the text itself. The bottom
    // mark is then clamped to 2.0; scaling in proportion would have given 2.7 x 2 / 3 = 1.8.
    SetEditText(m_page, P::IDC_HEIGHT, "2");
    EXPECT_TRUE(m_page->IsModified());
    m_doc->Modify(false);

    m_page->OnOK();
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropLeft(), 0.5f);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetDefinedExtents().y, 2.0f);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropBottom(), 2.0f) << "pulled inside the new height";
    EXPECT_EQ(m_doc->GetExtents().GetPixelExtents().cy, 200);
    EXPECT_DOUBLE_EQ(m_doc->GetPanIncrement(), 2.5);
    EXPECT_DOUBLE_EQ(m_doc->GetRotationIncrement(), 355.0);
    EXPECT_EQ(m_doc->GetMotionDrawingMode(), CKorvaneDoc::motionBox);
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_FALSE(m_page->IsModified());
}

TEST_F(PageTest, AnEmbeddedDocumentsLayoutIsLockedButItsSettingsAreNot)
{
    // The page lives on the stack and is destroyed before the fixture's frame; a wxWindow takes
    // itself off its parent's list, so the frame does not delete it again.
    CViewportPage page(m_frame, m_doc.get());
    page.SetLayoutEditable(false);
    for (int id : {P::IDC_UNITS, P::IDC_WIDTH, P::IDC_WIDTH_SPIN, P::IDC_HEIGHT, P::IDC_HEIGHT_SPIN,
                   P::IDC_CROP_LEFT, P::IDC_CROP_RIGHT_SPIN, P::IDC_CROP_TOP, P::IDC_CROP_BOTTOM_SPIN})
        EXPECT_FALSE(page.FindWindow(id)->IsEnabled()) << id;
    for (int id : {P::IDC_PAN, P::IDC_PAN_SPIN, P::IDC_ROTATION, P::IDC_ROTATION_SPIN, P::IDC_RENDER,
                   P::IDC_OUTLINE, P::IDC_BOX})
        EXPECT_TRUE(page.FindWindow(id)->IsEnabled()) << id;
}

TEST_F(PageTest, TheDocumentCommandRunsTheSheetAndOkAppliesThePage)
{
    m_doc->SetExtents(InchExtents());
    m_frame->Show();
    bool seen = false;
    // Queued before the command is sent, because the modal sheet blocks ProcessEvent until it
    // closes. The queued call runs inside the sheet's own event loop and finds the sheet among the
    // open top-level windows.
    wxTheApp->CallAfter([&] {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* sheet = dynamic_cast<DocumentSheet*>(window);
            if (!sheet)
                continue;
            seen = true;
            EXPECT_EQ(sheet->GetTitle(), "Document");
            CViewportPage* page = sheet->GetViewportPage();
            EXPECT_FALSE(sheet->FindWindow(wxID_APPLY)->IsEnabled());
            // Index 3 is the bottom mark, and 20 tenths put it at 2.00 inches. This first change
            // is what enables Apply.
            page->OnCropSpin(3, 20);
            EXPECT_TRUE(sheet->FindWindow(wxID_APPLY)->IsEnabled());
            wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
            ok.SetEventObject(sheet->FindWindow(wxID_OK));
            sheet->FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
        }
    });
    wxCommandEvent command(wxEVT_MENU, DocumentSheet::ID_VIEW_PORT);
    EXPECT_TRUE(m_doc->ProcessEvent(command));
    EXPECT_TRUE(seen);
    EXPECT_FLOAT_EQ(m_doc->GetExtents().GetCropBottom(), 2.0f);
}

// A number typed into any field of the Document sheet is a change to apply: at 3000 pixels
// per inch, typing a width in inches once left Apply disabled and the value unapplied.
SERIAL_TEST_F(PageTest, ANumberTypedIntoAFieldLetsTheDocumentSheetApplyItWithRealInput)
{
    m_doc->SetExtents(InchExtents());
    m_doc->GetBitmapData()->m_customResolution = 3000;
    m_frame->Show();
    struct Case {
        int id;
        const char* typed;
        double (*applied)(const CKorvaneDoc&);
    };
    const Case cases[] = {
        {P::IDC_WIDTH, "2.5", [](const CKorvaneDoc& d) { return double(d.GetExtents().GetDefinedExtents().x); }},
        {P::IDC_CROP_BOTTOM, "1.5", [](const CKorvaneDoc& d) { return double(d.GetExtents().GetCropBottom()); }},
        {P::IDC_PAN, "0.5", [](const CKorvaneDoc& d) { return d.GetPanIncrement(); }},
        {P::IDC_ROTATION, "15", [](const CKorvaneDoc& d) { return d.GetRotationIncrement(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DocumentSheet sheet(m_frame, m_doc.get());
        wxWindow* apply = sheet.FindWindow(wxID_APPLY);
        test::RunModal(sheet, [&] {
            auto* field = wxDynamicCast(sheet.FindWindow(c.id), wxTextCtrl);
            ASSERT_NE(field, nullptr);
            field->SetFocus();
            // Focus arrives through the event loop, and the simulated keys go to whichever window
            // has it, so typing must wait.
            ASSERT_TRUE(test::PumpUntil([&] { return field->HasFocus(); }));
            field->SelectAll();
            EXPECT_FALSE(apply->IsEnabled());
            wxUIActionSimulator keyboard;
            keyboard.Text(c.typed);
            EXPECT_TRUE(test::PumpUntil([&] { return field->GetValue() == c.typed && apply->IsEnabled(); }));
            wxCommandEvent click(wxEVT_BUTTON, wxID_APPLY);
            click.SetEventObject(apply);
            apply->GetEventHandler()->ProcessEvent(click);
            // The extents are floats while atof gives a double, hence the small tolerance.
            EXPECT_NEAR(c.applied(*m_doc), std::atof(c.typed), 1e-4);
            EXPECT_FALSE(apply->IsEnabled());
            sheet.EndModal(wxID_CANCEL);
        });
    }
}

} // namespace
