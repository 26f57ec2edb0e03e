#pragma once
// The "Templates" page of the Setup sheet: the installed scene templates with the
// chosen one's preview picture; Add installs a template file by copying it into the
// Templates folder, Remove deletes an installed one. After a change the sheet's Cancel
// becomes Close.
#include <wx/panel.h>

#include <memory>
#include <string>

class CImagePreviewButton;
class CPickListBox;
class wxListBox;

class CTemplatesPage : public wxPanel {
public:
    static constexpr int kTemplateId = 17500;
    static constexpr const char* kCaption = "Templates";
    enum : int {
        kListId = 100,
        kAddId = 102,
        kRemoveId = 103,
        kPreviewId = 1146,
        kPreviewLabelId = 1147,
    };

    explicit CTemplatesPage(wxWindow* parent);
    ~CTemplatesPage() override;

    void FillList();
    void OnSelChange();
    // Asks for a template file ("Install Template") and installs it.
    void OnAdd();
    // Copies the file into the Templates folder and adds it to the library when it is a
    // template with a preview and a name no installed template has. A refused file
    // leaves no copy behind. True when it was installed.
    bool InstallTemplate(const std::string& path);
    void OnRemove();

    int GetRememberedIndex() const { return m_remembered; }
    wxListBox* GetList() const;
    CImagePreviewButton* GetPreview() const { return m_preview.get(); }

private:
    int m_remembered = -1;
    std::unique_ptr<CPickListBox> m_list;
    std::unique_ptr<CImagePreviewButton> m_preview;
};
