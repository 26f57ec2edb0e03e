#include "printing/FastPrint.h"

#include "picture/PictureImage.h"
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
    const wxImage source = PictureToImage(picture);
    if (!source.IsOk())
        return false;
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const unsigned char* sourceData = source.GetData();
    // The source column of every device column.
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int dx = 0; dx < width; ++dx)
        columns[std::size_t(dx)] = int(std::int64_t(dx) * sourceWidth / width);
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        wxImage band(width, rows, false);
        unsigned char* out = band.GetData();
        for (int row = 0; row < rows; ++row) {
            const int sy = int(std::int64_t(top + row) * sourceHeight / height);
            const unsigned char* in = sourceData + std::size_t(sy) * std::size_t(sourceWidth) * 3;
            for (int dx = 0; dx < width; ++dx, out += 3)
                std::memcpy(out, in + std::size_t(columns[std::size_t(dx)]) * 3, 3);
        }
        context.dc->DrawBitmap(wxBitmap(band), x, y + top);
        if (!context.Continue())
            return false;
        if (platform::ReportStatus(int(std::int64_t(top + rows) * 100 / height)) != 1)
            return false;
    }
    return true;
}

} // namespace printing
