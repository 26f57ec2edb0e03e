/*
 * Shows one material's preview scaled to the swatch, and acts as both source and target of
 * material drags. SetMaterial is the way in for the grid, a drop and a finished edit; it has
 * FitPreview choose between the picture already held, one made ahead and a fresh scaling. Mouse
 * events arm or disarm m_gesture, which decides when RunDrag starts, while m_flags keeps a swatch
 * from accepting its own drag. Drops and edits are reported to the owner through Notify.
 */
#include "library/CMaterialSwatchWnd.h"

#include "controls/ControlNotify.h"
#include "library/MaterialEditing.h"
#include "dialogs/AppMessageBox.h"
#include "image/CImage.h"
#include "library/MaterialDragData.h"
#include "material/CMaterialCategoryList.h"
#include "program/ProgramGlobals.h"
#include "library/LibraryDragFormats.h"

#include <wx/dcclient.h>
#include <wx/dnd.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <memory>

namespace {

constexpr unsigned kCannotEditMaterial = 3028;

} // namespace

CMaterialSwatchWnd::CMaterialSwatchWnd() = default;

CMaterialSwatchWnd::~CMaterialSwatchWnd()
{
    // The gesture was armed with this window, so it must end before the window is gone.
    m_gesture.Disarm();
}

bool CMaterialSwatchWnd::Create(const std::string& name, long style, const wxRect& rect, wxWindow* parent, int id)
{
    if (!CDropTargetWnd::Create(parent, id, rect.GetPosition(), rect.GetSize(), style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetName(wxString::FromUTF8(name));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    m_dropData = new wxCustomDataObject(MaterialDragFormat());
    // The drop target owns the data object from here on; m_dropData is only kept to read the bytes
    // in OnDrop and must not be deleted.
    GetDropTarget()->SetDataObject(m_dropData);
    Bind(wxEVT_PAINT, &CMaterialSwatchWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CMaterialSwatchWnd::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CMaterialSwatchWnd::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CMaterialSwatchWnd::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CMaterialSwatchWnd::OnMotion, this);
    Bind(wxEVT_LEFT_DCLICK, &CMaterialSwatchWnd::OnDoubleClick, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMaterialSwatchWnd::OnCaptureLost, this);
    return true;
}

int CMaterialSwatchWnd::SetMaterial(CMaterial* material)
{
    m_material = material;
    FitPreview();
    // The tip names the material, in at most 80 characters.
    if (material)
        SetToolTip(wxString::FromUTF8(material->GetName().substr(0, 80)));
    else
        UnsetToolTip();
    Refresh();
    // Painting now, without waiting for the event loop, lets a category appear swatch by swatch
    // while the grid is still filling.
    Update();
    return 1;
}

void CMaterialSwatchWnd::FitPreview()
{
    const wxSize client = GetClientSize();
    CImage* preview = m_material ? m_material->GetPreviewImage() : nullptr;
    const platform::Bitmap* source = preview && preview->IsValid() ? &preview->GetBitmap().GetBitmap() : nullptr;
    std::optional<SwatchPictureAhead> offered = std::move(m_offered);
    // Moving from an optional leaves it engaged, so it is reset as well. An offer thus serves a
    // single fit, even one that returns early below.
    m_offered.reset();
    // Filling the gallery again (a category shown anew, the bar shown) sets most swatches
    // to what they show already: the same picture at the same size is not scaled again.
    if (source && m_picture.IsOk() && client == m_fittedSize && SamePicture(*source, m_fittedFrom))
        return;
    // The size is recorded even when no picture results, so OnSize does not try again at the same
    // size. The cleared source makes a later SetMaterial try again.
    m_fittedSize = client;
    m_fittedFrom = platform::Bitmap();
    m_picture = wxBitmap();
    m_offset = wxPoint();
    if (!source)
        return;
    // A picture made ahead counts only if the client size, the file and the preview it was made
    // from all still match; otherwise the preview is scaled here.
    const bool takeOffered = offered && offered->client == client && m_material->GetFilename() == offered->file &&
                             SamePicture(*source, offered->preview);
    const SwatchPicture fitted = takeOffered ? std::move(offered->fitted) : FitSwatchPicture(*preview, client);
    if (!fitted.picture.IsOk())
        return;
    m_picture = wxBitmap(fitted.picture);
    m_offset = fitted.offset;
    // The source is remembered only after a successful fit, as the shortcut above relies on it
    // describing m_picture.
    m_fittedFrom = *source;
}

void CMaterialSwatchWnd::OfferPicture(SwatchPictureAhead picture)
{
    m_offered = std::move(picture);
}

void CMaterialSwatchWnd::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_picture.IsOk())
        dc.DrawBitmap(m_picture, m_offset);
}

void CMaterialSwatchWnd::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The toolkit sends a size event at each layout of the gallery, mostly at the size
    // the swatch has already; the picture is scaled again only for a new size.
    if (GetClientSize() != m_fittedSize)
        FitPreview();
}

void CMaterialSwatchWnd::Notify(int code)
{
    SendControlNotify(this, m_owner, code);
}

// The payload carries the material's name and the drop mode at the start of the drag, not a
// pointer. Without a named material it is empty, and RunDrag then starts nothing.
std::vector<unsigned char> CMaterialSwatchWnd::DragPayload() const
{
    if (!m_material || m_material->GetName().empty())
        return {};
    return StoreMaterialPayload(m_material->GetName(), g_materialDropMode);
}

void CMaterialSwatchWnd::RunDrag()
{
    const std::vector<unsigned char> payload = DragPayload();
    if (payload.empty())
        return;
    wxCustomDataObject data(MaterialDragFormat());
    data.SetData(payload.size(), payload.data());
    wxDropSource source(data, this);
    // DoDragDrop returns only when the drag is over, and this window can get drag events
    // meanwhile. The flag makes it refuse its own material until then.
    m_flags |= dragging;
    source.DoDragDrop(wxDrag_AllowMove);
    m_flags &= ~unsigned(dragging);
}

void CMaterialSwatchWnd::OnLeftDown(wxMouseEvent& event)
{
    // The drag waits for the pointer to move, so that a double-click stays one.
    if (m_material && !m_material->GetName().empty())
        m_gesture.Arm(this, event.GetPosition());
    event.Skip();
}

void CMaterialSwatchWnd::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (event.LeftIsDown() && m_gesture.MovedTo(event.GetPosition()))
        RunDrag();
}

void CMaterialSwatchWnd::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    m_gesture.Disarm();
}

void CMaterialSwatchWnd::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // wxWidgets expects a window that captures the mouse to handle losing it; the press no longer
    // counts as the start of a drag.
    m_gesture.Disarm();
}

void CMaterialSwatchWnd::OnDoubleClick(wxMouseEvent& event)
{
    // The gesture ends before the editor opens, so that the second press cannot turn into a drag
    // afterwards.
    m_gesture.Disarm();
    EditMaterial();
    event.Skip();
}

void CMaterialSwatchWnd::EditMaterial()
{
    if (!m_material) {
        wxBell();
        return;
    }
    if (!m_material->IsEditable()) {
        AppMessageBoxId(kCannotEditMaterial, wxOK | wxICON_ERROR, this);
        return;
    }
    CMaterialList* category = g_materialCategories ? g_materialCategories->FindMaterialCategory(m_material) : nullptr;
    // A material found in no category of the library is left alone, since the editor needs its
    // list.
    if (!category)
        return;
    if (!EditLibraryMaterial(category, m_material, 0, this))
        return;
    // The pointer is the same, but the name and preview may have changed, so the tip and picture
    // are set again before the owner hears of the edit.
    SetMaterial(m_material);
    Notify(kNotifyMaterialEdited);
}

wxDragResult CMaterialSwatchWnd::DropEffectFor(const wxDataFormat& offered) const
{
    // With acceptsDrops alone set, a material gets the copy effect; with dragging set as well, or
    // acceptsDrops clear, it is refused.
    if (offered == MaterialDragFormat() && ((m_flags & dragging) || !(m_flags & acceptsDrops)))
        return wxDragNone;
    return wxDragCopy;
}

wxDragResult CMaterialSwatchWnd::OnDragEnter(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(data.GetMatchingPair());
}

wxDragResult CMaterialSwatchWnd::OnDragOver(wxDropTarget& data, unsigned, const wxPoint&)
{
    return DropEffectFor(data.GetMatchingPair());
}

bool CMaterialSwatchWnd::OnDrop(wxDropTarget& data, wxDragResult, const wxPoint&)
{
    // GetData is what fills m_dropData, so it must succeed before the bytes are read below.
    if (data.GetMatchingPair() != MaterialDragFormat() || !data.GetData())
        return false;
    const auto* bytes = static_cast<const unsigned char*>(m_dropData->GetData());
    return DropPayload(std::vector<unsigned char>(bytes, bytes + m_dropData->GetSize()));
}

bool CMaterialSwatchWnd::DropPayload(const std::vector<unsigned char>& bytes)
{
    // The flags are tested again because this step does not depend on the effect given while the
    // drag was over the swatch.
    if ((m_flags & dragging) || !(m_flags & acceptsDrops))
        return false;
    std::string name;
    std::int32_t mode = 0;
    // Bytes that do not read as a material payload refuse the drop. Of what is read, only the name
    // decides the result here.
    if (!LoadMaterialPayload(bytes.data(), bytes.size(), &name, &mode))
        return false;
    // A name the library no longer has still ends the drop, changing nothing.
    CMaterial* material = !name.empty() && g_materialCategories ? g_materialCategories->FindMaterial(name) : nullptr;
    if (material) {
        SetMaterial(material);
        Notify(kNotifyMaterialDropped);
    }
    return true;
}
