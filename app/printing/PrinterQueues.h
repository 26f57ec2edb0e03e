#pragma once
// The printers the print dialog offers: the print server's queues, with what the server
// says of each, and after them the entry that writes the page to a PDF file.
#include <functional>
#include <string>
#include <vector>

namespace printing {

struct PrinterQueue {
    std::string name;
    std::string status;
    std::string type;
    std::string where;
    std::string comment;
    bool isDefault = false;
    // The queue's default resolution in dots per inch; 0 when it names none.
    int resolutionX = 0;
    int resolutionY = 0;
    // The PDF file entry rather than a queue.
    bool toFile = false;
};

// The name of the PDF file entry, the last of the list.
extern const char* const kPrintToFileName;

// The server's queues (none when no server answers), then the PDF file entry. Where the
// server's client library cannot be loaded, the PDF entry's comment says so.
std::vector<PrinterQueue> ListPrinters();
// The queue the server names as the default; none when it names none.
const PrinterQueue* FindDefaultQueue(const std::vector<PrinterQueue>& printers);
// The queue of that name; none when there is none (the PDF entry is no queue).
const PrinterQueue* FindQueue(const std::vector<PrinterQueue>& printers, const std::string& name);

// Reads a resolution option such as "600dpi", "600x300dpi" or "236dpcm" into dots per
// inch; false when the text is no resolution.
bool ParseResolution(const std::string& text, int* x, int* y);

// Replaces where the queues come from (tests); an empty source brings the server back.
using QueueSource = std::function<std::vector<PrinterQueue>()>;
void SetQueueSource(QueueSource source);
// Replaces the server's client library by the library of that name (tests); an empty
// name brings the installed one back. It is loaded at the next listing.
void SetPrintServerLibrary(const std::string& name);

} // namespace printing
