/*
 * Gives document code one way to reach the main window: the gallery, the mark for a closing
 * document, the animation time line and the status bar's progress. Requests that name an object go
 * through TimeLineShowing, so they act only while the time line shows that object. The progress
 * calls pass straight on to the frame. Where a bar is absent, the request does nothing or answers
 * null or false.
 */
#include "frames/MainFrameDocumentBars.h"

#include "bars/CKVStatusBar.h"
#include "frames/CMainFrame.h"
#include "library/CMaterialPaletteBar.h"
#include "timeline/CAnimationToolbar.h"

#include "ui/CProgressTextWindow.h"

// ---- The main window around a document's close ----

void MainFrameDocumentBars::RefreshMaterialCategories()
{
    if (CMaterialPaletteBar* gallery = m_frame.GetMaterialGallery())
        gallery->RefreshCategories();
}

void MainFrameDocumentBars::BeginDocumentClose(CKorvaneDoc* document)
{
    m_frame.SetBusyDocument(document);
}

void MainFrameDocumentBars::EndDocumentClose(CKorvaneDoc* document)
{
    // Clears the mark only if it is still this document's. If A begins to close and then B does,
    // the end of A leaves B marked.
    if (m_frame.GetBusyDocument() == document)
        m_frame.SetBusyDocument(nullptr);
}

// ---- The time line ----

CAnimationTimeLine* MainFrameDocumentBars::TimeLineShowing(const C3DObject* object)
{
    CAnimationToolbar* bar = m_frame.GetAnimationTimeLineBar();
    // Compares by address. A null object therefore matches a time line that shows no object.
    return bar && bar->GetObject() == object ? &bar->GetTimeLine() : nullptr;
}

CAnimation* MainFrameDocumentBars::GetTimeLineSelectedAnimation(const C3DObject* object)
{
    CAnimationTimeLine* line = TimeLineShowing(object);
    return line ? line->GetSelectedAnimation() : nullptr;
}

bool MainFrameDocumentBars::AddTimeLineAnimation(const C3DObject* object, CAnimation* animation)
{
    CAnimationTimeLine* line = TimeLineShowing(object);
    // False means either that the time line shows another object or that it refused the animation.
    return line && line->AddAnimation(animation);
}

bool MainFrameDocumentBars::DeleteTimeLineAnimation(const C3DObject* object, CAnimation* animation)
{
    CAnimationTimeLine* line = TimeLineShowing(object);
    if (!line)
        return false;
    // A null animation stands for all of the object's rows and succeeds even if there were none to
    // delete.
    if (!animation) {
        line->DeleteAllAnimations();
        return true;
    }
    // The deletion works through the time line's selection, so an animation that is not the
    // selected one is left alone and the caller gets false.
    if (line->GetSelectedAnimation() != animation)
        return false;
    line->DeleteSelectedAnimation();
    return true;
}

void MainFrameDocumentBars::DeselectTimeLineRow()
{
    // Unlike the requests above, this one checks no object: it clears the selected row whichever
    // object the time line shows.
    if (CAnimationToolbar* bar = m_frame.GetAnimationTimeLineBar())
        bar->GetTimeLine().SelectRow(-1);
}

void MainFrameDocumentBars::RefreshTimeLineRows()
{
    if (CAnimationToolbar* bar = m_frame.GetAnimationTimeLineBar())
        bar->RefreshRows();
}

// ---- The status bar's progress ----

void MainFrameDocumentBars::BeginProgress(bool showCancel, int* cancelFlag)
{
    m_frame.BeginProgress(showCancel, cancelFlag);
}

void MainFrameDocumentBars::ShowProgressControl()
{
    m_frame.ShowProgressControl();
}

void MainFrameDocumentBars::HideProgressControl()
{
    m_frame.HideProgressControl();
}

void MainFrameDocumentBars::SetProgressText(const std::string& text)
{
    m_frame.SetProgressText(text);
}

void MainFrameDocumentBars::SetProgressSecondaryText(const std::string& text)
{
    m_frame.SetProgressSecondaryText(text);
}

void MainFrameDocumentBars::SetProgressRange(int low, int high)
{
    m_frame.SetProgressRange(low, high);
}

void MainFrameDocumentBars::SetProgressPosition(int position)
{
    m_frame.SetProgressPosition(position);
}

void MainFrameDocumentBars::EndProgress()
{
    m_frame.EndProgress();
}

CProgressTextWindow* MainFrameDocumentBars::GetProgressWindow()
{
    CKVStatusBar* bar = m_frame.GetMessageBar();
    return bar ? bar->GetProgressWindow() : nullptr;
}

int MainFrameDocumentBars::EnableModeTabs(bool enable)
{
    return m_frame.EnableModeTabs(enable);
}

wxWindow* MainFrameDocumentBars::GetMainWindow()
{
    return &m_frame;
}
