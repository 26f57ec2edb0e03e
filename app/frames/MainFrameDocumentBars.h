#pragma once
// The main window's bars as the documents see them: each operation a document asks of
// its bars, done on the bars the main window has made. Made with the main window, it
// serves every document until the window goes.
#include "document/DocumentBars.h"

class CAnimationTimeLine;
class CMainFrame;

class MainFrameDocumentBars final : public DocumentBars {
public:
    explicit MainFrameDocumentBars(CMainFrame& frame) : m_frame(frame) {}

    void RefreshMaterialCategories() override;
    void BeginDocumentClose(CKorvaneDoc* document) override;
    void EndDocumentClose(CKorvaneDoc* document) override;

    CAnimation* GetTimeLineSelectedAnimation(const C3DObject* object) override;
    bool AddTimeLineAnimation(const C3DObject* object, CAnimation* animation) override;
    bool DeleteTimeLineAnimation(const C3DObject* object, CAnimation* animation) override;
    void DeselectTimeLineRow() override;
    void RefreshTimeLineRows() override;

    void BeginProgress(bool showCancel, int* cancelFlag) override;
    void ShowProgressControl() override;
    void HideProgressControl() override;
    void SetProgressText(const std::string& text) override;
    void SetProgressSecondaryText(const std::string& text) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressPosition(int position) override;
    void EndProgress() override;
    CProgressTextWindow* GetProgressWindow() override;
    int EnableModeTabs(bool enable) override;
    wxWindow* GetMainWindow() override;

private:
    // The time line while it shows `object`'s animations, else none.
    CAnimationTimeLine* TimeLineShowing(const C3DObject* object);

    CMainFrame& m_frame;
};
