#pragma once
// The "Background" page: the colour behind the scene and the backdrop picture drawn
// behind it, with the way the picture covers the view (stretched to fill it, tiled, or
// centred at its own size). It edits the attached scene itself: the colour stays in the
// well and the picture in the page's own texture until the bar commits the page.
#include "properties/ScenePropertyPage.h"

#include "color/CColor.h"
#include "texture/CGLTexture.h"

#include <string>

class CImagePreviewButton;
class CRadioGroupButton;
class RGBAColorButton;
class wxCommandEvent;

class BackgroundSettingsPage : public ScenePropertyPage {
    wxDECLARE_CLASS(BackgroundSettingsPage);

public:
    static constexpr int kTemplateId = 5500;
    // Controls.
    enum : int {
        kTileId = 101,
        kFillId = 102,
        kCenterId = 103,
        kPreviewId = 104,
        kColorPlaceholderId = 111,
        kColorWellId = 112,
        kRemoveBackdropId = 123,
        kSelectBackdropId = 124,
        kColorBoxId = 1191,
        kApplicationBoxId = 1196,
        kBackdropBoxId = 1417,
    };

    BackgroundSettingsPage();
    ~BackgroundSettingsPage() override;

    int ClearControls() override;
    // Writes the colour, the page's picture and the fill style into the attached scene,
    // with a wait cursor; 0 without controls or without a scene, else 1.
    int CommitToObject() override;
    int EnableControls(bool enable) override;
    int LoadControls() override;
    // The edits stay in the controls and the page's texture until the commit.
    void OnOK() override {}

    // The page's picture and the well's colour from the attached scene again.
    void RefreshBackdrop();
    void RefreshBackgroundColor();

    // Select Backdrop: the picture dialog at the page picture's file; on OK the chosen
    // file is loaded as by LoadBackdrop.
    void SelectBackdrop();
    // Loads a picture file into the page's texture, named after the file's title; a
    // file that cannot be read leaves the texture empty. The preview shows the result
    // and the page becomes modified. Whether the picture loaded.
    bool LoadBackdrop(const std::string& path);
    // Remove Backdrop: the page's texture emptied, the preview blank, the page modified.
    void RemoveBackdrop();

    const CGLTexture& GetTexture() const { return m_texture; }
    RGBAColorButton* GetColorWell() const { return m_colorWell; }
    CImagePreviewButton* GetPreview() const { return m_preview; }
    // The checked fill style: 0 fill, 1 tile, 2 centre; -1 when none is checked.
    int GetCheckedFillStyle() const;

protected:
    std::string LayoutTitle() const override { return "Background"; }
    void CreateLayout() override;
    void OnInitDialog() override;

private:
    void OnClicked(wxCommandEvent& event);
    void OnControlNotify(wxCommandEvent& event);
    // The preview shows the page's texture, or nothing.
    void ShowTexture();

    RGBAColorButton* m_colorWell = nullptr;
    CGLTexture m_texture;
    CImagePreviewButton* m_preview = nullptr;
    // Fill, Tile and Centre, so that the checked index is the fill style; null-ended.
    CRadioGroupButton* m_application[4] = {};
    CColor m_blankColor;
};
