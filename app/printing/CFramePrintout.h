#pragma once
// The one printout of a frame, run by both back ends (a print queue through the
// toolkit's printing, a PDF file through our own driver) and by a preview: its single
// page is printed by the picture view's page step, and the view's end step closes the
// job. The job's print context is filled from the printout's device before the page.
#include "printing/PrintContext.h"

#include <wx/print.h>

#include <functional>

class CFramePrintout : public wxPrintout {
public:
    // The page step (the device context, whether only previewing; false fails the job)
    // and the end step.
    using PageStep = std::function<bool(wxDC* dc, bool preview)>;
    using EndStep = std::function<void(wxDC* dc)>;

    CFramePrintout(const wxString& title, PageStep page, EndStep end);

    printing::PrintContext& GetContext() { return m_context; }

    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool OnPrintPage(int page) override;
    void OnEndPrinting() override;

private:
    PageStep m_page;
    EndStep m_end;
    printing::PrintContext m_context;
};
