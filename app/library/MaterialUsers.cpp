/*
 * Builds the warnings for a library material that is about to be removed or renamed. Both start
 * from OpenUsers, whose empty text means that no open document uses the material: the removal
 * question then stays as it is, and the rename goes ahead unasked. RemoveMaterialQuestion only
 * returns its text, while ConfirmMaterialRename also shows the box.
 */
#include "library/MaterialUsers.h"

#include "dialogs/AppMessageBox.h"
#include "program/ApplicationServices.h"
#include "material/CMaterial.h"
#include "resources/AppStrings.h"

#include <wx/defs.h>

#include <vector>

namespace {

constexpr unsigned kRemoveQuestion = 3023;

// "These open documents use ...:" and the documents' names, a line each; empty when no
// open document uses the material.
std::string OpenUsers(const CMaterial* material, const std::string& what)
{
    const std::vector<std::string> users = TheApplication().DocumentsUsingMaterial(material);
    if (users.empty())
        return {};
    std::string text = "These open documents use " + what + ":";
    for (const std::string& name : users)
        text += "\n    " + name;
    return text;
}

} // namespace

std::string RemoveMaterialQuestion(const CMaterial* material)
{
    std::string question = LoadAppString(kRemoveQuestion);
    const std::string users = OpenUsers(material, "this material");
    // The last blank line marks where the closing paragraph starts; a message without one is
    // returned unextended.
    const std::size_t last = question.rfind("\n\n");
    if (users.empty() || last == std::string::npos)
        return question;
    // Text put in at the blank line leaves that line after it: "A\n\nB" becomes "A\n\nusers\n\nB".
    return question.insert(last, "\n\n" + users +
                                     "\nOnce saved, they open again with the default material in its place.");
}

bool ConfirmMaterialRename(const CMaterial* material, const std::string& oldName, wxWindow* parent)
{
    // The material already carries its new name at this point, so the old one has to come from the
    // caller.
    const std::string users = OpenUsers(material, "\"" + oldName + "\"");
    if (users.empty())
        return true;
    const std::string text = "Warning: Material Renamed.\n\nDocuments know a material by its name.\n" + users +
                             "\nSave them to keep the material under its new name \"" + material->GetName() +
                             "\". Their files name it \"" + oldName +
                             "\" until then, and open again with the default material in its place.\n\n"
                             "Would you like to continue renaming this material?";
    return AppMessageBox(text, wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}
