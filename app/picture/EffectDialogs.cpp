/*
 * Finds a parent window for the effects' dialogs, runs the range dialog and narrows its answer to
 * 16 bits.
 */
#include "picture/EffectDialogs.h"

#include "picture/CRangeValueDlg.h"
#include "program/DialogIds.h"

#include <wx/app.h>

#include <algorithm>

wxWindow* EffectDialogParent()
{
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

std::int16_t ToParameter(int value)
{
    return std::int16_t(std::clamp(value, -32768, 32767));
}

bool EditRangeValue(std::int16_t& value, int minimum, int maximum, unsigned captionId, unsigned minimumLabelId,
                    unsigned maximumLabelId)
{
    CRangeValueDlg dialog(minimum, maximum, value, captionId, minimumLabelId, maximumLabelId, EffectDialogParent());
    // Any ending but OK leaves the caller's value untouched.
    if (dialog.ShowModal() != kIdOk)
        return false;
    // A typed 40000 is stored as 32767.
    value = ToParameter(dialog.m_value);
    return true;
}
