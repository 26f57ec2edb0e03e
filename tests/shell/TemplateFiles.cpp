/*
 * Builds a template document in memory, saves it with the document's own DoSave and, if asked,
 * edits the saved file afterwards. The new document comes first, then fonts, string objects and
 * summary, then the save. A failed ASSERT only returns from SaveTemplate, so the calling test goes
 * on unless it checks for fatal failure.
 */
#include "TemplateFiles.h"

#include "documentfile/CDocSummaryInfo.h"
#include "document/CKorvaneDoc.h"
#include "font/CFontDataList.h"
#include "font/FontList.h"
#include "scene/CSceneObject.h"
#include "storage/CompoundFile.h"
#include "text/CStringObject.h"
#include "views/CKorvaneView.h"

#include <gtest/gtest.h>

#include <memory>

namespace wizard_test {

void SaveTemplate(const std::filesystem::path& file, const TemplateSpec& spec)
{
    // The document goes with its last view; without a view it is deleted here.
    auto* doc = new CKorvaneDoc;
    std::unique_ptr<CKorvaneView> view;
    std::unique_ptr<CKorvaneDoc> alone;
    if (spec.preview) {
        view = std::make_unique<CKorvaneView>();
        view->SetDocument(doc);
    } else {
        alone.reset(doc);
    }
    ASSERT_TRUE(doc->OnNewDocument());
    CreateFontList(0, nullptr);
    // One position serves all the texts; a missing face ends the save before any object is made.
    const POSITION face = GetFontDataList()->FindName("DejaVu Sans");
    ASSERT_TRUE(face);
    for (const std::string& text : spec.texts) {
        auto* object = new CStringObject;
        object->SetFontData(GetFontDataList()->GetAt(face));
        object->SetName(text);
        object->SetDefined();
        if (spec.templateTexts)
            object->SetTemplateObject();
        // The scene gets the raw pointer; nothing here deletes the object.
        doc->GetScene()->AddChild(object);
        object->AttachExternalUndoStack(doc->GetUndoStack());
        ASSERT_EQ(object->ConstructObjectGeometry(nullptr), 1);
    }
    doc->GetSummaryInfo()->SetTemplate(spec.name);
    doc->SetTemplateMode();
    // Saved as an existing document, so that no summary sheet asks for the details.
    doc->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    ASSERT_TRUE(doc->DoSave(file.string(), true));
    doc->Modify(false);
    if (!spec.summary) {
        using platform::CompoundFile;
        // The summary stream is removed from the finished file, and the template name set above
        // goes with it.
        const std::unique_ptr<CompoundFile> compound = CompoundFile::Open(file.string(), CompoundFile::Access::readWrite);
        compound->Root().Remove(CDocSummaryInfo::streamName);
        compound->Commit();
    }
}

} // namespace wizard_test
