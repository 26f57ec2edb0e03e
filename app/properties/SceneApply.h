#pragma once
// The Apply Now of the scene editor's property bar, as the document runs it. With a text
// attached, Apply has every shown page write its controls into its working copy, takes
// one undo snapshot of the text and commits the text pages into it (the text becomes
// defined); without one, it takes one snapshot of the camera and commits the View and
// Background pages. The text's build follows in the document, which ends the command
// once the build is over.
#include "document/DocumentApply.h"
#include "properties/CommonPropertyBar.h"

#include <wx/weakref.h>

#include <vector>

class CTextObject;
class PropertyPage;

class SceneApply final : public DocumentApply {
public:
    explicit SceneApply(CommonPropertyBar& bar) : m_bar(&bar) {}

    bool Apply() override;
    // A text being created that was built drops its snapshot: undoing its creation
    // deletes it.
    void Keep() override;
    // A text whose build was stopped goes back to its snapshot (a text being created back
    // to its empty self), and the pages that were changed when Apply began are marked
    // changed again, still holding what the user typed, for another Apply: nothing is
    // left half built and nothing typed is lost. False when Apply was not one of a text.
    bool Rollback() override;

private:
    // The bar goes with the main window, which may close while the text builds.
    wxWeakRef<CommonPropertyBar> m_bar;
    // The text applied, until the command ends; none when Apply was not one of a text.
    CTextObject* m_text = nullptr;
    bool m_newText = false;
    std::vector<PropertyPage*> m_changedPages;
};
