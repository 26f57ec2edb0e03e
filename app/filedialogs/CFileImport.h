#pragma once
// The dialog of the 3D Studio import command: the toolkit's file chooser titled
// "Import" with an "Import" button and the import picture below it, opening in the
// folder of the last import.
#include <wx/filedlg.h>

#include <string>

class CFileImport : public wxFileDialog {
public:
    enum : unsigned { kTitle = 164, kImportCaption = 2202, kSidePicture = 160 };
    // Its help is numbered after this dialog.
    static constexpr int kTemplateId = 16000;

    // `filter` is the toolkit's wildcard; empty for all files. Opening, the file must
    // exist when `flags` asks for it (CFileManagement::kOfnFileMustExist).
    CFileImport(bool open, const std::string& defaultExtension, const std::string& fileName, long flags,
                const std::string& filter, wxWindow* parent);

    const std::string& GetTitleText() const { return m_title; }

private:
    std::string m_title;
};
