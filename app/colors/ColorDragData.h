#pragma once
// The two drag formats of the colour library and their payloads.
//
// "Korvane Color" carries one named colour exactly as the archive stores it (the colour's
// versions, its four material colours, the shininess, the group number and the name);
// "Korvane Palette Color" carries one packed colour (0x00BBGGRR) as a 32-bit
// little-endian word. A payload comes from outside the window that reads it, so reading
// never throws: a damaged payload is refused.
#include "color/CNamedColor.h"

#include <wx/dataobj.h>

#include <cstddef>
#include <cstdint>
#include <vector>

const wxDataFormat& ColorDragFormat();
const wxDataFormat& PaletteColorDragFormat();

std::vector<unsigned char> StoreColorPayload(const CNamedColor& color);
std::vector<unsigned char> StorePaletteColorPayload(COLORREF color);

// False, leaving the result unchanged, when the bytes are not a whole payload.
bool LoadColorPayload(const void* data, std::size_t size, CNamedColor* color);
bool LoadPaletteColorPayload(const void* data, std::size_t size, COLORREF* color);

// A data object of one format holding these bytes, for a drag source.
wxCustomDataObject* MakeDragData(const wxDataFormat& format, const std::vector<unsigned char>& bytes);

class CDropTargetWnd;
class wxDropTarget;

// What a colour drop target receives: the payload of either colour format, "Korvane
// Color" preferred.
class ColorDropData : public wxDataObjectComposite {
public:
    ColorDropData();
    // Registers a drop target on the window that forwards to its drag operations and
    // receives into a new ColorDropData, which the target owns and which is returned.
    static ColorDropData* Install(CDropTargetWnd* window);

    // The format the drag now over the target offers (its best match with ours);
    // invalid for a drag of other formats.
    static wxDataFormat Offered(wxDropTarget& target);
    // After the target's GetData: the bytes received in this format; false when the
    // drop brought another format or none.
    bool Received(const wxDataFormat& format, std::vector<unsigned char>* bytes) const;

private:
    wxCustomDataObject* m_color;
    wxCustomDataObject* m_paletteColor;
};
