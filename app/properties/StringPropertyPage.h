#pragma once
// The base of the pages that edit the selected text (Text, Styles, Sizing). All of them
// share one working copy of a text: attaching a text copies it in, the pages load from
// it and write their controls into it, and on Apply each page copies what it edits from
// the working copy into the attached text through the text's setters.
//
// A text that is not yet defined (one just created, never applied) is not copied: the
// working copy keeps the settings of the last text edited, takes the name "New Text" and
// casts a shadow, so that a new text starts in the last used face and shape.
#include "properties/ObjectPropertyPage.h"

#include <string>

class CTextObject;

class StringPropertyPage : public ObjectPropertyPage {
    wxDECLARE_CLASS(StringPropertyPage);

public:
    StringPropertyPage(int templateId, unsigned captionId);

    static void AttachText(CTextObject* text);
    static void DetachText();
    // Copies the attached text into the working copy again (after undo or outside edits).
    static void RefreshText();

    static CTextObject& WorkingText();
    static CTextObject* AttachedText();
    static bool IsTextAttached();

    // The name a new text starts with.
    static const char* NewTextName() { return "New Text"; }

protected:
    bool IsKindAttached() const override { return IsTextAttached(); }
    // Whether the page may touch the working copy: its controls exist and a text is
    // attached.
    bool CanEdit() const { return ControlsExist() && IsTextAttached(); }
};
