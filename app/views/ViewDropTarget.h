#pragma once
// Drag and drop onto the views: the formats they take (the library items' formats and
// the document's own object format "Korvane Image"), what a drag offers, and the drop
// target that hands a drag over to its view.
#include "library/LibraryDragFormats.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include <cstdint>
#include <vector>

class CKorvaneView;

// The key state of a drag: the modifier keys held.
enum DropKeyState : unsigned { dropKeyShift = 0x4, dropKeyControl = 0x8 };

// What a drag offers the view: the formats, and the bytes of one of them once dropped.
class ViewDropData {
public:
    virtual ~ViewDropData() = default;
    virtual bool Offers(const wxDataFormat& format) const = 0;
    // The payload in that format; false when it cannot be had (no data yet, or none).
    virtual bool Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes) = 0;
};

// The view's drop target: takes the three formats and forwards every drag event to the
// view with the modifier keys and the point in the window. A drop where the view offered
// no effect is refused before any data is asked for: the toolkit tells the source the
// drop's action as soon as the data is asked for, and a source told "moved" lets go of
// what it dragged.
class CViewDropTarget : public wxDropTarget, private ViewDropData {
public:
    explicit CViewDropTarget(CKorvaneView* view);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    bool OnDrop(wxCoord x, wxCoord y) override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

    static unsigned CurrentKeyState();

private:
    bool Offers(const wxDataFormat& format) const override;
    bool Read(const wxDataFormat& format, std::vector<std::uint8_t>* bytes) override;

    CKorvaneView* m_view;
    wxDataObjectComposite* m_composite;
    wxCustomDataObject* m_objects[3] = {};
    bool m_haveData = false;
    // The effect the view gave at the drag's last position.
    wxDragResult m_lastEffect = wxDragNone;
};
