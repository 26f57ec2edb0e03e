#pragma once
// What the clipboard offers, kept from the toolkit's notice of each change of the
// clipboard's owner: at each notice the formats are asked for without waiting, and the
// answer is kept. Menu and tool bar states read what was kept. Asking the clipboard
// itself runs the event loop while the owner answers, and a state update run inside that
// loop would ask again while the first question is still open.
#include <wx/dataobj.h>

#include <set>
#include <string>

class ClipboardWatch {
public:
    // The watch of the display's clipboard, started on first use and kept with the
    // toolkit's clipboard object; none without the toolkit's clipboard.
    static ClipboardWatch* Get();

    // True when the clipboard last offered that format.
    bool Offers(const wxDataFormat& format) const;
    // Asks the clipboard for its formats, without waiting for the answer.
    void Refresh();

    ClipboardWatch(const ClipboardWatch&) = delete;
    ClipboardWatch& operator=(const ClipboardWatch&) = delete;

private:
    explicit ClipboardWatch(void* clipboard);

    static void OnOwnerChange(void* clipboard, void* event, void* watch);
    static void OnTargets(void* clipboard, void** atoms, int count, void* serial);
    static void Destroy(void* watch);

    void* m_clipboard;
    std::set<std::string> m_formats;
    // The number of the last question asked: only its answer is kept.
    std::size_t m_serial = 0;
};
