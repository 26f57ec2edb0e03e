/*
 * Carries a drag from the toolkit to the view and gives the view access to the dropped bytes.
 * While the drag moves, the view's answer is kept in m_lastEffect; the drop is accepted or refused
 * on that answer, and OnData then fetches the payload and reports the effect back. Payload bytes
 * can be read only while OnData is calling the view's OnDrop.
 */
#include "views/ViewDropTarget.h"

#include "document/CKorvaneDoc.h"
#include "ui/DrawDuringWork.h"
#include "views/CKorvaneView.h"

#include <wx/utils.h>

namespace {

wxDataFormat ObjectFormat()
{
    const wxDataFormat& format = CKorvaneDoc::GetImageClipboardFormat();
    // A format still wxDF_INVALID is replaced by one made from the name, so the composite gets a
    // usable format.
    return format.GetType() == wxDF_INVALID ? wxDataFormat("Korvane Image") : format;
}

} // namespace

CViewDropTarget::CViewDropTarget(CKorvaneView* view) : m_view(view), m_composite(new wxDataObjectComposite)
{
    const wxDataFormat formats[3] = {MaterialDragFormat(), AnimationSetDragFormat(), ObjectFormat()};
    for (int i = 0; i < 3; ++i) {
        m_objects[i] = new wxCustomDataObject(formats[i]);
        // The composite owns the added objects, so m_objects only borrows them; the first, the
        // material format, is the preferred one.
        m_composite->Add(m_objects[i], i == 0);
    }
    SetDataObject(m_composite);
}

unsigned CViewDropTarget::CurrentKeyState()
{
    unsigned state = 0;
    if (wxGetKeyState(WXK_SHIFT))
        state |= dropKeyShift;
    if (wxGetKeyState(WXK_CONTROL))
        state |= dropKeyControl;
    return state;
}

bool CViewDropTarget::Offers(const wxDataFormat& format) const
{
    // While dragging only the best format the source offers is known.
    return const_cast<CViewDropTarget*>(this)->GetMatchingPair() == format;
}

bool CViewDropTarget::Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes)
{
    // Only the format that arrived can be read: after a material drop, asking for the animation
    // set format gives false and leaves bytes untouched.
    if (!m_haveData || m_composite->GetReceivedFormat() != format)
        return false;
    for (wxCustomDataObject* object : m_objects) {
        if (object->GetFormat() != format)
            continue;
        const auto* data = static_cast<const std::uint8_t*>(object->GetData());
        bytes->assign(data, data + object->GetSize());
        return true;
    }
    return false;
}

wxDragResult CViewDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
    // Long work drawing its progress takes no drop: the drop would run inside it.
    if (IsDrawingDuringWork())
        return wxDragNone;
    m_lastEffect = m_view->OnDragEnter(*this, CurrentKeyState(), wxPoint(x, y));
    return m_lastEffect;
}

wxDragResult CViewDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    if (IsDrawingDuringWork())
        return wxDragNone;
    m_lastEffect = m_view->OnDragOver(*this, CurrentKeyState(), wxPoint(x, y));
    return m_lastEffect;
}

void CViewDropTarget::OnLeave()
{
    // The toolkit announces a leave right before every drop as well, so the last effect
    // stays for that drop; the next drag's enter sets it afresh.
    m_view->OnDragLeave();
}

bool CViewDropTarget::OnDrop(wxCoord, wxCoord)
{
    if (IsDrawingDuringWork())
        return false;
    return m_lastEffect != wxDragNone;
}

wxDragResult CViewDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult def)
{
    const wxDragResult effect = m_lastEffect != wxDragNone ? m_lastEffect : def;
    // Cleared once copied, so this drop's effect cannot carry over into a later drag.
    m_lastEffect = wxDragNone;
    // When fetching fails the view is still called, but each Read then returns false.
    m_haveData = GetData();
    const bool dropped = m_view->OnDrop(*this, effect, wxPoint(x, y));
    m_haveData = false;
    return dropped ? effect : wxDragNone;
}
