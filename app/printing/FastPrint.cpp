#include "printing/FastPrint.h"

#include "picturedata/PictureImage.h"
#include "printing/PrintContext.h"

#include "imaging/PictureFile.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace printing {

bool FastPrintBitmap(PrintContext& context, const platform::Bitmap& picture, int x, int y, int width, int height)
{
    if (!context.dc || !picture.IsAllocated() || width < 1 || height < 1)
        return false;
    // Only the part of the picture on the printable area is drawn: a picture far larger
    // than the paper costs no more than one as large as the page.
    const wxRect drawn = VisiblePart(context, wxRect(x, y, width, height));
    if (drawn.IsEmpty())
        return true;
    const wxImage source = PictureToImage(picture);
    if (!source.IsOk())
        return false;
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const unsigned char* sourceData = source.GetData();
    // The source column of every device column drawn.
    std::vector<int> columns(static_cast<std::size_t>(drawn.width));
    for (int dx = 0; dx < drawn.width; ++dx)
        columns[std::size_t(dx)] = int(std::int64_t(drawn.x - x + dx) * sourceWidth / width);
    for (int top = 0; top < drawn.height; top += kBandRows) {
        const int rows = std::min(kBandRows, drawn.height - top);
        wxImage band(drawn.width, rows, false);
        unsigned char* out = band.GetData();
        for (int row = 0; row < rows; ++row) {
            const int sy = int(std::int64_t(drawn.y - y + top + row) * sourceHeight / height);
            const unsigned char* in = sourceData + std::size_t(sy) * std::size_t(sourceWidth) * 3;
            for (int dx = 0; dx < drawn.width; ++dx, out += 3)
                std::memcpy(out, in + std::size_t(columns[std::size_t(dx)]) * 3, 3);
        }
        context.dc->DrawBitmap(wxBitmap(band), drawn.x, drawn.y + top);
        if (!context.Continue())
            return false;
        if (platform::ReportStatus(int(std::int64_t(top + rows) * 100 / drawn.height)) != 1)
            return false;
    }
    return true;
}

} // namespace printing
