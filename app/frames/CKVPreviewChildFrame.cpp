/*
 * While idle, brings the picture view up to date, then copies its pane texts to the main window's
 * picture status bar.
 */
#include "frames/CKVPreviewChildFrame.h"

#include "views/CKVPreviewView.h"
#include "bars/CPreviewStatusBar.h"
#include "frames/CMainFrame.h"

#include <string>

wxIMPLEMENT_DYNAMIC_CLASS(CKVPreviewChildFrame, CChildFrame);

unsigned CKVPreviewChildFrame::GetTitleStringId() const
{
    return 1742;
}

void CKVPreviewChildFrame::OnIdleUpdate()
{
    auto* view = dynamic_cast<CKVPreviewView*>(GetKorvaneView());
    if (view)
        view->UpdatePreviewOnIdle();
    CChildFrame::OnIdleUpdate();
    // The picture editor's status panes show what the active view reports.
    CMainFrame* main = GetMainFrame();
    CPreviewStatusBar* bar = main ? main->GetPreviewStatusBar() : nullptr;
    // The frames of all documents share this one bar, so an inactive frame must not write to it.
    if (!view || !bar || !IsActive())
        return;
    // Pane 0 is left out: the main frame puts its messages and menu prompts there.
    for (int index = 1; index < bar->GetFieldsCount(); ++index) {
        std::string text;
        // A pane the view reports no text for keeps its old text.
        if (view->GetPaneText(int(bar->GetItemID(index)), &text) && bar->GetStatusText(index).utf8_string() != text)
            bar->SetStatusText(wxString::FromUTF8(text), index);
    }
}
