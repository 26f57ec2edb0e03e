#include "frames/CKVPreviewChildFrame.h"

#include "views/CKVPreviewView.h"

wxIMPLEMENT_DYNAMIC_CLASS(CKVPreviewChildFrame, CChildFrame);

unsigned CKVPreviewChildFrame::GetTitleStringId() const
{
    return 1742;
}

void CKVPreviewChildFrame::OnIdleUpdate()
{
    if (auto* view = dynamic_cast<CKVPreviewView*>(GetKorvaneView()))
        view->UpdatePreviewOnIdle();
    CChildFrame::OnIdleUpdate();
}
