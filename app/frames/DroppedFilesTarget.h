#pragma once
// The main window's drop target for files: each file dropped on the window opens as a
// document, as File Open would open it (a document open already comes to the front).
// Windows inside the main window that take their own drags keep them. The drop is always
// a copy: the file is only read, and a source told "moved" might delete it. The files
// open after the drop has ended, so that the source is never held by a message.
#include <wx/dnd.h>

class wxDocManager;
class wxFrame;

class DroppedFilesTarget : public wxFileDropTarget {
public:
    DroppedFilesTarget(wxFrame* frame, wxDocManager* manager);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    wxFrame* m_frame;
    wxDocManager* m_manager;
};
