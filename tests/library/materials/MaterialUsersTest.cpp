// A library material that open documents use. Documents know a material by its name, and
// a file naming a material the library no longer holds opens with the default material in
// its place: so the warnings of the material's removal and renaming in the Setup sheet
// name the open documents that use it, and a document opened with such materials says
// which ones the default stands in for. The sheet, the Edit Material dialog and the
// message boxes are the program's own windows, answered with real input.
#include "MaterialsFixture.h"

#include "program/DialogIds.h"
#include "program/ProgramGlobals.h"
#include "document/CKorvaneDoc.h"
#include "frames/SetupSheet.h"
#include "library/CEditMaterialDlg.h"
#include "library/CMaterials.h"
#include "material/CMaterial.h"
#include "material/CMaterialCategoryList.h"
#include "material/CSurfaceMaterial.h"
#include "resources/AppStrings.h"
#include "scene/CSceneObject.h"
#include "support/ModalSequence.h"
#include "support/SerialTest.h"
#include "support/StandardErrorCapture.h"

#include <wx/dialog.h>
#include <wx/docview.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace materials_test {
namespace {

using Sequence = test::ModalSequence;

const char* const kDefaultMaterial = "KV Default Material";

class MaterialUsers : public MaterialsTest {
protected:
    void SetUp() override
    {
        MaterialsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ListShapesFont();
        // "Alloys" comes first among the categories, and "Brass" first in it: the
        // Materials page opens with it selected.
        WriteMaterial("Alloys", "Brass", 0.8f, 0.6f, 0.2f);
        WriteMaterial("Alloys", "Copper", 0.8f, 0.4f, 0.3f);
        LoadLibrary();
        m_manager = std::make_unique<wxDocManager>();
    }
    void TearDown() override
    {
        m_manager.reset();
        MaterialsTest::TearDown();
    }

    // An open document named `title` whose scene has one object with a surface of the
    // material (none: no surface).
    CKorvaneDoc* Document(const std::string& title, CMaterial* material)
    {
        auto* doc = new CKorvaneDoc;
        doc->SetTitle(wxString::FromUTF8(title));
        m_manager->AddDocument(doc);
        auto* object = new C3DObject;
        if (material)
            object->GetSurfaceMaterials().Add(new CSurfaceMaterial("Face", material));
        doc->GetScene()->AddChild(object);
        return doc;
    }

    // A window of the Materials page of the sheet.
    static Sequence::Step ClickPage(int id)
    {
        return Sequence::Click([id](wxDialog& sheet) -> wxWindow* {
            const auto find = [id](wxWindow* window, const auto& self) -> wxWindow* {
                if (dynamic_cast<CMaterials*>(window))
                    return window->FindWindow(id);
                for (wxWindow* child : window->GetChildren())
                    if (wxWindow* found = self(child, self))
                        return found;
                return nullptr;
            };
            return find(&sheet, find);
        });
    }
    static Sequence::Step ClickButton(int id)
    {
        return Sequence::Click([id](wxDialog& dialog) { return dialog.FindWindow(id); });
    }

    std::unique_ptr<wxDocManager> m_manager;
};

SERIAL_TEST_F(MaterialUsers, RemovingAMaterialNamesItsOpenDocumentsWhichReopenSayingItWasReplacedWithRealInput)
{
    CMaterial* brass = g_materialCategories->FindMaterial("Brass");
    CMaterial* copper = g_materialCategories->FindMaterial("Copper");
    ASSERT_TRUE(brass && copper);
    CKorvaneDoc* logo = Document("logo.kvn", brass);
    Document("plain.kvn", copper);
    Document("Korvane3", brass);
    // The message boxes are the toolkit's own dialogs, shown over a hidden frame: driving
    // them writes nothing to stderr.
    test::StandardErrorCapture errors;

    {
        Sequence dialogs({{ClickPage(CMaterials::kRemoveId), ClickButton(wxID_OK)}, {Sequence::Key(WXK_RETURN)}});
        EXPECT_EQ(RunSetupSheet(m_frame, kSetupMaterials), wxID_OK);
        ASSERT_TRUE(dialogs.Finished());
        std::string question = LoadAppString(3023);
        question.insert(question.rfind("\n\n"), "\n\nThese open documents use this material:\n    logo.kvn\n"
                                                "    Korvane3\nOnce saved, they open again with the default "
                                                "material in its place.");
        EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{question});
    }
    EXPECT_EQ(FilesOf("Alloys"), std::vector<std::string>{"Copper.kvm"});
    EXPECT_EQ(g_materialCategories->FindMaterial("Brass"), nullptr);

    // Saved, the document names "Brass"; opened again, its surface has the default
    // material, and the user is told so.
    logo->Flags() &= ~std::uint32_t(CKorvaneDoc::kNewDocument);
    const fs::path file = m_home.Path() / "logo.kvn";
    ASSERT_TRUE(logo->DoSave(file.string(), true));
    Sequence told({{Sequence::Key(WXK_RETURN)}});
    CKorvaneDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(wxString::FromUTF8(file.string())));
    EXPECT_TRUE(told.Finished());
    EXPECT_EQ(told.Messages(), std::vector<std::string>{"Materials Replaced\n\nThe document\n" + file.string() +
                                                         "\nuses materials that are not in the material library:\n"
                                                         "    Brass\n\nTheir surfaces have the default material in "
                                                         "their place."});
    ASSERT_EQ(reopened.GetScene()->GetChildCount(), 1);
    const CSurfaceMaterial* slot = reopened.GetScene()->GetHeadChild()->GetSurfaceMaterials().GetAt(0);
    ASSERT_NE(slot->GetMaterial(), nullptr);
    EXPECT_EQ(slot->GetMaterial()->GetName(), kDefaultMaterial);
    EXPECT_EQ(errors.Text(), "");
}

SERIAL_TEST_F(MaterialUsers, RenamingAMaterialNamesItsOpenDocumentsAndNoKeepsTheNameWithRealInput)
{
    CMaterial* brass = g_materialCategories->FindMaterial("Brass");
    ASSERT_NE(brass, nullptr);
    Document("logo.kvn", brass);
    Document("plain.kvn", nullptr);
    const std::vector<Sequence::Step> rename = {
        ClickButton(CEditMaterialDlg::kNameId), Sequence::Key('a', wxMOD_CONTROL), Sequence::Type("Bronze"),
        ClickButton(kIdOk)};

    std::vector<Sequence::Step> kept = rename;
    kept.insert(kept.begin(), [&](wxDialog&) {
        EXPECT_EQ(brass->GetName(), "Brass");
        EXPECT_EQ(FilesOf("Alloys"), (std::vector<std::string>{"Brass.kvm", "Copper.kvm"}));
    });

    // Edit, rename, No: the dialog comes back with the new name, and Cancel keeps the
    // material as it was. Edit, rename, Yes: renamed, the file too.
    Sequence dialogs({{ClickPage(CMaterials::kEditId), ClickPage(CMaterials::kEditId), ClickButton(wxID_OK)},
                      rename,
                      {Sequence::Key('n', wxMOD_ALT)},
                      {ClickButton(kIdCancel)},
                      kept,
                      {Sequence::Key('y', wxMOD_ALT)}});
    RunSetupSheet(m_frame, kSetupMaterials);
    ASSERT_TRUE(dialogs.Finished());
    const std::string warning = "Warning: Material Renamed.\n\nDocuments know a material by its name.\nThese open "
                                "documents use \"Brass\":\n    logo.kvn\nSave them to keep the material under its "
                                "new name \"Bronze\". Their files name it \"Brass\" until then, and open again with "
                                "the default material in its place.\n\nWould you like to continue renaming this "
                                "material?";
    EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{warning, warning}));
    ASSERT_EQ(dialogs.AllShown().size(), 6u);
    EXPECT_EQ(brass->GetName(), "Bronze");
    EXPECT_EQ(FilesOf("Alloys"), (std::vector<std::string>{"Bronze.kvm", "Copper.kvm"}));
}

} // namespace
} // namespace materials_test
