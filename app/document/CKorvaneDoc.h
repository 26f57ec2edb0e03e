#pragma once
// The document: so far the part of it that the picture output relies on, namely its
// picture settings and effect list, its modified and preview-stale marks, its title and
// the progress text it shows while it works on a picture.
#include "picture/CBitmapData.h"
#include "picture/CBitmapEffectList.h"

#include <cstdint>
#include <string>

namespace platform {
class Bitmap;
}

class CKorvaneDoc {
public:
    // Bit of the flags word: the preview picture no longer shows the document.
    static constexpr std::uint32_t kPreviewStale = 0x80;

    CKorvaneDoc() = default;
    CKorvaneDoc(const CKorvaneDoc&) = delete;
    CKorvaneDoc& operator=(const CKorvaneDoc&) = delete;

    // The document's own picture settings after filling their gaps: an empty folder
    // becomes the folder pictures were last exported to, an empty file name the title
    // without its extension, a negative picture type BMP.
    CBitmapData* GetBitmapData();
    // Takes the settings when they differ from the document's: the document is then
    // modified with its preview out of date. Equal settings or none change nothing.
    void SetBitmapData(const CBitmapData* settings);

    // The effects applied to every picture the document renders; owned by the document.
    CBitmapEffectList* GetBitmapEffectList() { return &m_bitmapEffectList; }
    // Shows the effect's progress text and applies it to the picture; with `append` the
    // effect joins the tail of the list, which then owns it, and the document is
    // modified. Returns 1.
    int ApplyBitmapEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append);
    // Applies every effect of the list, head to tail, without appending. Returns 1.
    int ApplyBitmapEffects(platform::Bitmap* bitmap);

    // Sets the modified mark and, with `pictureStale`, the preview-stale mark.
    void SetModified(bool modified, bool pictureStale);
    void InvalidatePreview() { m_flags |= kPreviewStale; }
    bool IsModified() const { return m_modified; }
    std::uint32_t& Flags() { return m_flags; }
    // Set whenever the picture settings change; read by whoever saves them as defaults.
    bool m_settingsChanged = false;

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

    // Shows a text in the main window's status bar; false when there is none to show it in.
    bool SetProgressText(const std::string& text);

private:
    CBitmapData m_bitmapData;
    CBitmapEffectList m_bitmapEffectList;
    std::uint32_t m_flags = 0;
    bool m_modified = false;
    std::string m_title;
};
