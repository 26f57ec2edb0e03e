#pragma once
// The dialog that chooses the file an export writes: the toolkit's file chooser on a copy
// of the picture settings, offering only the settings' picture type, and for animations
// the "Individual Frame Files" check box (100) below it. F1 pops up the topic of the
// focused control of the dialog's own. On OK the copy takes the name as the user typed
// it and the folder, which also becomes the export folder; export then copies the copy
// into the document's settings.
#include "picturedata/CBitmapData.h"

#include <wx/filedlg.h>

#include <string>

class wxCheckBox;

class CFileExportBitmap : public wxFileDialog {
public:
    enum : int { kTemplateId = 13500, kIndividualFramesId = 100 };

    // Export passes save, no extension, the document's settings, 0 for a frame or 1 for an
    // animation, the options 6 (no read-only box, ask before overwriting) and no filter.
    CFileExportBitmap(bool open, const char* defaultExtension, const CBitmapData& settings, int animation,
                      long options, const char* filter, wxWindow* parent);

    // How the check box is offered for the copy's picture type: AVI files are one file
    // (clear, disabled), GIF animations may be one file or one a frame (as the settings
    // say, enabled), every other type is one file a frame (ticked, disabled); for a frame
    // alone it is hidden.
    struct FramesChoice {
        bool shown;
        bool enabled;
        bool ticked;
        bool operator==(const FramesChoice&) const = default;
    };
    FramesChoice GetFramesChoice() const;

    // Runs the chooser; on OK the copy takes the chosen name and folder.
    int ShowModal() override;
    // What OK does with the name as typed, the full path and the check box's state. The
    // file's type follows its extension: an extension of another picture type (of AVI
    // too for an animation) makes the copy that type, with a depth the type holds; a
    // name without a known extension gets the extension of the copy's type.
    void Accept(const std::string& typedName, const std::string& path, bool individualFrames);

    const std::string& GetDefaultExtension() const { return m_defaultExtension; }
    // The path export writes after OK: the chosen path with the extension of its type.
    const std::string& GetExportPath() const { return m_exportPath; }
    // The picture type an extension (without its dot, any case) names, among the types
    // 0 (AVI) to 8 (TIFF); -1 for none.
    static int TypeOfExtension(const std::string& extension);
    // A file name without its extension when that names the picture type `type` (any
    // picture type for -1): "seq.png" of a PNG export is "seq", so that its numbered
    // frames are seq0001.png and on.
    static std::string StemOf(const std::string& name, int type);
    // The name the chooser starts with: the settings' name, without the extension of a
    // picture type, with the extension of the settings' type.
    static std::string DefaultName(const CBitmapData& settings);

    // The copy of the settings, read by export after OK.
    CBitmapData m_settings;
    int m_animation;

    // The check box below the chooser while it runs.
    wxCheckBox* GetFramesBox() const;

private:
    // Makes the panel of check box 100 below the chooser, set for the dialog's choice.
    static wxWindow* CreateFramesPanel(wxWindow* dialog);

    std::string m_filter;
    std::string m_defaultExtension;
    std::string m_exportPath;
    std::string m_title;
};
