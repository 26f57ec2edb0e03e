#pragma once
// The "Print" dialog: the printer (the print server's queues and a PDF file), the number
// of copies, and the "Image Positioning" box, where the picture is placed on a miniature
// of the chosen paper by dragging it or by its horizontal and vertical position in
// inches or centimetres. The paper and its orientation follow the printer's settings
// ("Properties" edits them); the position and the units are the print settings the
// document keeps.
#include "picturedata/CPrintData.h"
#include "printing/PrinterQueues.h"

#include "render/ExtentObject.h"

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include <vector>

class CDialogComboBox;
class CDragSpinButton;
class CFloatEdit;
class CLeadBitmap;
class CPageLayoutWnd;
class wxChoice;
class wxFocusEvent;
class wxSpinEvent;

class CKorvanePrintDialog : public wxDialog {
public:
    static constexpr int kTemplateId = 15000;
    enum : int {
        IDC_PAGE_LAYOUT = 103,
        IDC_UNITS_LABEL = 110,
        IDC_UNITS = 111,
        IDC_HORIZONTAL_LABEL = 112,
        IDC_HORIZONTAL = 113,
        IDC_HORIZONTAL_SPIN = 114,
        IDC_HORIZONTAL_UNIT = 115,
        IDC_VERTICAL_LABEL = 116,
        IDC_VERTICAL = 117,
        IDC_VERTICAL_SPIN = 118,
        IDC_VERTICAL_UNIT = 119,
        IDC_POSITIONING_GROUP = 1113,
        IDC_PLACEHOLDER = 1117,
        IDC_IMAGE_WIDTH = 1118,
        IDC_IMAGE_HEIGHT = 1119,
        IDC_IMAGE_WIDTH_UNIT = 1120,
        IDC_IMAGE_HEIGHT_UNIT = 1121,
        IDC_PRINTER_GROUP = 1075,
        IDC_NAME_LABEL = 1093,
        IDC_PRINTER_LIST = 1139,
        IDC_PROPERTIES = 1025,
        IDC_STATUS = 1099,
        IDC_TYPE = 1098,
        IDC_WHERE = 1101,
        IDC_COMMENT = 1100,
        IDC_PRINT_TO_FILE = 1040,
        IDC_HELP = 1038,
        IDC_COPIES_GROUP = 1073,
        IDC_COPIES_LABEL = 1092,
        IDC_COPIES = 1154,
    };
    // Options: the print-to-file check box is shown only without this one.
    enum : long { kHidePrintToFile = 0x100000 };
    // Strings of the units and sizes.
    enum : unsigned { kInchesText = 705, kCentimetersText = 706, kPixelsText = 709 };

    // What the dialog reads of the printer's settings: the paper code, the orientation
    // (1 portrait, 2 landscape), the print quality (horizontal dots per inch, 0 or less
    // for none) and the vertical resolution (0 or less for none).
    struct DeviceMode {
        int paper = 1;
        int orientation = 1;
        int printQuality = 0;
        int yResolution = 0;
    };

    // The frame picture (not owned), the document's extents (not owned) and print
    // settings (copied); `printData` of the printer to start with (paper, orientation,
    // printer name, copies).
    CKorvanePrintDialog(CLeadBitmap* frame, const ExtentObject* extents, const CPrintData& settings,
                        bool printSetupOnly, long options, wxWindow* parent,
                        const wxPrintData& printData = wxPrintData());
    ~CKorvanePrintDialog() override;

    // The settings with the position the user chose.
    CPrintData& GetPrintData();
    // The printer's settings: its name, paper, orientation, copies; the page range 1 to 1.
    wxPrintDialogData& GetPrintDialogData() { return m_dialogData; }
    // The chosen printer: a queue, or the PDF file entry.
    const printing::PrinterQueue* GetSelectedPrinter() const;
    bool IsPrintToFile() const;

    // Follows the printer's paper and orientation; a new paper puts the picture at the
    // page's corner when `reset` is set.
    void UpdatePageFromPrinter(bool reset);
    void UpdateDeviceResolution();
    void UpdatePositionEdits();
    void CreatePositionSpins();
    void UpdateImageSizeText();
    // A spin of the horizontal (114) or vertical (118) position moved to `position`.
    void OnVScroll(int spinId, int position);
    // The horizontal (113) or vertical (117) edit lost the focus.
    void OnPositionKillFocus(int editId);
    // The units box chose another entry.
    void OnUnitsChange();
    // Another printer chosen in the list.
    void OnPrinterChange();
    // The printer's settings as the dialog reads them; false without a printer.
    bool GetDeviceMode(DeviceMode* mode) const;
    // The device resolution of a printer: its print quality and vertical resolution,
    // each standing in for the other when missing, else the document's resolution.
    static CSize DeviceResolutionOf(const DeviceMode& mode, const CSize& documentResolution);

    CPageLayoutWnd* GetPageLayout() const { return m_pageLayout; }
    const ExtentObject& GetExtentsCopy() const { return m_extentsCopy; }
    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    int GetDecimals() const { return m_decimals; }
    const std::vector<printing::PrinterQueue>& GetPrinters() const { return m_printers; }

    // Writes the chosen units to the profile whichever way the dialog closes.
    void EndModal(int code) override;

private:
    void BuildControls();
    void DeleteControlObjects();
    void FillPrinterList(const std::string& chosen);
    void ShowPrinterInfo();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnEditKillFocus(wxFocusEvent& event);
    void OnLayoutNotify(wxCommandEvent& event);
    void OnProperties();
    void SetUnitLabels();

    CFloatEdit* m_horizontalEdit = nullptr;
    CDragSpinButton* m_horizontalSpin = nullptr;
    CFloatEdit* m_verticalEdit = nullptr;
    CDragSpinButton* m_verticalSpin = nullptr;
    CDialogComboBox* m_unitsBox = nullptr;
    CPrintData m_printData;
    CPageLayoutWnd* m_pageLayout = nullptr;
    CLeadBitmap* m_frame = nullptr;
    const ExtentObject* m_extents = nullptr;
    ExtentObject m_extentsCopy;
    int m_orientation = -1;
    int m_paperSize = -1;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    int m_decimals = 3;

    wxPrintDialogData m_dialogData;
    std::vector<printing::PrinterQueue> m_printers;
    long m_options = 0;
    bool m_printSetupOnly = false;
};
