#pragma once
// The scene editor's property bar, "Property Tools". It follows the scene editor's camera
// and the selected object: while a text is selected it shows the pages Text, Styles and
// Sizing, which edit that text; otherwise the View page, which edits how the view draws
// the scene. Its Apply Now is a command the bar makes and the document runs: it writes and
// commits the pages, and the document then rebuilds the selected object.
#include "properties/PropertyBar.h"

#include <memory>

class BackgroundSettingsPage;
class C3DObject;
class CCameraObject;
class CFontDataList;
class CTextObject;
class DocumentApply;
class MaterialPropertyPage;
class SizingSettingsPage;
class StylesPropertyPage;
class TextPropertyPage;
class ViewSettingsPage;

class CommonPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CommonPropertyBar);

public:
    static constexpr unsigned kCaptionId = 159;
    static constexpr unsigned kTextChanged = 900;
    static constexpr unsigned kViewOrSceneChanged = 901;

    CommonPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CommonPropertyBar() override;

    // Attaches the view's camera (and its scene) to the view pages and loads them; 0 for
    // no camera, which leaves the bar detached.
    int SetCamera(CCameraObject* camera);
    // Forgets the camera and clears its pages.
    void DetachCamera();
    // A selected string or character node is attached to the text pages (1); anything
    // else, or none, detaches the text pages (0).
    int SetSelection(C3DObject* object);
    // Attaches a text: the first text brings the text pages in place of the view pages
    // with Text current; a text not yet defined marks the Text page modified. Then the
    // text pages load.
    void AttachText(CTextObject* text);
    // Forgets the text and brings the view pages back.
    void DetachText();
    void DetachSelection() { DetachText(); }
    // Forgets everything attached.
    void DetachAll();
    // The program's faces (not owned), for the Text page's font box.
    void SetFontList(CFontDataList* list);
    // Whether the document is a template: the Styles page shows its template options.
    void SetTemplateMode(bool on);
    // Copies the attached objects into the working copies again and reloads the pages
    // (after undo and outside edits).
    void RefreshPages();
    // The Background page shows the scene's backdrop and colour again (after the Setup
    // sheets and after drops onto the scene editor's view).
    void RefreshBackgroundAndMaterial();
    // Apply Now as one command for the document to run (SceneApply): the pages write
    // and commit, the document builds the text, and a stopped build takes it back.
    std::unique_ptr<DocumentApply> MakeApply();
    // What the command's Apply does, without the build or its end: every shown page
    // writes its controls into its working copy; then, with a text, one undo snapshot of
    // the text and the text pages' commits (the text becomes defined), else one snapshot
    // of the camera and the view page's commit.
    void ApplyChanges();
    // With a page modified (and a text's string not blank), asks whether to apply the
    // edits before the selection changes. Yes sends Apply Now, which applies before this
    // returns: 1. No clears the pages' modified flags and keeps the edits in the
    // controls: 0. Nothing to apply: 0, nothing asked.
    int QueryApplyChanges();
    // Apply is enabled while a shown page is modified, but never for a blank string.
    void PageChanged() override;

    CCameraObject* GetCamera() const { return m_camera; }
    CTextObject* GetText() const { return m_text; }
    CFontDataList* GetFontList() const { return m_fontList; }
    ViewSettingsPage* GetViewPage() const { return m_viewPage.get(); }
    BackgroundSettingsPage* GetBackgroundPage() const { return m_backgroundPage.get(); }
    TextPropertyPage* GetTextPage() const { return m_textPage.get(); }
    StylesPropertyPage* GetStylesPage() const { return m_stylesPage.get(); }
    SizingSettingsPage* GetSizingPage() const { return m_sizingPage.get(); }
    MaterialPropertyPage* GetMaterialPage() const { return m_materialPage.get(); }

protected:
    void OnUpdateApply(wxUpdateUIEvent& event) override;

private:
    void CreatePages();
    // Whether Apply may run: no text, or a text whose working string is not blank.
    bool IsApplicable() const;

    std::unique_ptr<ViewSettingsPage> m_viewPage;
    std::unique_ptr<BackgroundSettingsPage> m_backgroundPage;
    std::unique_ptr<TextPropertyPage> m_textPage;
    std::unique_ptr<StylesPropertyPage> m_stylesPage;
    std::unique_ptr<SizingSettingsPage> m_sizingPage;
    std::unique_ptr<MaterialPropertyPage> m_materialPage;
    CCameraObject* m_camera = nullptr;
    CTextObject* m_text = nullptr;
    CFontDataList* m_fontList = nullptr;
};
