#pragma once
// The document template of the program: every document it opens or creates is shown in
// three frames at once, one per editor mode (scene editor, animation editor, picture
// editor), as pages of one tab of the main window's document area. The template makes
// the scene editor's frame itself and keeps two inner templates for the other two frames
// (never registered with the program: they only make frames and views). The program
// registers two such templates, one for documents and one for document templates.
#include <wx/docview.h>

#include <memory>
#include <string>

class CChildFrame;
class CKorvaneDoc;
class wxSimplebook;

class CKVDocTemplate : public wxDocTemplate {
    wxDECLARE_CLASS(CKVDocTemplate);

public:
    // The resource ids of the two inner templates.
    enum : unsigned { kAnimationResource = 222, kPreviewResource = 223 };
    // The message for a document that cannot be created.
    static constexpr unsigned kCannotCreateMessage = 61700;

    // A template of the program on a resource: its document string (string `resourceId`
    // of the string table: title, document name, new-file name, filter name, extension,
    // type id, type name, separated by new lines) names its files. Its document, frame and
    // view are the program's document, the scene editor's frame and view.
    CKVDocTemplate(wxDocManager* manager, unsigned resourceId);
    ~CKVDocTemplate() override;
    CKVDocTemplate(const CKVDocTemplate&) = delete;
    CKVDocTemplate& operator=(const CKVDocTemplate&) = delete;

    // Creates a document in its three frames and opens the file at `path` in it, or, with
    // no path, makes a new document. The scene editor's frame is the active one, the
    // other two wait for their mode. A failure shows its message and leaves no frame and
    // no document: nullptr.
    wxDocument* OpenDocumentFile(const wxString& path, bool makeVisible = true);

    unsigned GetResourceId() const { return m_resourceId; }
    const std::string& GetDocString() const { return m_docString; }
    CKVDocTemplate* GetAnimationTemplate() const { return m_animationTemplate.get(); }
    CKVDocTemplate* GetPreviewTemplate() const { return m_previewTemplate.get(); }

    // Makes one frame of this template, with its view, for the document in `parent`;
    // nullptr when the frame or its view cannot be made.
    CChildFrame* CreateNewFrame(CKorvaneDoc* doc, wxSimplebook* parent);
    // The view's first update and the frame's title; a frame to be made visible comes to
    // the front.
    void InitialUpdateFrame(CChildFrame* frame, CKorvaneDoc* doc, bool makeVisible);
    // The number of new documents made so far (the next one is called "Korvane" and the
    // number after it).
    int GetUntitledCount() const { return m_untitledCount; }

private:
    // An inner template: frames and views only.
    CKVDocTemplate(wxDocManager* manager, unsigned resourceId, wxClassInfo* frameClass, wxClassInfo* viewClass);
    // Closes and deletes a document that did not open, with every frame made for it.
    static void Discard(CKorvaneDoc* doc);

    unsigned m_resourceId;
    std::string m_docString;
    wxClassInfo* m_frameClass;
    std::unique_ptr<CKVDocTemplate> m_animationTemplate;
    std::unique_ptr<CKVDocTemplate> m_previewTemplate;
    int m_untitledCount = 0;
};
