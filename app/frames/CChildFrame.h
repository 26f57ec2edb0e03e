#pragma once
// The frame that shows one document in the scene editor: a page of the document's tab in
// the main window, holding the view with a ruler along its top, a ruler down its left
// side and a box in the corner, each 20 pixels thick. The frame centres the view's
// picture in the area right of and below the rulers when it fits, scrolls it with the
// frame's own scroll bars when it does not, fits the zoom to the window in "&Fit to
// Window" mode, and turns marker drags on the rulers into the document's crop marks.
// Every document has three such frames, one per editor mode (the animation and picture
// editors' frames derive from this one); activating a frame reports its mode to the main
// window.
#include "document/DocumentFrame.h"
#include "views/CropMarkerDrag.h"

#include <wx/docview.h>
#include <wx/panel.h>

#include <string>

class CCropRulerWnd;
class CKorvaneDoc;
class CKorvaneView;
class wxScrollWinEvent;

class CChildFrame : public wxPanel, public wxDocChildFrameAnyBase, public DocumentFrame, public CropMarkerDrag {
    wxDECLARE_DYNAMIC_CLASS(CChildFrame);

public:
    // The thickness of the rulers.
    static constexpr int kRulerSize = 20;
    // The rulers' ids (kept as data).
    enum : int { ID_CORNER_BOX = 100, ID_HORIZONTAL_RULER = 101, ID_VERTICAL_RULER = 102 };
    // The scroll codes of OnHScroll and OnVScroll.
    enum ScrollCode : int {
        lineUp = 0,
        lineDown = 1,
        pageUp = 2,
        pageDown = 3,
        thumbPosition = 4,
        thumbTrack = 5,
        top = 6,
        bottom = 7,
        endScroll = 8,
    };

    CChildFrame();
    ~CChildFrame() override;
    CChildFrame(const CChildFrame&) = delete;
    CChildFrame& operator=(const CChildFrame&) = delete;

    // Creates the frame as a (hidden) page window in `parent`, with both scroll bars, the
    // corner box and the two rulers, for the view of the document; the view's window is
    // made afterwards, in this frame.
    bool Create(wxWindow* parent, wxDocument* doc, wxView* view);

    // The editor mode the frame reports when it is activated (0 scene editor).
    virtual int GetEditorMode() const { return 0; }
    // The title's string: "%s - Scene Editor".
    virtual unsigned GetTitleStringId() const;

    // Makes this the active frame: its document's tab and its page come to the front,
    // the frame that was active is deactivated, and this one activated.
    void MDIActivate() override;
    // The frame became the active one (or stopped being it): the mode goes to the main
    // window, unless the document is being opened or closed; then the view follows.
    virtual void OnMDIActivate(bool activate);
    bool IsActive() const { return m_active != 0; }
    // The active frame among all documents' frames; nullptr for none.
    static CChildFrame* GetActiveChildFrame();

    // The window title: the document's title and the editor's name.
    void OnUpdateFrameTitle(bool addToTitle) override;
    const wxString& GetWindowTitle() const { return m_windowTitle; }

    // Lays out the rulers and the view; nothing while the frame is not active.
    void RecalcLayout();
    bool Layout() override;
    void LayoutView();
    // In "&Fit to Window" mode: the zoom that fits the picture in the area right of and
    // below the rulers, keeping its proportions.
    void FitPictureToWindow();
    void UpdateScrollBars();
    void UpdateRulers(bool horizontal, bool vertical);
    // A scroll bar's request (the codes above); thumb tracking changes nothing until the
    // thumb is released.
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    // A marker drag on a ruler: the drag word and position word of the ruler's message.
    // Returns 1.
    int OnCropMarkerDrag(int dragWord, long position);
    // The mouse over the view (in this frame's client coordinates): both rulers show it.
    void ShowMousePosition(const wxPoint& point);

    // A drag of a crop mark begun in the picture.
    void BeginDragCropLeft() override;
    void BeginDragCropRight() override;
    void BeginDragCropTop() override;
    void BeginDragCropBottom() override;

    // Idle work before the frames' menus and bars are updated.
    virtual void OnIdleUpdate();

    CKorvaneView* GetKorvaneView() const;
    CKorvaneDoc* GetKorvaneDocument() const;
    // The view's window, or nullptr.
    wxWindow* GetViewWindow() const;
    CCropRulerWnd* GetCornerBox() const { return m_cornerBox; }
    CCropRulerWnd* GetHorizontalRuler() const { return m_horizontalRuler; }
    CCropRulerWnd* GetVerticalRuler() const { return m_verticalRuler; }

    // The layout as last computed.
    int GetBorderWidth() const { return m_borderWidth; }
    int GetBorderHeight() const { return m_borderHeight; }
    wxRect GetViewRect() const { return wxRect(m_viewX, m_viewY, m_viewWidth, m_viewHeight); }
    int GetHScroll() const { return m_hScroll; }
    int GetVScroll() const { return m_vScroll; }
    int GetHRange() const { return m_hRange; }
    int GetVRange() const { return m_vRange; }
    int GetHPage() const { return m_hPage; }
    int GetVPage() const { return m_vPage; }
    int GetHLine() const { return m_hLine; }
    int GetVLine() const { return m_vLine; }

    // The frame leaves its document's tab with itself; the tab goes with the last frame.
    bool Destroy() override;

private:
    void OnSizeEvent(wxSizeEvent& event);
    void OnPaintEvent(wxPaintEvent& event);
    void OnMouseMoveEvent(wxMouseEvent& event);
    void OnScrollWin(wxScrollWinEvent& event);
    void OnRulerMarker(wxCommandEvent& event);
    void OnRulerRedraw(wxCommandEvent& event);
    void OnIdleEvent(wxIdleEvent& event);
    // One direction of a scroll request; true when the position changed.
    bool Scroll(int code, int position, int& scroll, int range, int page, int line);

    CCropRulerWnd* m_cornerBox = nullptr;
    CCropRulerWnd* m_verticalRuler = nullptr;
    CCropRulerWnd* m_horizontalRuler = nullptr;
    int m_active = 0;
    int m_borderWidth = 4;
    int m_borderHeight = 4;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_viewX = 0;
    int m_viewY = 0;
    int m_hScroll = 0;
    int m_vScroll = 0;
    int m_hRange = 0;
    int m_vRange = 0;
    int m_hPage = 0;
    int m_vPage = 0;
    int m_hLine = 1;
    int m_vLine = 1;
    // A crop guide line is drawn on the view (its place is the view's guide position).
    bool m_guideShown = false;
    // The view the frame was made for (also while the view is being deleted).
    wxView* m_frameView = nullptr;
    wxString m_windowTitle;
};
