#pragma once
// The base of the pages that edit one kind of engine object (a text, a scene, a view).
// Each kind keeps one working copy of its object, shared by all its pages; a bar loads,
// clears, enables and commits every page of a kind through the four operations below,
// which do nothing (and report 1, or 0 for a commit) while the page's controls do not
// exist yet.
//
//   selection or camera changes   the kind attaches the object, then LoadControls;
//                                  detaching calls ClearControls
//   editing a control              SetModified(true)
//   activation                     OnSetActive loads (object attached) or clears
//   leaving the page               OnKillActive runs OnOK: controls -> working copy
//   Apply                          every shown page's OnOK, then the bar's commits
#include "properties/PropertyPage.h"

#include <cstdint>

class ObjectPropertyPage : public PropertyPage {
    wxDECLARE_CLASS(ObjectPropertyPage);

public:
    // Bits of the page flags.
    enum : std::uint32_t {
        kControlsExist = 0x1, // set at the end of the page's initialisation
        kLoading = 0x2,       // set while LoadControls fills the controls
    };

    ObjectPropertyPage(int templateId, unsigned captionId);

    // Blanks and disables the controls (nothing attached).
    virtual int ClearControls() { return 1; }
    // Copies the page's values from the working copy into the attached object and
    // clears the modified flag; 1 when it ran.
    virtual int CommitToObject() { return 1; }
    virtual int EnableControls(bool enable)
    {
        (void)enable;
        return 1;
    }
    // Fills the controls from the working copy, with the loading bit set meanwhile.
    virtual int LoadControls() { return 1; }

    // Makes sure of the window, then loads the page when its kind has an object attached,
    // else clears it. Always true.
    bool OnSetActive() override;
    // Writes the controls into the working copy (OnOK). Always true.
    bool OnKillActive() override;

    std::uint32_t GetPageFlags() const { return m_pageFlags; }
    bool ControlsExist() const { return (m_pageFlags & kControlsExist) != 0; }
    bool IsLoading() const { return (m_pageFlags & kLoading) != 0; }

protected:
    // Whether the page's kind has an object attached.
    virtual bool IsKindAttached() const { return false; }

    std::uint32_t m_pageFlags = 0;
};
