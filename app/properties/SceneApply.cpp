#include "properties/SceneApply.h"

#include "properties/BackgroundSettingsPage.h"
#include "properties/MaterialPropertyPage.h"
#include "properties/PropertyPage.h"
#include "properties/SizingSettingsPage.h"
#include "properties/StylesPropertyPage.h"
#include "properties/TextPropertyPage.h"
#include "properties/ViewSettingsPage.h"
#include "scene/CCameraObject.h"
#include "text/CTextObject.h"

namespace {

// Runs `change` on the text's own undo snapshots with the document's stack out of reach:
// the document's stack keeps only the entry that deletes a text being created.
template <typename Change>
void OffTheDocumentStack(CTextObject* text, Change change)
{
    C3DObjectStack* external = text->GetExternalUndoStack();
    text->AttachExternalUndoStack(nullptr);
    change();
    text->AttachExternalUndoStack(external);
}

} // namespace

bool SceneApply::Apply()
{
    CommonPropertyBar* bar = m_bar.get();
    if (!bar)
        return false;
    m_changedPages.clear();
    for (int i = 0; i < bar->GetPageCount(); ++i)
        if (bar->GetPage(i)->IsModified())
            m_changedPages.push_back(bar->GetPage(i));
    // The commits run whether or not the current page took its controls' values.
    bar->ApplyPages();
    m_text = bar->GetText();
    if (CTextObject* text = m_text) {
        // The snapshot takes the text back when the user stops its build. A text being
        // created keeps it off the document's stack: undoing the creation deletes it.
        m_newText = !text->IsDefined();
        if (m_newText)
            OffTheDocumentStack(text, [text] { text->SaveToUndo(); });
        else
            text->SaveToUndo();
        bar->GetTextPage()->CommitToObject();
        bar->GetStylesPage()->CommitToObject();
        bar->GetSizingPage()->CommitToObject();
        bar->GetMaterialPage()->CommitToObject();
        text->SetDefined();
        return true;
    }
    if (CCameraObject* camera = bar->GetCamera())
        camera->SaveToUndo();
    bar->GetViewPage()->CommitToObject();
    bar->GetBackgroundPage()->CommitToObject();
    return true;
}

void SceneApply::Keep()
{
    CTextObject* text = m_text;
    m_text = nullptr;
    m_changedPages.clear();
    if (text && m_newText)
        OffTheDocumentStack(text, [text] { text->PopUndo(); });
}

bool SceneApply::Rollback()
{
    CTextObject* text = m_text;
    m_text = nullptr;
    if (!text)
        return false;
    // As Undo takes a snapshot back: off the document's stack, then into the text.
    if (m_newText) {
        OffTheDocumentStack(text, [text] { text->RestoreFromUndo(); });
    } else {
        C3DObjectStack* external = text->GetExternalUndoStack();
        if (external && external->Peek() == text)
            external->Pop();
        text->RestoreFromUndo();
    }
    if (m_bar)
        for (PropertyPage* page : m_changedPages)
            page->SetModified(true);
    m_changedPages.clear();
    return true;
}
