#include "frames/DroppedFilesTarget.h"

#include <wx/docview.h>
#include <wx/frame.h>

DroppedFilesTarget::DroppedFilesTarget(wxFrame* frame, wxDocManager* manager) : m_frame(frame), m_manager(manager)
{
}

wxDragResult DroppedFilesTarget::OnEnter(wxCoord, wxCoord, wxDragResult)
{
    return wxDragCopy;
}

wxDragResult DroppedFilesTarget::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
    return wxDragCopy;
}

wxDragResult DroppedFilesTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    return wxFileDropTarget::OnData(x, y, wxDragCopy);
}

bool DroppedFilesTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    if (!m_manager)
        return false;
    m_frame->Raise();
    // A file that cannot be opened says why through the document's own message and
    // leaves the others to open.
    for (const wxString& file : files)
        m_manager->CreateDocument(file, wxDOC_SILENT);
    return true;
}
