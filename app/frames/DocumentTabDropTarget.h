#pragma once
// The drop target of a tab strip of the document area: a drag that hovers over a
// document's tab brings that document forward, so that the drag can go on into its
// view. Nothing is ever dropped on the strip itself.
#include <wx/dnd.h>

class wxAuiNotebook;
class wxAuiTabCtrl;

class DocumentTabDropTarget : public wxDropTarget {
public:
    DocumentTabDropTarget(wxAuiNotebook* area, wxAuiTabCtrl* tabs);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

private:
    // Brings forward the document whose tab is at the point of the strip.
    void BringForwardAt(wxCoord x, wxCoord y);

    wxAuiNotebook* m_area;
    wxAuiTabCtrl* m_tabs;
};
