#pragma once
// The dialog that opens and saves documents and templates, and wherever a document file
// is chosen: the toolkit's file chooser with, below it, the side picture, the selected
// file's stored preview and six figures of its summary information.
#include <wx/filedlg.h>

#include <string>

class CDocumentFilePanel;

class CFileManagement : public wxFileDialog {
public:
    // Items of the panel below the chooser.
    enum : int {
        kSidePictureId = 500,
        kPlaceholderId = 1119,
        kPreviewGroupId = 1120,
        kPreviewId = 1121,
        kStatisticsGroupId = 1125,
        kSavedById = 111,
        kRevisionId = 112,
        kEditingTimeId = 113,
        kCreatedId = 115,
        kPageCountId = 117,
        kImageCountId = 118,
    };
    // The help of the open and the save form is numbered after these dialogs.
    enum : int { kOpenTemplate = 15500, kSaveTemplate = 14500 };
    // Side pictures of the open and the save form.
    enum : unsigned { kOpenPicture = 151, kSavePicture = 152 };
    // Options of the callers (the common dialog's flags) that matter here.
    enum : long {
        kOfnOverwritePrompt = 0x2,
        kOfnHideReadOnly = 0x4,
        kOfnPathMustExist = 0x800,
        kOfnFileMustExist = 0x1000,
    };

    // `filter` is the toolkit's wildcard ("description|patterns|..."); empty for all
    // files. `defaultExtension` is without its dot; it is added to a typed name without
    // one when saving.
    CFileManagement(bool open, const std::string& defaultExtension, const std::string& fileName, long flags,
                    const std::string& filter, wxWindow* parent);

    // Set before the dialog is shown.
    void SetButtonCaption(const std::string& caption) { m_buttonCaption = caption; }
    void SetSidePicture(unsigned bitmapId) { m_sidePicture = bitmapId; }
    void SetInitialFolder(const std::string& folder);
    const std::string& GetButtonCaption() const { return m_buttonCaption; }
    // The bitmap the side picture shows: the one set, else that of the open or save form.
    unsigned GetSidePicture() const;
    bool IsOpenForm() const { return m_open; }
    int GetTemplateId() const { return m_open ? kOpenTemplate : kSaveTemplate; }
    const std::string& GetDefaultExtensionText() const { return m_defaultExtension; }

    // Runs the chooser. On OK the chosen path (with the default extension added to a
    // saved name that has none) is GetChosenPath().
    int ShowModal() override;
    const std::string& GetChosenPath() const { return m_chosenPath; }

    // The selection changed to `path` (empty: nothing selected): the preview and the
    // statistics follow it.
    void FileNameChanged(const std::string& path);
    CDocumentFilePanel* GetPanel() const;

private:
    bool m_open;
    std::string m_defaultExtension;
    std::string m_buttonCaption;
    unsigned m_sidePicture = 0;
    std::string m_chosenPath;
};
