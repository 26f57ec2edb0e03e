/*
 * Loads or clears a page whenever it is activated, and writes its controls into the working copy
 * when it is left.
 */
#include "properties/ObjectPropertyPage.h"

wxIMPLEMENT_CLASS(ObjectPropertyPage, PropertyPage);

ObjectPropertyPage::ObjectPropertyPage(int templateId, unsigned captionId) : PropertyPage(templateId, captionId) {}

bool ObjectPropertyPage::OnSetActive()
{
    PropertyPage::OnSetActive();
    if (IsKindAttached())
        LoadControls();
    else
        ClearControls();
    return true;
}

bool ObjectPropertyPage::OnKillActive()
{
    OnOK();
    return true;
}
