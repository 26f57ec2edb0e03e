#pragma once
// The "Select Path" dialog of the Path page: the paths of the user's path library by
// name, with a preview of the selected one. After OK the page takes the selected path
// (a library path, or the animation's own path when none of the library's was chosen).
#include <wx/dialog.h>

class CPath;
class CPathPreviewWnd;
class CPickListBox;

class CSelectPathDlg : public wxDialog {
public:
    static constexpr int kTemplateId = 620;
    enum : int {
        kInstalledLabelId = 1327,
        kPreviewLabelId = 1328,
        kListId = 1329,
        kPlaceholderId = 1330,
        kPreviewId = 100,
    };

    // The animation's current path (may be none) is the selection until one is chosen.
    CSelectPathDlg(CPath* path, wxWindow* parent);
    ~CSelectPathDlg() override;

    // Loads the path library when it holds no paths, fills the list and selects the
    // current path. Runs once, when the dialog is first shown.
    void InitDialog() override;
    // The list holds the library's names, in its order.
    void FillPathList();
    // Selects the first row whose name starts with the current path's name (any case);
    // 0 when no row does, which selects nothing. Without a current path the first row.
    int SelectCurrentPath();
    // The list's selection becomes the selected path and is previewed.
    void OnSelChangePaths();

    CPath* GetSelectedPath() const { return m_selectedPath; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    CPickListBox* GetPathList() const { return m_list; }
    CPathPreviewWnd* GetPreview() const { return m_preview; }
    bool IsCreated() const { return m_created; }

private:
    CPickListBox* m_list = nullptr;
    bool m_created = false;
    int m_selectedIndex = -1;
    CPath* m_selectedPath = nullptr;
    CPathPreviewWnd* m_preview = nullptr;
};
