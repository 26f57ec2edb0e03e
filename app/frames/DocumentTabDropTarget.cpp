/*
 * Selects the notebook page whose tab lies under a drag. Entering and moving over the strip run
 * the same hit test, and both answer wxDragNone, so the drag source is told that nothing lands
 * here while the page still changes. While long work draws its progress, hovering leaves the pages
 * as they are.
 */
#include "frames/DocumentTabDropTarget.h"

#include "document/CKorvaneDoc.h"
#include "ui/DrawDuringWork.h"
#include "views/ViewDropTarget.h"

#include <wx/aui/auibook.h>
#include <wx/dataobj.h>

DocumentTabDropTarget::DocumentTabDropTarget(wxAuiNotebook* area, wxAuiTabCtrl* tabs) : m_area(area), m_tabs(tabs)
{
    // The formats the views take: only their drags hover with a purpose.
    const wxDataFormat& objects = CKorvaneDoc::GetImageClipboardFormat();
    // SetDataObject below takes ownership of the composite, which owns the formats added to it.
    auto* formats = new wxDataObjectComposite;
    formats->Add(new wxCustomDataObject(objects.GetType() == wxDF_INVALID ? wxDataFormat("Korvane Image") : objects),
                 true);
    formats->Add(new wxCustomDataObject(MaterialDragFormat()));
    formats->Add(new wxCustomDataObject(AnimationSetDragFormat()));
    SetDataObject(formats);
}

void DocumentTabDropTarget::BringForwardAt(wxCoord x, wxCoord y)
{
    wxWindow* page = nullptr;
    if (!m_tabs->TabHitTest(x, y, &page) || !page)
        return;
    const int index = m_area->GetPageIndex(page);
    // Moves repeat over the same tab, so a page already in front is not selected again.
    // wxNOT_FOUND is negative and would become a huge index once cast.
    if (index != wxNOT_FOUND && index != m_area->GetSelection())
        m_area->SetSelection(size_t(index));
}

wxDragResult DocumentTabDropTarget::OnEnter(wxCoord x, wxCoord y, wxDragResult)
{
    // Long work drawing its progress takes no drop: the drop would run inside it.
    if (IsDrawingDuringWork())
        return wxDragNone;
    BringForwardAt(x, y);
    return wxDragNone;
}

wxDragResult DocumentTabDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult)
{
    if (IsDrawingDuringWork())
        return wxDragNone;
    BringForwardAt(x, y);
    return wxDragNone;
}

bool DocumentTabDropTarget::OnDrop(wxCoord, wxCoord)
{
    if (IsDrawingDuringWork())
        return false;
    return false;
}

wxDragResult DocumentTabDropTarget::OnData(wxCoord, wxCoord, wxDragResult)
{
    return wxDragNone;
}
