#pragma once
// A drop source whose move counts only when the target kept what it was given. The
// toolkit reports a move as soon as a target asks for the data over which the drag
// offered a move, even when that target then refuses the data; a source that deletes
// what it "moved" would lose it. The target's own answer comes with the end of the drag,
// and a move it did not confirm is reported as no drop.
#include <wx/dnd.h>

class ConfirmedDropSource : public wxDropSource {
public:
    ConfirmedDropSource(wxDataObject& data, wxWindow* window);

    wxDragResult DoDragDrop(int flags = wxDrag_CopyOnly) override;

private:
    static void OnDragEnd(void* widget, void* context, void* source);

    bool m_confirmed = false;
};
