/*
 * Latches a print job's failure and turns paper positions into device pixels. Once the failed flag
 * is set, it stays set.
 */
#include "printing/PrintContext.h"

#include <cerrno>
#include <cstdint>

namespace printing {

int SpoolerCodeOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kSpoolOutOfDisk;
    case ENOMEM:
        return kSpoolOutOfMemory;
    default:
        return kSpoolGeneralError;
    }
}

bool PrintContext::Continue()
{
    if (m_failed)
        return false;
    // A procedure that returns non-zero keeps the job going even with an error pending; without a
    // procedure, the pending error alone ends it.
    if (m_abortProc && !m_abortProc(dc, m_error))
        m_failed = true;
    else if (!m_abortProc && m_error != 0)
        m_failed = true;
    return !m_failed;
}

wxRect PlacePicture(const PrintContext& context, int horizontal, int vertical, float width, float height)
{
    // The product is taken in 64 bits so it cannot overflow an int: 250 thousandths at 600 pixels
    // per inch gives 150, less the margin.
    const int x = int(std::int64_t(horizontal) * context.ppiX / 1000) - context.offsetX;
    const int y = int(std::int64_t(vertical) * context.ppiY / 1000) - context.offsetY;
    return wxRect(x, y, int(double(width) * context.ppiX), int(double(height) * context.ppiY));
}

wxRect VisiblePart(const PrintContext& context, const wxRect& place)
{
    if (context.pageWidth < 1 || context.pageHeight < 1)
        return place;
    const wxRect page(0, 0, context.pageWidth, context.pageHeight);
    return page.Intersects(place) ? wxRect(page).Intersect(place) : wxRect();
}

} // namespace printing
