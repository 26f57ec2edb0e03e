#pragma once
// What happens to a document, as it tells those who follow it. The document keeps a list
// of its followers and tells each, in the order they subscribed, as it happens; a
// follower leaves the list when it unsubscribes, and every follower leaves it when the
// document closes. The document names none of them: the main window subscribes its bars
// to the document in front and takes them off again when another document comes to the
// front.
#include <cstdint>

class C3DObject;
class CCameraObject;
class CKorvaneDoc;

class DocumentObserver {
public:
    DocumentObserver(const DocumentObserver&) = delete;
    DocumentObserver& operator=(const DocumentObserver&) = delete;

    // The selection is about to change: edits not yet applied to it are applied (Apply
    // Now runs before this returns) or dropped now.
    virtual void SelectionChanging() = 0;
    // The selection changed; nullptr for none.
    virtual void SelectionChanged(C3DObject* selection) = 0;
    // The document is seen through `camera`, with `selection` selected.
    virtual void CameraChanged(CCameraObject* camera, C3DObject* selection) = 0;
    // What turns the scene turns by `rotationStep` degrees a step and draws with
    // `dragFlags` while dragged.
    virtual void PreviewMotionChanged(float rotationStep, std::uint32_t dragFlags) = 0;
    // The rotation increment of the trackballs is now `degrees`.
    virtual void RotationIncrementChanged(double degrees) = 0;
    // The scene changed: whatever shows it draws it again.
    virtual void SceneChanged() = 0;
    // An undo took the scene, the lights or the camera back.
    virtual void UndoDone() = 0;
    // The animation time is now `time`.
    virtual void AnimationTimeChanged(double time) = 0;
    // The document lets go of everything shown of it: its camera, selection, picture
    // settings and frames.
    virtual void DocumentDetached() = 0;
    // The document lets go of its animations, their parameters and its camera as the
    // animation editor shows them; edits not applied to them are dropped.
    virtual void AnimationDetached() = 0;
    // The document closed, or goes without closing: the follower is off its list.
    virtual void DocumentClosed(CKorvaneDoc& document) = 0;

protected:
    DocumentObserver() = default;
    ~DocumentObserver() = default;
};
