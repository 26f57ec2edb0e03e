#include "frames/DroppedFilesTarget.h"

#include "ui/DrawDuringWork.h"

#include <wx/docview.h>
#include <wx/frame.h>

DroppedFilesTarget::DroppedFilesTarget(wxFrame* frame, wxDocManager* manager) : m_frame(frame), m_manager(manager)
{
}

wxDragResult DroppedFilesTarget::OnEnter(wxCoord, wxCoord, wxDragResult)
{
    // Long work drawing its progress takes no drop: the drop would run inside it.
    if (IsDrawingDuringWork())
        return wxDragNone;
    return wxDragCopy;
}

wxDragResult DroppedFilesTarget::OnDragOver(wxCoord, wxCoord, wxDragResult)
{
    if (IsDrawingDuringWork())
        return wxDragNone;
    return wxDragCopy;
}

wxDragResult DroppedFilesTarget::OnData(wxCoord x, wxCoord y, wxDragResult)
{
    if (IsDrawingDuringWork())
        return wxDragNone;
    return wxFileDropTarget::OnData(x, y, wxDragCopy);
}

bool DroppedFilesTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files)
{
    if (!m_manager)
        return false;
    // The files open once the drop is over: the program the files came from waits for
    // the drop's end, and must not wait on a message about a file that cannot be opened.
    // A file that cannot be opened says why through the document's own message and
    // leaves the others to open.
    wxFrame* frame = m_frame;
    wxDocManager* manager = m_manager;
    m_frame->CallAfter([frame, manager, files] {
        frame->Raise();
        for (const wxString& file : files)
            manager->CreateDocument(file, wxDOC_SILENT);
    });
    return true;
}
