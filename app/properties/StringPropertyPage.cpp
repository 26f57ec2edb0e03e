#include "properties/StringPropertyPage.h"

#include "text/CTextObject.h"

wxIMPLEMENT_CLASS(StringPropertyPage, ObjectPropertyPage);

namespace {

// The text pages' shared state: the working copy and the text it was copied from.
struct TextKind {
    CTextObject text;
    CTextObject* attached = nullptr;
    bool isAttached = false;
};

TextKind& Kind()
{
    static TextKind kind;
    return kind;
}

// The working copy takes the text's settings but not its place in a scene: it keeps no
// parent and no undo stack of a document that may close before it.
void CopyIntoWorking(TextKind& kind, const CTextObject& text)
{
    kind.text = text;
    kind.text.SetParent(nullptr);
    kind.text.AttachExternalUndoStack(nullptr);
}

} // namespace

StringPropertyPage::StringPropertyPage(int templateId, unsigned captionId) : ObjectPropertyPage(templateId, captionId)
{
}

void StringPropertyPage::AttachText(CTextObject* text)
{
    TextKind& kind = Kind();
    kind.attached = text;
    kind.isAttached = text != nullptr;
    if (!text)
        return;
    if (text->IsDefined()) {
        CopyIntoWorking(kind, *text);
    } else {
        kind.text.SetName(NewTextName());
        kind.text.SetShadowObject();
    }
}

void StringPropertyPage::DetachText()
{
    TextKind& kind = Kind();
    kind.attached = nullptr;
    kind.isAttached = false;
}

void StringPropertyPage::RefreshText()
{
    TextKind& kind = Kind();
    if (kind.attached)
        CopyIntoWorking(kind, *kind.attached);
}

CTextObject& StringPropertyPage::WorkingText()
{
    return Kind().text;
}

CTextObject* StringPropertyPage::AttachedText()
{
    return Kind().attached;
}

bool StringPropertyPage::IsTextAttached()
{
    return Kind().isAttached;
}
