#pragma once
// The main window's bars as followers of the document in front: the window subscribes
// them to a document when it comes to the front, and they leave it when another comes
// to the front or it closes. Each notification is shown in the bars made so far.
#include "document/DocumentObserver.h"

class CAnimationToolbar;
class CMainFrame;

class FrontDocumentBars final : public DocumentObserver {
public:
    explicit FrontDocumentBars(CMainFrame& frame) : m_frame(frame) {}
    ~FrontDocumentBars();

    // The bars follow `document` (none for nullptr) instead of the one they followed.
    void Follow(CKorvaneDoc* document);
    CKorvaneDoc* GetDocument() const { return m_document; }

    void SelectionChanging() override;
    void SelectionChanged(C3DObject* selection) override;
    void CameraChanged(CCameraObject* camera, C3DObject* selection) override;
    void PreviewMotionChanged(float rotationStep, std::uint32_t dragFlags) override;
    void RotationIncrementChanged(double degrees) override;
    void SceneChanged() override;
    void UndoDone() override;
    void AnimationTimeChanged(double time) override;
    void DocumentDetached() override;
    void AnimationDetached() override;
    void DocumentClosed(CKorvaneDoc& document) override;

private:
    // The animation editor's time line when the main window has made it, else none: it
    // is made when the animation editor first shows, and takes the selection then.
    CAnimationToolbar* FindMadeAnimationToolbar();

    CMainFrame& m_frame;
    CKorvaneDoc* m_document = nullptr;
};
