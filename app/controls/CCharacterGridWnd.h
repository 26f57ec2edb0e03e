#pragma once
// The character picker: a small bordered window without caption or task-bar entry,
// floating on its owner, that shows every character of one face in a scrollable grid so
// that the user can insert characters the keyboard does not offer.
//
// Characters are single 8-bit codes read as Windows-1252, from the face's first to its
// last character (at most 255). The grid has R rows of height H (R = client height / 40)
// and C columns of width W (C = client width / H). A click on a cell picks its code: the
// cell turns light grey and the owner hears code kPicked; Esc and losing the activation
// make the picker ask its owner to close it (kCloseRequest). Notifications are
// KV_EVT_COMMAND events carrying the picker's id, handled by the owner at once; the owner
// closes the picker with Destroy(), which deletes it once its own handlers have ended.
#include <wx/frame.h>

#include <string>

class CFontData;
class wxScrollWinEvent;

class CCharacterGridWnd : public wxFrame {
public:
    enum : int {
        kPicked = 0,
        kCloseRequest = 0x424,
    };
    // The height a row is given for every 40 pixels of the client area.
    static constexpr int kRowPitch = 40;

    // No face; two rows and 256 characters until sized and given a face.
    CCharacterGridWnd();
    ~CCharacterGridWnd() override;

    // Makes the window over the screen rectangle, owned by `owner`, which hears its
    // notifications with this id; the picker takes the focus. False when it cannot be
    // made.
    bool Create(long style, const wxRect& screenRect, wxWindow* owner, int id);

    // Shows this face's characters from the top, none picked; none leaves it empty.
    void SetFont(CFontData* face);

    // Lays the grid out for a client area of this size (the size handler's work).
    void LayOut(const wxSize& client);
    // A press at this point of the grid: picks the code under it (see above). Whether a
    // code was picked.
    bool PickAt(const wxPoint& point);
    // One vertical scroll request (wxEVT_SCROLLWIN_LINEUP and the like, with the thumb's
    // position for thumb tracking); the new top row.
    int ScrollRequest(wxEventType request, int thumb);

    int GetRows() const { return m_rows; }
    int GetColumns() const { return m_columns; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetCellWidth() const { return m_cellWidth; }
    int GetFirstCharacter() const { return m_firstChar; }
    int GetLastCharacter() const { return m_lastChar; }
    int GetCharacterCount() const { return m_count; }
    int GetTotalRows() const { return m_totalRows; }
    int GetScrollRow() const { return m_scrollRow; }
    int GetFirstShown() const { return m_firstShown; }
    // The last picked code; first - 1 when none.
    int GetSelectedCharacter() const { return m_selected; }
    CFontData* GetFace() const { return m_face; }
    wxWindow* GetGrid() const { return m_grid; }

    // A code of the face's 8-bit character set as UTF-8.
    static std::string CharacterText(int code);

private:
    void Notify(int code);
    void UpdateScrollBar();
    void OnGridSize(wxSizeEvent& event);
    void OnGridPaint(wxPaintEvent& event);
    void OnGridLeftDown(wxMouseEvent& event);
    void OnGridScroll(wxScrollWinEvent& event);
    void OnGridKillFocus(wxFocusEvent& event);
    // Asks the owner, once, to close the picker.
    void AskToClose();
    void OnCharHook(wxKeyEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxWindow* m_grid = nullptr;
    wxWindow* m_owner = nullptr;
    int m_id = 0;
    CFontData* m_face = nullptr;
    wxFont m_gridFont;
    int m_fontHeight = 0;
    int m_firstChar = 0;
    int m_lastChar = 255;
    int m_count = 256;
    int m_rows = 2;
    int m_columns = 1;
    int m_cellHeight = 1;
    int m_cellWidth = 1;
    int m_firstShown = 0;
    int m_scrollRow = 0;
    int m_totalRows = 0;
    int m_selected = -1;
    bool m_closeAsked = false;
};
