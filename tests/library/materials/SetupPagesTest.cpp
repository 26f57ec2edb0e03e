// The Materials and Templates pages of the Setup sheet, each in a sheet of its own: the
// operations on the library with the folder's files after each, and the sheet's Cancel
// turning into Close.
#include "MaterialsFixture.h"

#include "controls/CImagePreviewButton.h"
#include "image/CMipmapImage.h"
#include "library/CEditMaterialDlg.h"
#include "library/CMaterials.h"
#include "library/CMoveCategoryDialog.h"
#include "library/CTemplatesPage.h"
#include "material/CMaterialCategoryList.h"
#include "program/DialogIds.h"
#include "resources/AppStrings.h"
#include "scene/SceneTemplateList.h"
#include "dialogs/AppMessageBox.h"
#include "shell/CKorvaneApp.h"
#include "dialogs/CNameDialog.h"
#include "program/ProgramGlobals.h"
#include "support/FileSizeLimit.h"
#include "support/PermissionsBind.h"
#include "support/SetupSheet.h"
#include "support/TestPaths.h"
#include "shell/TemplateFiles.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using materials_test::MaterialsTest;
using Files = std::vector<std::string>;

namespace {

class SetupPage : public MaterialsTest {
protected:
    void TearDown() override
    {
        m_sheet.Close();
        g_sceneTemplates.RemoveAll();
        MaterialsTest::TearDown();
    }
    template <class Page>
    Page* Sheet()
    {
        return m_sheet.Open<Page>(m_frame);
    }
    bool Closes() const { return m_sheet.Closes(); }
    static void Select(wxListBox* list, int index) { test::SelectListItem(list, index); }
    // Answers the next dialog of type D with `drive`, then runs `action`, which opens it.
    template <class D>
    void WithDialog(std::function<void(D&)> drive, const std::function<void()>& action)
    {
        bool ran = false;
        colors_test::WhenDialogOpens<D>([&](D& dialog) {
            ran = true;
            drive(dialog);
        });
        action();
        EXPECT_TRUE(ran);
    }
    static std::function<void(CEditMaterialDlg&)> Rename(const std::string& name, const std::string& display = {})
    {
        return [=](CEditMaterialDlg& dialog) {
            dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CEditMaterialDlg::kNameId))->SetValue(name);
            if (!display.empty())
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CEditMaterialDlg::kDisplayNameId))->SetValue(display);
            colors_test::PressButton(&dialog, kIdOk);
        };
    }
    // Every message box is answered (wxOK unless a test says otherwise) and recorded.
    test::MessageRecorder m_messages;
    test::SetupSheet m_sheet;
};

std::vector<std::string> Names(wxListBox* list)
{
    std::vector<std::string> names;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        names.push_back(list->GetString(i).utf8_string());
    return names;
}

} // namespace

TEST_F(SetupPage, MaterialsOperationsWriteTheFolderAtOnce)
{
    ListShapesFont();
    WriteMaterial("Wood", "Oak");
    WriteMaterial("Wood", "Oak (1)");
    fs::create_directories(MaterialsFolder() / "Metal");
    LoadLibrary();
    auto* page = Sheet<CMaterials>();
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Compatibility", "Metal", "Wood"}));
    Select(page->GetCategoryList(), 2);
    EXPECT_EQ(Names(page->GetMaterialList()), (Files{"Oak", "Oak (1)"}));
    EXPECT_FALSE(Closes());

    // Add.
    WithDialog<CEditMaterialDlg>(Rename("Elm", "Elm wood"), [&] { page->OnAdd(); });
    EXPECT_EQ(FilesOf("Wood"), (Files{"Elm.kvm", "Oak (1).kvm", "Oak.kvm"}));
    EXPECT_EQ(page->GetCurrentMaterial()->GetName(), "Elm");
    EXPECT_TRUE(Closes());

    // Edit with a rename: the new file, the old one gone, the list in order.
    WithDialog<CEditMaterialDlg>(Rename("Pine"), [&] { page->OnEdit(); });
    EXPECT_EQ(FilesOf("Wood"), (Files{"Oak (1).kvm", "Oak.kvm", "Pine.kvm"}));
    EXPECT_EQ(Names(page->GetMaterialList()), (Files{"Oak", "Oak (1)", "Pine"}));
    EXPECT_EQ(page->GetCurrentMaterialIndex(), 2);

    // Copy of Oak while Oak (1) exists: Oak (2), with Oak's display name and preview.
    Select(page->GetMaterialList(), 0);
    CMaterial* oak = page->GetCurrentMaterial();
    page->OnCopy();
    EXPECT_EQ(FilesOf("Wood"), (Files{"Oak (1).kvm", "Oak (2).kvm", "Oak.kvm", "Pine.kvm"}));
    CMaterial* copy = g_materialCategories->FindMaterial("Oak (2)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(page->GetCurrentMaterial(), copy);
    EXPECT_EQ(copy->GetDisplayName(), oak->GetDisplayName());
    ASSERT_NE(copy->GetPreview(), nullptr);
    ASSERT_NE(oak->GetPreview(), nullptr);
    EXPECT_EQ(copy->GetPreview()->GetSize(), oak->GetPreview()->GetSize());

    // Remove after the question.
    m_messages.answer = wxYES;
    page->OnRemove();
    ASSERT_EQ(m_messages.texts.size(), 1u);
    EXPECT_EQ(m_messages.texts[0], LoadAppString(3023));
    EXPECT_EQ(FilesOf("Wood"), (Files{"Oak (1).kvm", "Oak.kvm", "Pine.kvm"}));
    EXPECT_EQ(g_materialCategories->FindMaterial("Oak (2)"), nullptr);

    // Move to the category it is in: nothing.
    Select(page->GetMaterialList(), 0);
    WithDialog<CMoveCategoryDialog>(
        [](CMoveCategoryDialog& dialog) {
            EXPECT_EQ(dialog.GetChosenIndex(), 0);
            dialog.GetList()->SetSelection(2);
            wxCommandEvent event(wxEVT_LISTBOX, CMoveCategoryDialog::kListId);
            dialog.GetList()->GetEventHandler()->ProcessEvent(event);
            colors_test::PressButton(&dialog, kIdOk);
        },
        [&] { page->OnMove(); });
    EXPECT_EQ(FilesOf("Wood"), (Files{"Oak (1).kvm", "Oak.kvm", "Pine.kvm"}));
    // Move to Metal.
    WithDialog<CMoveCategoryDialog>(
        [](CMoveCategoryDialog& dialog) {
            dialog.GetList()->SetSelection(1);
            wxCommandEvent event(wxEVT_LISTBOX, CMoveCategoryDialog::kListId);
            dialog.GetList()->GetEventHandler()->ProcessEvent(event);
            colors_test::PressButton(&dialog, kIdOk);
        },
        [&] { page->OnMove(); });
    EXPECT_EQ(FilesOf("Wood"), (Files{"Oak (1).kvm", "Pine.kvm"}));
    EXPECT_EQ(FilesOf("Metal"), (Files{"Oak.kvm"}));
    EXPECT_EQ(page->GetCurrentCategoryIndex(), 1);
    EXPECT_EQ(Names(page->GetMaterialList()), (Files{"Oak"}));
}

// A material that cannot be saved (here the category's folder has become a file) comes
// back in the dialog as the user left it, to be tried again or cancelled; an edit that
// comes back and is then cancelled leaves the material as it was saved.
TEST_F(SetupPage, AMaterialThatCannotBeSavedComesBackInTheDialogAsTyped)
{
    ListShapesFont();
    WriteMaterial("Wood", "Oak");
    LoadLibrary();
    auto* page = Sheet<CMaterials>();
    Select(page->GetCategoryList(), 1);
    const fs::path wood = MaterialsFolder() / "Wood";
    const fs::path aside = MaterialsFolder() / "Wood aside";
    const auto blockFolder = [&] {
        fs::rename(wood, aside);
        std::ofstream(wood) << "not a folder";
    };
    const auto freeFolder = [&] {
        fs::remove(wood);
        fs::rename(aside, wood);
    };
    const auto text = [](CEditMaterialDlg& dialog, int id) {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue().utf8_string();
    };

    blockFolder();
    std::string nameShownAgain, displayShownAgain;
    WithDialog<CEditMaterialDlg>(
        [&](CEditMaterialDlg& dialog) {
            colors_test::WhenDialogOpens<CEditMaterialDlg>([&](CEditMaterialDlg& again) {
                nameShownAgain = text(again, CEditMaterialDlg::kNameId);
                displayShownAgain = text(again, CEditMaterialDlg::kDisplayNameId);
                freeFolder();
                colors_test::PressButton(&again, kIdOk);
            });
            Rename("Elm", "Elm wood")(dialog);
        },
        [&] { page->OnAdd(); });
    EXPECT_EQ(m_messages.texts.size(), 1u);
    EXPECT_EQ(nameShownAgain, "Elm");
    EXPECT_EQ(displayShownAgain, "Elm wood");
    EXPECT_EQ(FilesOf("Wood"), (Files{"Elm.kvm", "Oak.kvm"}));
    ASSERT_NE(page->GetCurrentMaterial(), nullptr);
    EXPECT_EQ(page->GetCurrentMaterial()->GetDisplayName(), "Elm wood");

    // Elm renamed to Pine while the folder is blocked: refused, shown again with the new
    // name, then cancelled.
    m_messages.texts.clear();
    CMaterial* elm = page->GetCurrentMaterial();
    blockFolder();
    nameShownAgain.clear();
    WithDialog<CEditMaterialDlg>(
        [&](CEditMaterialDlg& dialog) {
            colors_test::WhenDialogOpens<CEditMaterialDlg>([&](CEditMaterialDlg& again) {
                nameShownAgain = text(again, CEditMaterialDlg::kNameId);
                colors_test::PressButton(&again, kIdCancel);
            });
            Rename("Pine")(dialog);
        },
        [&] { page->OnEdit(); });
    freeFolder();
    EXPECT_EQ(m_messages.texts.size(), 1u);
    EXPECT_EQ(nameShownAgain, "Pine");
    EXPECT_EQ(elm->GetName(), "Elm");
    EXPECT_EQ(FilesOf("Wood"), (Files{"Elm.kvm", "Oak.kvm"}));
}

// A library whose folders the user may not write in: a rename and a new category say that
// the library folder is read-only, naming the file or folder, and the material keeps its
// name and file.
TEST_F(SetupPage, AReadOnlyLibraryIsNamedAndKeepsTheMaterialAsItWas)
{
    ListShapesFont();
    WriteMaterial("Wood", "Oak");
    LoadLibrary();
    auto* page = Sheet<CMaterials>();
    Select(page->GetCategoryList(), 1);
    Select(page->GetMaterialList(), 0);
    CMaterial* oak = page->GetCurrentMaterial();
    ASSERT_NE(oak, nullptr);
    const fs::path wood = MaterialsFolder() / "Wood";
    const fs::perms open = fs::status(wood).permissions();
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(wood, write, fs::perm_options::remove);
    fs::permissions(MaterialsFolder(), write, fs::perm_options::remove);
    {
        const test::PermissionsBind bind;
        WithDialog<CEditMaterialDlg>(
            [&](CEditMaterialDlg& dialog) {
                colors_test::WhenDialogOpens<CEditMaterialDlg>(
                    [](CEditMaterialDlg& again) { colors_test::PressButton(&again, kIdCancel); });
                Rename("Pine")(dialog);
            },
            [&] { page->OnEdit(); });
        WithDialog<CNameDialog>(
            [](CNameDialog& dialog) {
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId))->SetValue("Metal");
                colors_test::PressButton(&dialog, wxID_OK);
            },
            [&] { page->OnNewCategory(); });
    }
    fs::permissions(MaterialsFolder(), open);
    fs::permissions(wood, open);
    const auto readOnly = [](const fs::path& folder) {
        return "The library folder\n" + folder.string() + "\nis read-only: you do not have permission to write in it.";
    };
    EXPECT_EQ(m_messages.texts,
              (Files{"Error: Adding Material.\n\nKorvane could not write the file\n" + (wood / "Pine.kvm").string() +
                         "\n\n" + readOnly(wood),
                     "Error: Category Folder Creation Failed\n\nKorvane could not make the folder\n" +
                         (MaterialsFolder() / "Metal").string() + "\nfor the new category.\n\n" +
                         readOnly(MaterialsFolder())}));
    EXPECT_EQ(oak->GetName(), "Oak");
    EXPECT_EQ(Names(page->GetMaterialList()), Files{"Oak"});
    EXPECT_EQ(FilesOf("Wood"), Files{"Oak.kvm"});
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Compatibility", "Wood"}));
}

TEST_F(SetupPage, NewCategories)
{
    WriteMaterial("Wood", "Oak");
    LoadLibrary();
    // A file where the folder would go makes the folder fail.
    std::ofstream(MaterialsFolder() / "Blocked") << "x";
    auto* page = Sheet<CMaterials>();
    const auto create = [&](const std::string& name) {
        WithDialog<CNameDialog>(
            [name](CNameDialog& dialog) {
                EXPECT_EQ(dialog.GetTitle(), "New Category");
                dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CNameDialog::nameId))->SetValue(name);
                colors_test::PressButton(&dialog, wxID_OK);
            },
            [&] { page->OnNewCategory(); });
    };
        create("");
    create("Blocked");
    ASSERT_EQ(m_messages.texts.size(), 2u);
    EXPECT_EQ(m_messages.texts[0], LoadAppString(3025));
    EXPECT_EQ(m_messages.texts[1], LoadAppString(3024));
    EXPECT_FALSE(Closes());

    create("Metal/Brushed");
    EXPECT_TRUE(fs::is_directory(MaterialsFolder() / "Metal Brushed"));
    EXPECT_EQ(Names(page->GetCategoryList()), (Files{"Compatibility", "Metal Brushed", "Wood"}));
    EXPECT_EQ(page->GetCurrentCategory()->GetName(), "Metal Brushed");
    EXPECT_TRUE(page->GetMaterialList()->IsEmpty());
    EXPECT_FALSE(page->FindWindow(CMaterials::kEditId)->IsEnabled());
    EXPECT_TRUE(Closes());

    // An existing name selects that category and makes nothing.
    const auto folders = std::distance(fs::directory_iterator(MaterialsFolder()), fs::directory_iterator());
    create("Wood");
    EXPECT_EQ(std::distance(fs::directory_iterator(MaterialsFolder()), fs::directory_iterator()), folders);
    EXPECT_EQ(page->GetCurrentCategory()->GetName(), "Wood");
    EXPECT_EQ(Names(page->GetMaterialList()), (Files{"Oak"}));
    EXPECT_EQ(m_messages.texts.size(), 2u);
}

TEST_F(SetupPage, ReadOnlyMaterialsAndTheDefaultMaterial)
{
    ListShapesFont();
    const fs::path oak = WriteMaterial("Wood", "Oak");
    WriteMaterial("Wood", "Pine");
    fs::permissions(oak, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    LoadLibrary();
    auto* page = Sheet<CMaterials>();
    Select(page->GetCategoryList(), 1);
    for (int index : {0, 1}) {
        Select(page->GetMaterialList(), index);
        for (int id : {CMaterials::kEditId, CMaterials::kRemoveId, CMaterials::kMoveId})
            EXPECT_EQ(page->FindWindow(id)->IsEnabled(), index == 1) << index << " " << id;
        EXPECT_TRUE(page->FindWindow(CMaterials::kCopyId)->IsEnabled());
        EXPECT_TRUE(page->GetPreview()->HasPicture());
    }

    // The default material has no file until it is edited. It is made with a name only, so
    // the dialog asks for a display name before it closes.
    Select(page->GetCategoryList(), 0);
    Select(page->GetMaterialList(), 0);
    ASSERT_EQ(page->GetCurrentMaterial()->GetName(), "KV Default Material");
    EXPECT_TRUE(page->FindWindow(CMaterials::kEditId)->IsEnabled());
        WithDialog<CEditMaterialDlg>(
        [](CEditMaterialDlg& dialog) {
            colors_test::PressButton(&dialog, kIdOk);
            Rename("KV Default Material", "Default")(dialog);
        },
        [&] { page->OnEdit(); });
    EXPECT_EQ(m_messages.texts, (Files{LoadAppString(3026)}));
    EXPECT_EQ(FilesOf("Compatibility"), (Files{"KV Default Material.kvm"}));
    EXPECT_EQ(page->GetCurrentMaterial()->GetDisplayName(), "Default");
}

// A material whose file cannot be removed stays in the library and says why; had it gone
// from the list only, it would come back at the next start.
TEST_F(SetupPage, AMaterialWhoseFileCannotBeRemovedStays)
{
    ListShapesFont();
    const fs::path oak = WriteMaterial("Wood", "Oak");
    LoadLibrary();
    auto* page = Sheet<CMaterials>();
    Select(page->GetCategoryList(), 1);
    Select(page->GetMaterialList(), 0);
    // Something the system will not remove where the file was: a folder with a file in it.
    fs::remove(oak);
    fs::create_directories(oak / "inside");
    m_messages.answer = wxYES;
    page->OnRemove();
    ASSERT_EQ(m_messages.texts.size(), 2u);
    EXPECT_EQ(m_messages.texts[0], LoadAppString(3023));
    EXPECT_EQ(m_messages.texts[1].rfind("Error Removing File:\n\nThe file\n" + oak.string() +
                                            "\ncould not be removed from the library.\n\n",
                                        0),
              0u)
        << m_messages.texts[1];
    EXPECT_EQ(Names(page->GetMaterialList()), (Files{"Oak"}));
    EXPECT_NE(g_materialCategories->FindMaterial("Oak"), nullptr);
    EXPECT_FALSE(Closes());
}

TEST_F(SetupPage, TemplatesInstallAndRefuse)
{
    test::TempDir outside;
    using wizard_test::SaveTemplate;
    SaveTemplate(outside / "logo.kvt", {"Logo", {"Logo"}});
    SaveTemplate(outside / "other.kvt", {"Logo", {"Other"}});
    SaveTemplate(outside / "unnamed.kvt", {"", {"X"}});
    SaveTemplate(outside / "nopicture.kvt", {"Bare", {"X"}, false, false});
    SaveTemplate(outside / "nosummary.kvt", {"Plain", {"X"}, false, true, false});
    fs::create_symlink(outside / "nowhere.kvt", outside / "gone.kvt");
    fs::create_directories(g_templatesFolder);

    auto* page = Sheet<CTemplatesPage>();
    // No template yet: an empty list and preview, Remove disabled.
    EXPECT_TRUE(page->GetList()->IsEmpty());
    EXPECT_FALSE(page->GetPreview()->HasPicture());
    EXPECT_FALSE(page->FindWindow(CTemplatesPage::kRemoveId)->IsEnabled());

    m_messages.answer = wxYES;
    EXPECT_TRUE(page->InstallTemplate((outside / "logo.kvt").string()));
    EXPECT_EQ(Names(page->GetList()), (Files{"Logo"}));
    EXPECT_TRUE(page->GetPreview()->HasPicture());
    EXPECT_TRUE(Closes());

    struct Case {
        const char* file;
        std::string message;
    };
    char taken[2048];
    std::snprintf(taken, sizeof taken, LoadAppString(338).c_str(), "Logo");
    const Case cases[] = {
        {"logo.kvt", LoadAppString(363)}, // the file name exists in the folder
        {"other.kvt", taken},
        {"unnamed.kvt", "The file\n" + (outside / "unnamed.kvt").string() + "\n\n" + LoadAppString(339)},
        {"nopicture.kvt", "The file\n" + (outside / "nopicture.kvt").string() + "\n\n" + LoadAppString(339)},
        {"nosummary.kvt", "The file\n" + (outside / "nosummary.kvt").string() + "\n\n" + LoadAppString(339)},
        // A chosen file that is gone: said so, not blamed on a full disk.
        {"gone.kvt", "Korvane failed to add the requested template.\n\nThe file\n" + (outside / "gone.kvt").string() +
                         "\ndoes not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_messages.texts.clear();
        EXPECT_FALSE(page->InstallTemplate((outside / c.file).string()));
        ASSERT_EQ(m_messages.texts.size(), 1u);
        EXPECT_EQ(m_messages.texts[0], c.message);
        EXPECT_EQ(Names(page->GetList()), (Files{"Logo"}));
        // A refused file leaves no copy that would block a corrected one.
        EXPECT_EQ(fs::exists(fs::path(g_templatesFolder) / c.file), std::string(c.file) == "logo.kvt");
    }

    // A copy that the disk cuts short says why and leaves nothing in the folder.
    SaveTemplate(outside / "full.kvt", {"Full", {"F"}});
    {
        m_messages.texts.clear();
        const test::FileSizeLimit full(1024);
        ASSERT_TRUE(full.Ok());
        EXPECT_FALSE(page->InstallTemplate((outside / "full.kvt").string()));
    }
    ASSERT_EQ(m_messages.texts.size(), 1u);
    EXPECT_NE(m_messages.texts[0].find("Korvane could not write the file\n" + g_templatesFolder + "/full.kvt"),
              std::string::npos)
        << m_messages.texts[0];
    EXPECT_FALSE(fs::exists(fs::path(g_templatesFolder) / "full.kvt"));
    EXPECT_EQ(Names(page->GetList()), (Files{"Logo"}));

    // Removing the selected one of two: the remembered index, clamped to the shorter list.
    SaveTemplate(outside / "zebra.kvt", {"Zebra", {"Z"}});
    EXPECT_TRUE(page->InstallTemplate((outside / "zebra.kvt").string()));
    EXPECT_EQ(page->GetRememberedIndex(), 1);
    EXPECT_EQ(page->GetList()->GetSelection(), 1);
    page->OnRemove();
    EXPECT_FALSE(fs::exists(fs::path(g_templatesFolder) / "zebra.kvt"));
    EXPECT_EQ(Names(page->GetList()), (Files{"Logo"}));
    EXPECT_EQ(page->GetList()->GetSelection(), 0);
    EXPECT_TRUE(page->FindWindow(CTemplatesPage::kRemoveId)->IsEnabled());
}

// Add of a file that is in the Templates folder already: it is listed, and Add answers
// that it is installed already (not a failed copy); the file stays.
TEST_F(SetupPage, TemplatesOfTheFolderItselfAreInstalledAlready)
{
    using wizard_test::SaveTemplate;
    fs::create_directories(g_templatesFolder);
    const fs::path inside = fs::path(g_templatesFolder) / "inside.kvt";
    SaveTemplate(inside, {"Inside", {"In"}});
    auto* page = Sheet<CTemplatesPage>();
    EXPECT_EQ(Names(page->GetList()), (Files{"Inside"}));

    m_messages.answer = wxYES;
    m_messages.texts.clear();
    EXPECT_FALSE(page->InstallTemplate(inside.string()));
    ASSERT_EQ(m_messages.texts.size(), 1u);
    EXPECT_NE(m_messages.texts[0].find("already installed"), std::string::npos) << m_messages.texts[0];
    EXPECT_EQ(m_messages.texts[0].find("disk"), std::string::npos) << "not blamed on a full disk";
    EXPECT_EQ(Names(page->GetList()), (Files{"Inside"}));
    EXPECT_TRUE(fs::exists(inside));
}
