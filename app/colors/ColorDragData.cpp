/*
 * Packs colours into bytes for drag and drop and unpacks them, both through an archive over a
 * memory file. A drag source stores a payload and wraps it with MakeDragData. A drop window
 * installs a ColorDropData, which takes in whichever of the two formats the drag brings; Received
 * then copies the bytes out, and the matching load function parses them.
 */
#include "colors/ColorDragData.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "controls/CDropTargetWnd.h"
#include "controls/CForwardingDropTarget.h"

#include <wx/dnd.h>

#include <functional>

namespace {

std::vector<unsigned char> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        write(archive);
        // The archive must be closed before Detach takes the bytes, so that everything written has
        // reached the file.
        archive.Close();
    }
    return file.Detach();
}

bool Load(const void* data, std::size_t size, const std::function<void(CArchive&)>& read)
{
    // Null with size 0 passes as an empty file and is left to the reader.
    if (!data && size > 0)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    CMemFile file(std::vector<unsigned char>(bytes, bytes + size));
    try {
        CArchive archive(&file, CArchive::load);
        read(archive);
    } catch (const CException&) {
        return false;
    }
    return true;
}

} // namespace

const wxDataFormat& ColorDragFormat()
{
    static const wxDataFormat format("Korvane Color");
    return format;
}

const wxDataFormat& PaletteColorDragFormat()
{
    static const wxDataFormat format("Korvane Palette Color");
    return format;
}

std::vector<unsigned char> StoreColorPayload(const CNamedColor& color)
{
    // Serialize both stores and loads, so it is called on a copy of the const colour.
    CNamedColor copy(color);
    return Store([&](CArchive& archive) { copy.Serialize(archive); });
}

std::vector<unsigned char> StorePaletteColorPayload(COLORREF color)
{
    return Store([&](CArchive& archive) { archive << static_cast<std::uint32_t>(color); });
}

bool LoadColorPayload(const void* data, std::size_t size, CNamedColor* color)
{
    // A broken payload may fail with some fields already read, so a local takes them first.
    CNamedColor read;
    if (!Load(data, size, [&](CArchive& archive) { read.Serialize(archive); }))
        return false;
    *color = read;
    return true;
}

bool LoadPaletteColorPayload(const void* data, std::size_t size, COLORREF* color)
{
    std::uint32_t read = 0;
    if (!Load(data, size, [&](CArchive& archive) { archive >> read; }))
        return false;
    *color = read;
    return true;
}

wxCustomDataObject* MakeDragData(const wxDataFormat& format, const std::vector<unsigned char>& bytes)
{
    // The caller owns the object, which holds its own copy of the bytes.
    auto* data = new wxCustomDataObject(format);
    data->SetData(bytes.size(), bytes.data());
    return data;
}

ColorDropData::ColorDropData()
    : m_color(new wxCustomDataObject(ColorDragFormat())), m_paletteColor(new wxCustomDataObject(PaletteColorDragFormat()))
{
    // The composite owns and deletes both objects.
    Add(m_color, true);
    Add(m_paletteColor);
}

ColorDropData* ColorDropData::Install(CDropTargetWnd* window)
{
    auto* data = new ColorDropData;
    window->SetDropTarget(new CForwardingDropTarget(window, data));
    return data;
}

wxDataFormat ColorDropData::Offered(wxDropTarget& target)
{
    return target.GetMatchingPair();
}

bool ColorDropData::Received(const wxDataFormat& format, std::vector<unsigned char>* bytes) const
{
    // Checked first because the object of the other format may be empty or hold an earlier drop.
    if (GetReceivedFormat() != format)
        return false;
    const wxCustomDataObject* object = format == ColorDragFormat() ? m_color : m_paletteColor;
    const auto* data = static_cast<const unsigned char*>(object->GetData());
    bytes->assign(data, data + object->GetSize());
    return true;
}
