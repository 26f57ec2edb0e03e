/*
 * Changes and reads the caption of the accept button in a wxFileDialog by calling GTK functions
 * looked up by name at run time. Both public functions first find the button widget through the
 * dialog's native handle, then call the label functions on it. A missing function or widget ends
 * in false or an empty string.
 */
#include "dialogs/FileDialogButton.h"

#include "system/ToolkitFunction.h"

#include <wx/filedlg.h>

namespace {

// The toolkit's answer code of a chooser's OK button.
constexpr int kResponseAccept = -3;

void* AcceptButton(wxFileDialog& dialog)
{
    using WidgetForResponse = void*(void*, int);
    // Looked up on the first call only; the result is kept for later calls, null included.
    static WidgetForResponse* const widgetFor =
        platform::ToolkitFunction<WidgetForResponse>("gtk_dialog_get_widget_for_response");
    void* chooser = dialog.GetHandle();
    return widgetFor && chooser ? widgetFor(chooser, kResponseAccept) : nullptr;
}

// "&Import" as the toolkit writes mnemonics: "_Import"; "&&" is a plain "&" and a plain
// "_" is doubled.
std::string ToolkitMnemonics(const std::string& caption)
{
    std::string out;
    // "&Save && Go_on" comes out as "_Save & Go__on"; the pair is tested first, or "&&" would give
    // two underscores.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (c == '&') {
            out += '_';
        } else if (c == '_') {
            out += "__";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

bool SetAcceptButtonCaption(wxFileDialog& dialog, const std::string& caption)
{
    using SetLabel = void(void*, const char*);
    using SetFlag = void(void*, int);
    static SetLabel* const setLabel = platform::ToolkitFunction<SetLabel>("gtk_button_set_label");
    static SetFlag* const setUnderline = platform::ToolkitFunction<SetFlag>("gtk_button_set_use_underline");
    // The chooser's button names a stock item, whose own label would win over ours.
    static SetFlag* const setStock = platform::ToolkitFunction<SetFlag>("gtk_button_set_use_stock");
    void* button = AcceptButton(dialog);
    // Only the button and the label function are required; the two flag setters below are skipped
    // when absent.
    if (!button || !setLabel)
        return false;
    if (setStock)
        setStock(button, 0);
    if (setUnderline)
        setUnderline(button, 1);
    setLabel(button, ToolkitMnemonics(caption).c_str());
    return true;
}

std::string GetAcceptButtonCaption(wxFileDialog& dialog)
{
    using GetLabel = const char*(void*);
    static GetLabel* const getLabel = platform::ToolkitFunction<GetLabel>("gtk_button_get_label");
    void* button = AcceptButton(dialog);
    const char* label = button && getLabel ? getLabel(button) : nullptr;
    return label ? label : "";
}
