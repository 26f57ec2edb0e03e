#pragma once
// What a document asks of the bars that show it: the property bars, tool bars, time line
// and galleries of the three editor modes, the status bar's progress and the main window
// around long work. The bars belong to the program's main window, which serves every
// document through this face while it exists; without a main window a document has no
// bars and goes on without them.
//
// The bars are made by the window above the document, and the document names none of
// them: everything it asks of them is one of the operations below, each of which skips a
// bar that has not been made. The views get their bars from their frame's window.
#include <cstdint>
#include <string>

class C3DObject;
class CAnimation;
class CKorvaneDoc;
class CProgressTextWindow;
class wxWindow;

class DocumentBars {
public:
    DocumentBars(const DocumentBars&) = delete;
    DocumentBars& operator=(const DocumentBars&) = delete;

    // The main window's bars; nullptr while there is no main window.
    static DocumentBars* OfMainWindow();

    // ---- What the document asks of the main window ----
    // The material gallery lists its categories again.
    virtual void RefreshMaterialCategories() = 0;
    // While `document` closes its frames' activations change no editor mode; the end of
    // the close ends that.
    virtual void BeginDocumentClose(CKorvaneDoc* document) = 0;
    virtual void EndDocumentClose(CKorvaneDoc* document) = 0;

    // ---- The time line ----
    // Each answers for the time line only while it shows `object`'s animations.
    // The animation of its selected row; none while no row is selected.
    virtual CAnimation* GetTimeLineSelectedAnimation(const C3DObject* object) = 0;
    // The time line adds the animation to the object's set: true when it took it.
    virtual bool AddTimeLineAnimation(const C3DObject* object, CAnimation* animation) = 0;
    // The time line deletes `animation` when that is its selected row's, or every
    // animation of the object for nullptr: true when it did.
    virtual bool DeleteTimeLineAnimation(const C3DObject* object, CAnimation* animation) = 0;
    // Whatever it shows: no row selected; the rows read their animations again.
    virtual void DeselectTimeLineRow() = 0;
    virtual void RefreshTimeLineRows() = 0;

    // ---- The status bar's progress ----
    virtual void BeginProgress(bool showCancel, int* cancelFlag) = 0;
    virtual void ShowProgressControl() = 0;
    virtual void HideProgressControl() = 0;
    virtual void SetProgressText(const std::string& text) = 0;
    virtual void SetProgressSecondaryText(const std::string& text) = 0;
    virtual void SetProgressRange(int low, int high) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void EndProgress() = 0;
    // The progress window of the visible status bar; nullptr when none is visible.
    virtual CProgressTextWindow* GetProgressWindow() = 0;

    // ---- The main window around long work ----
    // Enables or disables the mode tabs; 0 when there are none, else 1.
    virtual int EnableModeTabs(bool enable) = 0;
    // The main window itself: its close waits for a render; a print enables it again.
    virtual wxWindow* GetMainWindow() = 0;

protected:
    // The main window's bars register themselves as they are made, for as long as they
    // exist; the newest main window's serve.
    DocumentBars();
    ~DocumentBars();
};
