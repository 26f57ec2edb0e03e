#include "library/MaterialEditing.h"

#include "program/DialogIds.h"
#include "library/CEditMaterialDlg.h"
#include "library/MaterialFiles.h"
#include "library/MaterialUsers.h"
#include "material/CMaterial.h"

bool EditLibraryMaterial(CMaterialList* category, CMaterial* material, int index, wxWindow* parent)
{
    const CMaterial before(*material);
    for (bool refused = false;; refused = true) {
        CEditMaterialDlg dialog(material, index, parent);
        if (dialog.ShowModal() != kIdOk) {
            if (refused)
                *material = before;
            return false;
        }
        // A new name the user would not give a material that open documents use brings
        // the dialog back with the edit.
        if (material->GetName() != before.GetName() && !ConfirmMaterialRename(material, before.GetName(), parent))
            continue;
        // A write that fails takes the edit back; the dialog shows it again.
        const CMaterial edited(*material);
        if (SaveEditedMaterial(category, material, before))
            return true;
        *material = edited;
    }
}
