#pragma once
// What the Rotation and Path pages of the animation property bar share. Each kind keeps
// one working copy of its animation and one set of attachments (the selected animation,
// the object it moves and the view's camera), shared by every instance of the page; the
// page whose controls exist hands them to its ball, which previews the working copy.
//
// `Animation` is the animation class the page edits; `Ball` its ball, which takes
// SetAnimation (none clears it) and SetCameraAndObject.
#include "properties/ObjectPropertyPage.h"

class C3DObject;
class CCameraObject;

template <class Animation, class Ball>
class AnimationObjectPage : public ObjectPropertyPage {
public:
    ~AnimationObjectPage() override
    {
        if (s_created == this)
            s_created = nullptr;
        if (ControlsExist() && m_ball)
            m_ball->Destroy();
    }

    // The selected animation: copied into the working copy, which the ball previews. 1.
    static int AttachAnimation(Animation* animation)
    {
        s_attached = animation;
        if (animation)
            Working() = *animation;
        s_isAttached = true;
        if (Ball* ball = CreatedBall())
            ball->SetAnimation(&Working());
        return 1;
    }
    // Forgets the animation; the ball stops previewing it. 1.
    static int DetachAnimation()
    {
        s_attached = nullptr;
        s_isAttached = false;
        if (Ball* ball = CreatedBall())
            ball->SetAnimation(nullptr);
        return 1;
    }
    static int AttachObject(C3DObject* object)
    {
        s_object = object;
        PassToBall();
        return 1;
    }
    static int DetachObject() { return AttachObject(nullptr); }
    static int AttachCamera(CCameraObject* camera)
    {
        s_camera = camera;
        PassToBall();
        return 1;
    }
    static int DetachCamera() { return AttachCamera(nullptr); }
    // Forgets everything attached.
    static void DetachAll()
    {
        DetachAnimation();
        DetachObject();
        DetachCamera();
    }

    Ball* GetBall() const { return m_ball; }

protected:
    explicit AnimationObjectPage(int templateId) : ObjectPropertyPage(templateId, 0) {}

    bool IsKindAttached() const override { return s_isAttached; }

    // The working copy of the page's kind.
    static Animation& Working()
    {
        static Animation working;
        return working;
    }
    // The ball of the page whose controls exist; none before one is made.
    static Ball* CreatedBall() { return s_created ? s_created->m_ball : nullptr; }
    // Makes this page's ball the one that previews the attachments.
    void AdoptBall(Ball* ball)
    {
        m_ball = ball;
        s_created = this;
        ball->SetCameraAndObject(s_camera, s_object);
        if (s_isAttached)
            ball->SetAnimation(&Working());
    }

    static inline Animation* s_attached = nullptr;
    static inline bool s_isAttached = false;

    Ball* m_ball = nullptr;

private:
    // Hands the attached camera and object to the ball of the page that is created.
    static void PassToBall()
    {
        if (Ball* ball = CreatedBall())
            ball->SetCameraAndObject(s_camera, s_object);
    }

    static inline C3DObject* s_object = nullptr;
    static inline CCameraObject* s_camera = nullptr;
    static inline AnimationObjectPage* s_created = nullptr;
};
