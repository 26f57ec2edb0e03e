#include "FontTestSupport.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>

namespace fonttest {

std::filesystem::path InstalledFontFile(const std::string& family, const std::string& style)
{
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    std::filesystem::path found;
    for (int i = 0; set && i < set->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            std::strncmp(reinterpret_cast<const char*>(file), "/usr/share/fonts/", 17) == 0)
            found = reinterpret_cast<const char*>(file);
    }
    if (set)
        FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

double FixedToDouble(const platform::FIXED& f)
{
    return f.value + f.fract / 65536.0;
}

std::vector<OutlinePoint> OutlineContour::Points() const
{
    std::vector<OutlinePoint> points{start};
    for (const OutlineRecord& record : records)
        for (const OutlinePoint& p : record.points)
            points.push_back(p);
    return points;
}

std::vector<OutlineContour> ParseOutline(const std::vector<unsigned char>& buffer)
{
    using namespace platform;
    std::vector<OutlineContour> contours;
    std::size_t at = 0;
    while (at < buffer.size()) {
        TTPOLYGONHEADER header;
        if (at + sizeof header > buffer.size()) {
            ADD_FAILURE() << "contour header past the buffer at " << at;
            break;
        }
        std::memcpy(&header, buffer.data() + at, sizeof header);
        if (header.cb < sizeof header || at + header.cb > buffer.size()) {
            ADD_FAILURE() << "contour size " << header.cb << " at " << at;
            break;
        }
        OutlineContour contour;
        contour.polygonType = header.dwType;
        contour.start = {FixedToDouble(header.pfxStart.x), FixedToDouble(header.pfxStart.y), true};
        std::size_t inside = sizeof header;
        while (inside < header.cb) {
            WORD type, count;
            std::memcpy(&type, buffer.data() + at + inside, 2);
            std::memcpy(&count, buffer.data() + at + inside + 2, 2);
            const std::size_t size = kPolyCurveHeaderSize + count * sizeof(POINTFX);
            if (inside + size > header.cb) {
                ADD_FAILURE() << "curve record runs past its contour";
                return contours;
            }
            OutlineRecord record{type, {}};
            for (WORD k = 0; k < count; ++k) {
                POINTFX p;
                std::memcpy(&p, buffer.data() + at + inside + kPolyCurveHeaderSize + k * sizeof p, sizeof p);
                const bool on = type == TT_PRIM_LINE || k + 1 == count;
                record.points.push_back({FixedToDouble(p.x), FixedToDouble(p.y), on});
            }
            contour.records.push_back(record);
            inside += size;
        }
        contours.push_back(contour);
        at += header.cb;
    }
    return contours;
}

} // namespace fonttest
