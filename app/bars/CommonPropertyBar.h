#pragma once
// The scene editor's property bar, "Property Tools". It follows the scene editor's camera
// and, with no text selected, shows the pages that edit how the view draws the scene.
// Its Apply Now ends in the document, which has the bar write and commit the pages.
#include "bars/PropertyBar.h"

#include <memory>

class CCameraObject;
class ViewSettingsPage;

class CommonPropertyBar : public PropertyBar {
    wxDECLARE_CLASS(CommonPropertyBar);

public:
    static constexpr unsigned kCaptionId = 159;
    static constexpr unsigned kViewOrSceneChanged = 901;

    CommonPropertyBar(unsigned captionId, wxWindow* parent, int firstPage);
    ~CommonPropertyBar() override;

    // Attaches the view's camera (and its scene) to the view pages and loads them; 0 for
    // no camera, which leaves the bar detached.
    int SetCamera(CCameraObject* camera);
    // Forgets the camera and clears its pages.
    void DetachCamera();
    // Forgets everything attached.
    void DetachAll();
    // Copies the attached objects into the working copies again and reloads the pages
    // (after undo and outside edits).
    void RefreshPages();
    // The apply protocol: every shown page writes its controls into its working copy,
    // the camera takes one undo snapshot, then the pages commit into the attached
    // objects.
    void ApplyChanges();
    // With a page modified, asks whether to apply the edits before the selection
    // changes. Yes sends Apply Now, which applies before this returns: 1. No clears the
    // pages' modified flags and keeps the edits in the controls: 0. Nothing modified: 0,
    // nothing asked.
    int QueryApplyChanges();

    CCameraObject* GetCamera() const { return m_camera; }
    ViewSettingsPage* GetViewPage() const { return m_viewPage.get(); }

private:
    void CreatePages();

    std::unique_ptr<ViewSettingsPage> m_viewPage;
    CCameraObject* m_camera = nullptr;
};
