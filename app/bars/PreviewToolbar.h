#pragma once
// What the scene and selected tool windows share: an object preview on top and three
// rows of six image buttons below it, laid out to the window's size; three lock buttons
// that fix the preview's drag mode; and the buttons' enabled and pressed states taken
// from the command updates of the bar itself, then of the main window's active view and
// document.
//
// The bar handles its locks itself; every other button's click and every notification
// (the pans' press and release, the preview's drag steps and release) climbs to the
// frame, which hands it to the active view and document.
#include "bars/CKVControlBar.h"

#include <array>
#include <vector>

class CImageButton;
class CObjectPreviewWnd;
class wxUpdateUIEvent;

class PreviewToolbar : public CKVControlBar {
    wxDECLARE_CLASS(PreviewToolbar);

public:
    static constexpr int kMinimumRequestedSide = 144;
    static constexpr int kStripHeight = 76;
    static constexpr int kMinimumSide = 154;

    // One button: its picture name (the caption), its command, its kind (CImageButton)
    // and whether it repeats while held. A null name leaves its place empty.
    struct ButtonSpec {
        const char* name;
        int command;
        int kind;
        bool autoRepeat;
    };
    using Row = std::array<ButtonSpec, 6>;

    // Where the preview and the buttons go in a client area of W x H: the preview's
    // left edge and side, and the left edge and top of the button rows.
    struct Layout {
        int previewX;
        int previewSide;
        int buttonsX;
        int rowY[3];
    };
    static Layout ComputeLayout(int width, int height);

    ~PreviewToolbar() override;

    CObjectPreviewWnd* GetPreview() const { return m_preview; }
    // The button with this picture name; none when the bar has none.
    CImageButton* GetButton(const std::string& name) const;
    CImageButton* GetButtonOfCommand(int command) const;
    bool AreControlsEnabled() const { return m_controlsEnabled; }
    int GetBarSide() const { return m_barSide; }

    // Re-renders the preview.
    void UpdatePreview();

    // The handlers that come after the bar's own: the main window's active view and
    // document, or the top-level window's handlers for a bar in another window.
    bool RouteToFrame(wxEvent& event);

protected:
    explicit PreviewToolbar(std::string title);

    // The buttons' updates that the bar leaves go to `target`, else to the frame's active
    // view and document (RouteToFrame).
    bool RouteCommandUpdate(wxUpdateUIEvent& event, wxEvtHandler* target) override;

    // Creates the bar window, the preview (control id `previewId`) and the buttons
    // of the three rows; `locks` are the horizontal, vertical and spin lock commands.
    bool CreateBar(wxWindow* parent, int side, long style, int barId, int previewId, const std::array<Row, 3>& rows,
                   const std::array<int, 3>& locks);
    // Enables or disables the preview and the listed buttons.
    void EnableWindows(bool enable, const std::vector<CImageButton*>& buttons);
    std::vector<CImageButton*> AllButtons() const;

    int m_barSide = kMinimumRequestedSide;
    int m_created = 0;
    CObjectPreviewWnd* m_preview = nullptr;
    bool m_controlsEnabled = false;

private:
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnLock(wxCommandEvent& event);
    void OnUpdateLock(wxUpdateUIEvent& event);
    // The drag mode of a lock command (3 horizontal, 2 vertical, 4 spin).
    int LockModeOf(int command) const;
    void LayOut();

    std::array<std::array<CImageButton*, 6>, 3> m_rows{};
    std::vector<std::pair<std::string, CImageButton*>> m_named;
    std::array<int, 3> m_locks{};
};
