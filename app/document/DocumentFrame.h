#pragma once
// What a document asks of the frames its views live in: the program's own frames sit in
// the document's tab of the main window, where they come to the front and follow the
// document's title. They are made above the document and take on this face.
#include <wx/window.h>

class DocumentFrame {
public:
    DocumentFrame(const DocumentFrame&) = delete;
    DocumentFrame& operator=(const DocumentFrame&) = delete;

    // The frame's face to its document; nullptr for a window without one.
    static DocumentFrame* Of(wxWindow* frame) { return dynamic_cast<DocumentFrame*>(frame); }

    // Makes this the active frame: its document's tab and its page come to the front.
    virtual void MDIActivate() = 0;
    // With `addToTitle`, the window title (the document's title and the editor's name)
    // and the document's tab take the document's title again; without, nothing.
    virtual void OnUpdateFrameTitle(bool addToTitle) = 0;

protected:
    DocumentFrame() = default;
    ~DocumentFrame() = default;
};
