#pragma once
// The "Paths" page of the Setup sheet: lists the path library with a drawing of the
// chosen path, and adds, copies, edits and removes paths in the Path Editor. Every change
// is written to the Paths folder at once; the sheet's Cancel then becomes Close.
#include <wx/panel.h>

#include <memory>
#include <string>

class CBezierPath;
class CPathPreviewWnd;
class CPickListBox;
class wxListBox;

class CPathsDialog : public wxPanel {
public:
    static constexpr int kTemplateId = 580;
    static constexpr const char* kCaption = "Paths";
    enum : int {
        kListId = 101,
        kAddId = 102,
        kEditId = 103,
        kRemoveId = 104,
        kCopyId = 105,
        kPreviewLabelId = 106,
        kPreviewPlaceId = 107,
        kPreviewId = 200,
    };

    explicit CPathsDialog(wxWindow* parent);
    ~CPathsDialog() override;

    // The file of a path of that name in the Paths folder: the name with each of
    // : ; \ / . ( ) [ ] { } made an underscore, with the extension "kvp".
    static std::string PathFileName(const std::string& name);

    // Lists the library's paths, keeps the current index within the list and shows the
    // path at it.
    void FillList();

    int GetCurrentIndex() const { return m_current; }
    wxListBox* GetList() const;
    CPathPreviewWnd* GetPreview() const { return m_preview; }

private:
    void OnSelChange();
    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnCopy();
    // Lists a path new to the library, whose file the Path Editor has written.
    void AddWritten(std::unique_ptr<CBezierPath> path);
    // Makes the path current, lists the library again and shows the path.
    void ShowAfterChange(CBezierPath* path);
    // The path at the current index, or nullptr.
    CBezierPath* CurrentPath() const;

    std::unique_ptr<CPickListBox> m_list;
    CPathPreviewWnd* m_preview = nullptr;
    int m_current = -1;
};
