/*
 * Runs a one-page print job through two callbacks: the page step, called once the device's
 * resolution, page size and paper offset are in the context, and an optional end step.
 */
#include "printing/CFramePrintout.h"

CFramePrintout::CFramePrintout(const wxString& title, PageStep page, EndStep end)
    : wxPrintout(title), m_page(std::move(page)), m_end(std::move(end))
{
}

void CFramePrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool CFramePrintout::OnPrintPage(int page)
{
    if (page != 1 || !m_page)
        return false;
    m_context.dc = GetDC();
    GetPPIPrinter(&m_context.ppiX, &m_context.ppiY);
    GetPageSizePixels(&m_context.pageWidth, &m_context.pageHeight);
    // The paper's corner lies the unprintable margin before the printable area's.
    const wxRect paper = GetPaperRectPixels();
    // A paper rectangle starting at -50 gives an offset of 50 pixels.
    m_context.offsetX = -paper.x;
    m_context.offsetY = -paper.y;
    return m_page(GetDC(), IsPreview());
}

void CFramePrintout::OnEndPrinting()
{
    if (m_end)
        m_end(GetDC());
}
