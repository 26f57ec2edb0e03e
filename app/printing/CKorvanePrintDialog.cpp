/*
 * Lays out the print dialog and keeps its position fields, spins and page miniature in step. The
 * constructor builds the controls, but the edit and spin objects are made in OnInitDialog, so the
 * methods that use them test for null. The picture's position is held by the page layout window in
 * thousandths of an inch; the edits show it in the chosen units, the spins in tenths of them. A
 * typed number or a spin goes to the layout, and a drag comes back through OnLayoutNotify.
 * GetPrintData copies the position into the settings, and EndModal checks the copies before
 * closing with OK.
 */
#include "printing/CKorvanePrintDialog.h"

#include "dialogs/DialogHelp.h"
#include "controls/CDialogComboBox.h"
#include "controls/CDragSpinButton.h"
#include "controls/CFloatEdit.h"
#include "controls/ControlNotify.h"
#include "controls/FieldMessage.h"
#include "printing/CPageLayoutWnd.h"
#include "printing/PaperSizes.h"
#include "resources/AppStrings.h"

#include "system/Profile.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

constexpr unsigned kPrintSectionString = 5010;
constexpr unsigned kUnitsKeyString = 704;
// The inverse of 2.54, so a typed 2.54 centimetres is taken as 1 inch.
constexpr double kInchesPerCentimeter = 0.39370078740157477;
// The most copies one print sends, as printer dialogs allow.
constexpr double kMostCopies = 9999.0;

wxString Text(unsigned id)
{
    return wxString::FromUTF8(LoadAppString(id));
}

} // namespace

CKorvanePrintDialog::CKorvanePrintDialog(CLeadBitmap* frame, const ExtentObject* extents, const CPrintData& settings,
                                         bool printSetupOnly, long options, wxWindow* parent,
                                         const wxPrintData& printData)
    : m_printData(settings)
    , m_frame(frame)
    , m_extents(extents)
    , m_options(options)
    , m_printSetupOnly(printSetupOnly)
{
    // Without extents the copy stays as default-constructed, and UpdateDeviceResolution then falls
    // back on the copy's own resolution.
    if (extents)
        m_extentsCopy = *extents;
    m_extentsCopy.ConvertUnitsToInches();
    m_decimals = m_printData.m_units == CPrintData::centimeters ? 2 : 3;
    // The print data goes in before BuildControls, which picks the printer in the list by the name
    // stored there.
    m_dialogData.SetPrintData(printData);
    m_dialogData.SetMinPage(1);
    m_dialogData.SetMaxPage(1);
    m_dialogData.SetFromPage(1);
    m_dialogData.SetToPage(1);
    m_dialogData.EnablePageNumbers(false);
    m_dialogData.EnableSelection(false);
    m_dialogData.EnablePrintToFile(false);
    Create(parent, kTemplateId, "Print", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    // The dialog window must exist by now, since it is the parent of the controls. The handlers
    // are bound afterwards, so events sent while the controls are being made do not reach them.
    BuildControls();
    Bind(wxEVT_INIT_DIALOG, &CKorvanePrintDialog::OnInitDialog, this);
    Bind(wxEVT_CHOICE, &CKorvanePrintDialog::OnChoice, this);
    Bind(wxEVT_BUTTON, &CKorvanePrintDialog::OnButton, this);
    Bind(wxEVT_SPIN, &CKorvanePrintDialog::OnSpin, this);
    Bind(wxEVT_SPIN_UP, &CKorvanePrintDialog::OnSpin, this);
    Bind(wxEVT_SPIN_DOWN, &CKorvanePrintDialog::OnSpin, this);
    // Bound for the layout's identifier alone, so the same kind of event from another control does
    // not come here.
    Bind(KV_EVT_COMMAND, &CKorvanePrintDialog::OnLayoutNotify, this, IDC_PAGE_LAYOUT);
    BindDialogHelp(this);
}

CKorvanePrintDialog::~CKorvanePrintDialog()
{
    DeleteControlObjects();
}

// Clearing the pointers lets this run again, from OnInitDialog and later from the destructor,
// without deleting an object twice.
void CKorvanePrintDialog::DeleteControlObjects()
{
    delete m_horizontalEdit;
    delete m_horizontalSpin;
    delete m_verticalEdit;
    delete m_verticalSpin;
    delete m_unitsBox;
    m_horizontalEdit = nullptr;
    m_horizontalSpin = nullptr;
    m_verticalEdit = nullptr;
    m_verticalSpin = nullptr;
    m_unitsBox = nullptr;
}

void CKorvanePrintDialog::BuildControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The printer.
    auto* printerBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_PRINTER_GROUP, "Printer"), wxVERTICAL);
    wxWindow* box = printerBox->GetStaticBox();
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(box, IDC_NAME_LABEL, "&Name:", wxDefaultPosition, wxSize(70, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    nameRow->Add(new wxChoice(box, IDC_PRINTER_LIST, wxDefaultPosition, wxSize(260, -1)), 1,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    nameRow->Add(new wxButton(box, IDC_PROPERTIES, "&Properties"), 0, wxALIGN_CENTER_VERTICAL);
    printerBox->Add(nameRow, 0, wxEXPAND | wxALL, 4);
    auto* info = new wxFlexGridSizer(2, 2, 8);
    for (auto [id, label] : {std::pair{IDC_STATUS, "Status:"}, std::pair{IDC_TYPE, "Type:"},
                             std::pair{IDC_WHERE, "Where:"}, std::pair{IDC_COMMENT, "Comment:"}}) {
        info->Add(new wxStaticText(box, wxID_ANY, label, wxDefaultPosition, wxSize(70, -1)));
        info->Add(new wxStaticText(box, id, "", wxDefaultPosition, wxSize(330, -1), wxST_ELLIPSIZE_END));
    }
    printerBox->Add(info, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    auto* toFile = new wxCheckBox(box, IDC_PRINT_TO_FILE, "Print to fi&le");
    printerBox->Add(toFile, 0, wxALIGN_RIGHT | wxALL, 4);
    // The box is always created and merely hidden by the option, so its identifier can be found
    // either way.
    toFile->Show(!(m_options & kHidePrintToFile));
    top->Add(printerBox, 0, wxEXPAND | wxALL, 8);

    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    // The picture on the page.
    auto* placeBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_POSITIONING_GROUP, "Image Positioning"),
                                          wxHORIZONTAL);
    box = placeBox->GetStaticBox();
    // This button only reserves room for the page miniature: the sizers give it a position and a
    // size, which the layout window takes over once the dialog has been fitted.
    placeBox->Add(new wxButton(box, IDC_PLACEHOLDER, "", wxDefaultPosition, box->ConvertDialogToPixels(wxSize(136, 116))),
                  0, wxALL, 4);
    auto* fields = new wxFlexGridSizer(4, 4, 4);
    // Adds one row of the four-column grid: label, value, spin, unit. A missing spin or unit
    // becomes a spacer, because the grid fills its cells in order and a skipped cell would shift
    // all that follow. The lambda sees `box` by reference, so it must be used while `box` is still
    // the positioning group.
    auto addRow = [&](int labelId, const char* label, wxWindow* value, wxWindow* spin, wxWindow* unit) {
        fields->Add(new wxStaticText(box, labelId, label), 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(value, 0, wxALIGN_CENTER_VERTICAL | wxEXPAND);
        if (spin)
            fields->Add(spin, 0, wxALIGN_CENTER_VERTICAL);
        else
            fields->AddSpacer(1);
        if (unit)
            fields->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        else
            fields->AddSpacer(1);
    };
    auto* units = new wxChoice(box, IDC_UNITS);
    addRow(IDC_UNITS_LABEL, "Units", units, nullptr, nullptr);
    fields->Add(new wxStaticText(box, wxID_ANY, "Position"));
    // Three spacers fill the rest of the heading's row, so that the next label starts in the first
    // column.
    for (int i = 0; i < 3; ++i)
        fields->AddSpacer(1);
    addRow(IDC_HORIZONTAL_LABEL, "Horizontal", new wxTextCtrl(box, IDC_HORIZONTAL, "", wxDefaultPosition, wxSize(80, -1)),
           new wxSpinButton(box, IDC_HORIZONTAL_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
           new wxStaticText(box, IDC_HORIZONTAL_UNIT, "", wxDefaultPosition, wxSize(80, -1)));
    addRow(IDC_VERTICAL_LABEL, "Vertical", new wxTextCtrl(box, IDC_VERTICAL, "", wxDefaultPosition, wxSize(80, -1)),
           new wxSpinButton(box, IDC_VERTICAL_SPIN, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL),
           new wxStaticText(box, IDC_VERTICAL_UNIT, "", wxDefaultPosition, wxSize(80, -1)));
    fields->Add(new wxStaticText(box, wxID_ANY, "Image Size"));
    for (int i = 0; i < 3; ++i)
        fields->AddSpacer(1);
    addRow(wxID_ANY, "Width", new wxStaticText(box, IDC_IMAGE_WIDTH, ""), nullptr,
           new wxStaticText(box, IDC_IMAGE_WIDTH_UNIT, "", wxDefaultPosition, wxSize(80, -1)));
    addRow(wxID_ANY, "Height", new wxStaticText(box, IDC_IMAGE_HEIGHT, ""), nullptr,
           new wxStaticText(box, IDC_IMAGE_HEIGHT_UNIT, "", wxDefaultPosition, wxSize(80, -1)));
    placeBox->Add(fields, 0, wxALL, 6);
    middle->Add(placeBox, 1, wxEXPAND | wxRIGHT, 8);

    auto* copiesBox = new wxStaticBoxSizer(new wxStaticBox(this, IDC_COPIES_GROUP, "Copies"), wxVERTICAL);
    box = copiesBox->GetStaticBox();
    auto* copiesRow = new wxBoxSizer(wxHORIZONTAL);
    copiesRow->Add(new wxStaticText(box, IDC_COPIES_LABEL, "Number of &copies:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    copiesRow->Add(new wxTextCtrl(box, IDC_COPIES, "1", wxDefaultPosition, wxSize(50, -1)), 0, wxALIGN_CENTER_VERTICAL);
    copiesBox->Add(copiesRow, 0, wxALL, 4);
    middle->Add(copiesBox, 0, wxALIGN_TOP);
    top->Add(middle, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, IDC_HELP, "&Help"), 0, wxRIGHT, 4);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The page layout takes the placeholder's place.
    wxWindow* placeholder = FindWindow(IDC_PLACEHOLDER);
    // This has to follow SetSizerAndFit, as the placeholder has no final position or size before
    // it. The minimum size keeps the miniature from shrinking in later layouts, and Replace
    // searches the nested sizers, since the placeholder sits two levels below the top one. The
    // hidden button stays a child window.
    m_pageLayout = new CPageLayoutWnd;
    m_pageLayout->Create(placeholder->GetParent(), IDC_PAGE_LAYOUT, placeholder->GetPosition(), placeholder->GetSize());
    m_pageLayout->SetMinSize(placeholder->GetSize());
    GetSizer()->Replace(placeholder, m_pageLayout, true);
    placeholder->Hide();
    Layout();
    m_pageLayout->Raise();

    // The list box is filled in the order of this vector, and GetSelectedPrinter uses the selected
    // index directly in it, so neither may be reordered without the other.
    m_printers = printing::ListPrinters();
    FillPrinterList(m_dialogData.GetPrintData().GetPrinterName().utf8_string());
}

// A queue with the chosen name wins wherever it stands. The default queue counts only when no name
// was given, so a name that is not in the list leads to the last entry even if there is a default.
// With no entries the selection becomes -1, which means none.
void CKorvanePrintDialog::FillPrinterList(const std::string& chosen)
{
    auto* list = dynamic_cast<wxChoice*>(FindWindow(IDC_PRINTER_LIST));
    if (!list)
        return;
    list->Clear();
    int selection = -1;
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        list->Append(wxString::FromUTF8(m_printers[i].name));
        if (m_printers[i].name == chosen || (selection < 0 && chosen.empty() && m_printers[i].isDefault))
            selection = int(i);
    }
    // Without a default queue the PDF file entry, the last, is chosen.
    list->SetSelection(selection >= 0 ? selection : int(m_printers.size()) - 1);
    // Setting the selection in code sends no choice event, so the print data and the information
    // lines are brought up to date here. The name stored is the one really selected, which may
    // differ from the one asked for.
    m_dialogData.GetPrintData().SetPrinterName(list->GetStringSelection());
    ShowPrinterInfo();
}

// The pointer leads into m_printers and is valid as long as that vector is not changed. It is null
// when nothing is selected.
const printing::PrinterQueue* CKorvanePrintDialog::GetSelectedPrinter() const
{
    auto* list = dynamic_cast<wxChoice*>(FindWindow(IDC_PRINTER_LIST));
    const int selection = list ? list->GetSelection() : -1;
    if (selection < 0 || selection >= int(m_printers.size()))
        return nullptr;
    return &m_printers[std::size_t(selection)];
}

bool CKorvanePrintDialog::IsPrintToFile() const
{
    const printing::PrinterQueue* printer = GetSelectedPrinter();
    return printer && printer->toFile;
}

void CKorvanePrintDialog::ShowPrinterInfo()
{
    // Without a selected printer the four lines are blanked, so nothing of an earlier printer
    // stays visible.
    const printing::PrinterQueue* printer = GetSelectedPrinter();
    const std::pair<int, std::string> texts[] = {{IDC_STATUS, printer ? printer->status : ""},
                                                 {IDC_TYPE, printer ? printer->type : ""},
                                                 {IDC_WHERE, printer ? printer->where : ""},
                                                 {IDC_COMMENT, printer ? printer->comment : ""}};
    for (const auto& [id, text] : texts)
        SetDlgItemText(this, id, text);
}

// The order matters: the edit and spin objects must exist before the page update fills them, and
// the stored position goes to the layout first, so that an update without reset keeps it.
void CKorvanePrintDialog::OnInitDialog(wxInitDialogEvent& event)
{
    event.Skip();
    // A dialog opened again takes its items over afresh.
    DeleteControlObjects();
    m_unitsBox = new CDialogComboBox(this, IDC_UNITS, 0);
    m_horizontalEdit = new CFloatEdit(this, IDC_HORIZONTAL, 0);
    m_verticalEdit = new CFloatEdit(this, IDC_VERTICAL, 0);
    m_horizontalSpin = new CDragSpinButton(this, IDC_HORIZONTAL_SPIN);
    m_verticalSpin = new CDragSpinButton(this, IDC_VERTICAL_SPIN);
    for (CFloatEdit* edit : {m_horizontalEdit, m_verticalEdit})
        if (wxWindow* window = edit->GetWindow())
            window->Bind(wxEVT_KILL_FOCUS, &CKorvanePrintDialog::OnEditKillFocus, this);
    m_pageLayout->SetSourceBitmap(m_frame);
    m_pageLayout->SetPagePosition(m_printData.m_horizontalPosition, m_printData.m_verticalPosition);
    UpdatePageFromPrinter(false);
    if (auto* units = dynamic_cast<wxChoice*>(FindWindow(IDC_UNITS))) {
        units->Clear();
        // OnUnitsChange stores the selected index as the unit itself, so the order of these
        // entries must match the values of the units in CPrintData.
        units->Append(Text(kInchesText));
        units->Append(Text(kCentimetersText));
        units->SetSelection(m_printData.m_units == CPrintData::centimeters ? 1 : 0);
    }
    SetUnitLabels();
    // The page update returns without filling the edits when there is no printer or the paper is
    // the same as before, so they are filled here in any case.
    UpdatePositionEdits();
    UpdateImageSizeText();
    if (auto* copies = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_COPIES)))
        copies->SetValue(wxString::Format("%d", m_dialogData.GetNoCopies()));
}

// The paper and orientation come from the print data, the resolution from the selected queue. On
// failure `mode` is left untouched.
bool CKorvanePrintDialog::GetDeviceMode(DeviceMode* mode) const
{
    const printing::PrinterQueue* printer = GetSelectedPrinter();
    if (!printer)
        return false;
    // The toolkit's accessor is not const; the cast only allows reading through it.
    const wxPrintData& data = const_cast<wxPrintDialogData&>(m_dialogData).GetPrintData();
    mode->paper = printing::PaperCodeOf(data.GetPaperId());
    mode->orientation = data.GetOrientation() == wxLANDSCAPE ? 2 : 1;
    mode->printQuality = printer->resolutionX;
    mode->yResolution = printer->resolutionY;
    return true;
}

// Compares the printer's paper and orientation with those last taken over and does the least that
// is needed: the same page passes on just the resolution, a turned page swaps its sides, and a new
// paper sets up size, spins and edits afresh. Both members start at -1. In each case the
// resolution is updated first, so that the extents handed to the layout already carry it.
void CKorvanePrintDialog::UpdatePageFromPrinter(bool reset)
{
    DeviceMode mode;
    if (!GetDeviceMode(&mode))
        return;
    if (mode.paper == m_paperSize && mode.orientation == m_orientation) {
        UpdateDeviceResolution();
        m_pageLayout->SetExtents(&m_extentsCopy);
        m_pageLayout->SetPageSize(m_pageWidth, m_pageHeight, true);
        return;
    }
    if (mode.paper == m_paperSize) {
        // The same paper turned: the picture keeps its place.
        m_orientation = mode.orientation;
        // A page of 8500 x 11000 thousandths of an inch becomes 11000 x 8500, with no new look-up
        // of the paper.
        std::swap(m_pageWidth, m_pageHeight);
        UpdateDeviceResolution();
        m_pageLayout->SetExtents(&m_extentsCopy);
        m_pageLayout->SetPageSize(m_pageWidth, m_pageHeight, true);
        return;
    }
    if (reset) {
        m_pageLayout->SetPagePosition(0, 0);
        UpdatePositionEdits();
    }
    m_paperSize = mode.paper;
    m_orientation = mode.orientation;
    const CSize size = printing::PageSizeOfPaper(mode.paper);
    m_pageWidth = int(size.cx);
    m_pageHeight = int(size.cy);
    // The looked-up size is taken as upright, so landscape swaps it: 8500 x 11000 gives a width of
    // 11000.
    if (m_orientation == 2)
        std::swap(m_pageWidth, m_pageHeight);
    UpdateDeviceResolution();
    m_pageLayout->SetExtents(&m_extentsCopy);
    m_pageLayout->SetPageSize(m_pageWidth, m_pageHeight, true);
    // The ranges are set before the values, so that the spins receive their positions when the new
    // paper's limits already apply.
    CreatePositionSpins();
    UpdatePositionEdits();
}

// For example, 600 and 0 give 600 x 600, 0 and 300 give 300 x 300, and 600 and 1200 stay as they
// are. Negative values count as missing, like 0.
CSize CKorvanePrintDialog::DeviceResolutionOf(const DeviceMode& mode, const CSize& documentResolution)
{
    int x = mode.printQuality;
    int y = mode.yResolution;
    if (x > 0 && y <= 0)
        y = x;
    else if (x <= 0 && y > 0)
        x = y;
    else if (x <= 0 && y <= 0)
        return documentResolution;
    return CSize(x, y);
}

void CKorvanePrintDialog::UpdateDeviceResolution()
{
    DeviceMode mode;
    if (!GetDeviceMode(&mode))
        return;
    // The fallback is read from the document's own extents where there are any, because the copy's
    // resolution is overwritten below. Otherwise a printer without a resolution would inherit that
    // of the printer chosen before it.
    const CSize document = m_extents ? m_extents->GetDeviceResolution() : m_extentsCopy.GetDeviceResolution();
    m_extentsCopy.SetDeviceResolution(DeviceResolutionOf(mode, document));
}

// Reads the position from the layout and only shows it, so it can be called after any change
// without moving the picture. A position of 1500 is 1.5 inches: in inches the spin gets 15, in
// centimetres the edit gets 3.81 and the spin 38, the fraction of a tenth being cut off.
void CKorvanePrintDialog::UpdatePositionEdits()
{
    const double scale = m_printData.m_units == CPrintData::centimeters ? 2.54 : 1.0;
    const int positions[2] = {m_pageLayout->GetPositionX(), m_pageLayout->GetPositionY()};
    CFloatEdit* edits[2] = {m_horizontalEdit, m_verticalEdit};
    CDragSpinButton* spins[2] = {m_horizontalSpin, m_verticalSpin};
    for (int axis = 0; axis < 2; ++axis) {
        const double value = positions[axis] * 0.001 * scale;
        if (edits[axis])
            edits[axis]->SetValue(float(value), m_decimals);
        if (spins[axis] && spins[axis]->GetSpin())
            spins[axis]->GetSpin()->SetValue(int(value * 10.0));
    }
}

// Lets a spin reach one page side in both directions, counted in tenths of the unit. A width of
// 8500 thousandths gives 85, thus -8.5 to 8.5 inches; in centimetres 85 * 2.54 is 215.9, cut to
// 215, thus -21.5 to 21.5.
void CKorvanePrintDialog::CreatePositionSpins()
{
    const double scale = m_printData.m_units == CPrintData::centimeters ? 2.54 : 1.0;
    const int sides[2] = {m_pageWidth / 100, m_pageHeight / 100};
    CDragSpinButton* spins[2] = {m_horizontalSpin, m_verticalSpin};
    for (int axis = 0; axis < 2; ++axis) {
        if (!spins[axis] || !spins[axis]->GetSpin())
            continue;
        const int d = int(sides[axis] * scale);
        spins[axis]->GetSpin()->SetRange(-d, d);
    }
}

// Takes the spin's absolute position in tenths of the unit and passes it on to the edit and the
// layout. In centimetres, 38 is 3.8, or about 1.496 inches, and the layout gets 1496. Any
// identifier but the horizontal spin's is treated as the vertical one.
void CKorvanePrintDialog::OnVScroll(int spinId, int position)
{
    const bool horizontal = spinId == IDC_HORIZONTAL_SPIN;
    CFloatEdit* edit = horizontal ? m_horizontalEdit : m_verticalEdit;
    const double value = position * 0.1;
    if (edit) {
        edit->SetValue(float(value), m_decimals);
        if (wxTextCtrl* text = edit->GetEdit()) {
            // With the whole text selected, the next typed character replaces the number.
            text->SelectAll();
            text->ShowPosition(text->GetLastPosition());
        }
    }
    const double inches = m_printData.m_units == CPrintData::centimeters ? value * 0.39370078 : value;
    const int thousandths = int(inches * 1000.0);
    // The layout takes both coordinates at once, so the other axis is passed back unchanged.
    if (horizontal)
        m_pageLayout->SetPagePosition(thousandths, m_pageLayout->GetPositionY());
    else
        m_pageLayout->SetPagePosition(m_pageLayout->GetPositionX(), thousandths);
    m_pageLayout->SyncImageOffset(true);
}

// Holds the typed number within the page, then brings edit, layout and spin to the same position.
// On a page 8500 wide, 30 typed in centimetres is 11.81 inches, beyond 8.5; it becomes 8.5 inches,
// the field gets 21.59, the layout 8500 and the spin 215.
void CKorvanePrintDialog::OnPositionKillFocus(int editId)
{
    const bool horizontal = editId == IDC_HORIZONTAL;
    CFloatEdit* edit = horizontal ? m_horizontalEdit : m_verticalEdit;
    CDragSpinButton* spin = horizontal ? m_horizontalSpin : m_verticalSpin;
    if (!edit)
        return;
    double value = edit->GetValue();
    const bool centimeters = m_printData.m_units == CPrintData::centimeters;
    double inches = centimeters ? value * kInchesPerCentimeter : value;
    // A typed position beyond the page's side is held there, as far as the spin reaches
    // (a number such as 1e30 would not fit the layout's thousandths of an inch).
    const double side = (horizontal ? m_pageWidth : m_pageHeight) * 0.001;
    if (!(std::fabs(inches) <= side)) {
        inches = std::clamp(inches, -side, side);
        value = centimeters ? inches / kInchesPerCentimeter : inches;
    }
    // The field shows the position taken, as the spins and the miniature do: an empty
    // field reads 0, "5" reads 5.000.
    edit->SetValue(float(value), m_decimals);
    // The conversion cuts toward zero: 1 centimetre is 393.7 thousandths and is kept as 393. An
    // unchanged position is not set again.
    const int thousandths = int(inches * 1000.0);
    if (horizontal && thousandths != m_pageLayout->GetPositionX())
        m_pageLayout->SetPagePosition(thousandths, m_pageLayout->GetPositionY());
    else if (!horizontal && thousandths != m_pageLayout->GetPositionY())
        m_pageLayout->SetPagePosition(m_pageLayout->GetPositionX(), thousandths);
    m_pageLayout->SyncImageOffset(true);
    // The spin follows the typed value, so that its next step starts from there and not from the
    // position it had before.
    if (spin && spin->GetSpin())
        spin->GetSpin()->SetValue(int(value * 10.0));
}

// The text is copied from the units box, so the box must be filled and its selection set before
// this is called. With nothing selected the labels are empty.
void CKorvanePrintDialog::SetUnitLabels()
{
    auto* units = dynamic_cast<wxChoice*>(FindWindow(IDC_UNITS));
    const std::string text = units ? units->GetStringSelection().utf8_string() : "";
    SetDlgItemText(this, IDC_HORIZONTAL_UNIT, text);
    SetDlgItemText(this, IDC_VERTICAL_UNIT, text);
}

// Changes how the position is shown, not the position itself, which stays in thousandths of an
// inch in the layout. Choosing the current unit again does nothing. The unit, the decimals and the
// converted extents must be in place before the displays below are refreshed, as they read them.
void CKorvanePrintDialog::OnUnitsChange()
{
    auto* units = dynamic_cast<wxChoice*>(FindWindow(IDC_UNITS));
    if (!units)
        return;
    const int selection = units->GetSelection();
    if (selection < 0 || selection == m_printData.m_units)
        return;
    m_printData.m_units = selection;
    if (selection == CPrintData::centimeters) {
        m_decimals = 2;
        m_extentsCopy.ConvertUnitsToCentimeters();
    } else {
        m_decimals = 3;
        m_extentsCopy.ConvertUnitsToInches();
    }
    UpdateImageSizeText();
    SetUnitLabels();
    // The range must grow before the value does: 8 inches is 80 tenths, but 203 in centimetres,
    // which lies beyond the 85 that an 8.5 inch page allows in inches.
    CreatePositionSpins();
    UpdatePositionEdits();
}

// The unit is taken from the extents, not from the print settings, so the numbers and their label
// cannot disagree. Inches get two decimals, centimetres one, and any other unit is shown as whole
// pixels.
void CKorvanePrintDialog::UpdateImageSizeText()
{
    unsigned label = kPixelsText;
    const char* format = "%.0f";
    if (m_extentsCopy.GetUnits() == ExtentObject::inches) {
        label = kInchesText;
        format = "%.2f";
    } else if (m_extentsCopy.GetUnits() == ExtentObject::centimeters) {
        label = kCentimetersText;
        format = "%.1f";
    }
    const CSVector2D size = m_extentsCopy.GetDefinedExtents();
    char text[64];
    std::snprintf(text, sizeof text, format, double(size.x));
    SetDlgItemText(this, IDC_IMAGE_WIDTH, text);
    std::snprintf(text, sizeof text, format, double(size.y));
    SetDlgItemText(this, IDC_IMAGE_HEIGHT, text);
    SetDlgItemText(this, IDC_IMAGE_WIDTH_UNIT, LoadAppString(label));
    SetDlgItemText(this, IDC_IMAGE_HEIGHT_UNIT, LoadAppString(label));
}

// The new name goes into the print data, while the paper and orientation there stay as they were.
// So the page normally keeps its size and place, and just the new queue's resolution reaches the
// layout.
void CKorvanePrintDialog::OnPrinterChange()
{
    auto* list = dynamic_cast<wxChoice*>(FindWindow(IDC_PRINTER_LIST));
    if (list)
        m_dialogData.GetPrintData().SetPrinterName(list->GetStringSelection());
    ShowPrinterInfo();
    UpdatePageFromPrinter(true);
}

void CKorvanePrintDialog::OnProperties()
{
    // The page setup works on its own copy of the print data, so cancelling leaves this dialog's
    // settings as they were.
    wxPageSetupDialogData setup(m_dialogData.GetPrintData());
    wxPageSetupDialog dialog(this, &setup);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxPrintData& chosen = dialog.GetPageSetupDialogData().GetPrintData();
    wxPrintData& data = m_dialogData.GetPrintData();
    // Only the paper and the orientation are taken back, so the printer name and the copies held
    // here are not overwritten by what the setup dialog returns.
    data.SetPaperId(chosen.GetPaperId());
    data.SetPaperSize(chosen.GetPaperSize());
    data.SetOrientation(chosen.GetOrientation());
    // Another paper moves the picture to the corner, while a mere turn of the same paper keeps its
    // place.
    UpdatePageFromPrinter(true);
}

// The position is copied from the layout at the moment of the call, so a caller must call again
// after the picture has moved and not rely on a reference kept from earlier.
CPrintData& CKorvanePrintDialog::GetPrintData()
{
    m_printData.m_horizontalPosition = m_pageLayout->GetPositionX();
    m_printData.m_verticalPosition = m_pageLayout->GetPositionY();
    return m_printData;
}

// A refused number of copies returns before the profile is written and before the base class
// closes the dialog. Cancelling skips this check, so a bad number cannot keep the user in the
// dialog.
void CKorvanePrintDialog::EndModal(int code)
{
    if (code == wxID_OK) {
        // The number of copies is a whole number the printer can be sent: anything else
        // (empty, 0, "abc", 1e99) is refused at the field and the dialog stays open.
        if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(IDC_COPIES))) {
            long copies = 0;
            // Surrounding blanks are dropped, and the rest must be a whole number: " 3 " gives 3,
            // while "2.5" fails to convert and becomes NAN, which lies in no range. The upper
            // limit also makes the conversion to int below lossless.
            const double value = edit->GetValue().Strip(wxString::both).ToLong(&copies) ? double(copies) : NAN;
            if (!IsFieldInRange(edit, value, 1.0, kMostCopies, 0, "number of copies"))
                return;
            m_dialogData.SetNoCopies(int(copies));
        }
    }
    platform::Profile::Current().WriteProfileInt(LoadAppString(kPrintSectionString), LoadAppString(kUnitsKeyString),
                                                 m_printData.m_units);
    wxDialog::EndModal(code);
}

// Choice events rise from the controls to the dialog, so one handler serves both lists and tells
// them apart by identifier.
void CKorvanePrintDialog::OnChoice(wxCommandEvent& event)
{
    if (event.GetId() == IDC_UNITS)
        OnUnitsChange();
    else if (event.GetId() == IDC_PRINTER_LIST)
        OnPrinterChange();
    else
        event.Skip();
}

void CKorvanePrintDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case IDC_PROPERTIES:
        OnProperties();
        break;
    case IDC_HELP: {
        // The button is turned into a help event sent to the dialog itself, marked as coming from
        // a help button and carrying the mouse position.
        wxHelpEvent help(wxEVT_HELP, GetId(), wxGetMousePosition(), wxHelpEvent::Origin_HelpButton);
        help.SetEventObject(this);
        GetEventHandler()->ProcessEvent(help);
        break;
    }
    default:
        // OK and Cancel arrive here too. Skipping them lets the toolkit's own handling run, which
        // ends in EndModal; without it these buttons would not close the dialog.
        event.Skip();
        break;
    }
}

// This is bound to three spin events, so it may run more than once for one click. That does no
// harm, because the event carries the absolute position and not a step.
void CKorvanePrintDialog::OnSpin(wxSpinEvent& event)
{
    if (event.GetId() == IDC_HORIZONTAL_SPIN || event.GetId() == IDC_VERTICAL_SPIN)
        OnVScroll(event.GetId(), event.GetPosition());
    event.Skip();
}

// Finds which edit lost the focus by comparing windows. The event must be skipped in any case,
// since the native text control needs it for its own focus handling.
void CKorvanePrintDialog::OnEditKillFocus(wxFocusEvent& event)
{
    const auto* edit = static_cast<wxWindow*>(event.GetEventObject());
    if (edit && m_horizontalEdit && edit == m_horizontalEdit->GetWindow())
        OnPositionKillFocus(IDC_HORIZONTAL);
    else if (edit && m_verticalEdit && edit == m_verticalEdit->GetWindow())
        OnPositionKillFocus(IDC_VERTICAL);
    event.Skip();
}

// After a drag the layout already has the new position, so only the edits and spins are refreshed
// from it and nothing is sent back.
void CKorvanePrintDialog::OnLayoutNotify(wxCommandEvent& event)
{
    if (event.GetInt() == CPageLayoutWnd::kNotifyPictureMoved)
        UpdatePositionEdits();
    else
        event.Skip();
}
