/*
 * On idle, calls the animation view's warning before the base frame's idle work, skipping it when
 * no such view exists.
 */
#include "frames/CKVAnimationChildFrame.h"

#include "views/CKVAnimationView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKVAnimationChildFrame, CChildFrame);

unsigned CKVAnimationChildFrame::GetTitleStringId() const
{
    return 1740;
}

void CKVAnimationChildFrame::OnIdleUpdate()
{
    if (auto* view = dynamic_cast<CKVAnimationView*>(GetKorvaneView()))
        view->ShowOrthographicWarning();
    CChildFrame::OnIdleUpdate();
}
