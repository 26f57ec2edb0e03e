#include "printing/PrinterQueues.h"

#include "system/SharedLibrary.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace printing {

const char* const kPrintToFileName = "Print to File (PDF)";

namespace {

// The print server's client library, as the program was built against it.
const char* const kCupsLibrary = "libcups.so.2";

QueueSource& Source()
{
    static QueueSource source;
    return source;
}

// The print server's calls. The client library is loaded when the queues are first
// listed, not with the program: with what it brings (encryption, Kerberos, service
// discovery) it is some twenty libraries that every start would otherwise load and set up
// for a dialog that most sessions never open.
struct CupsCalls {
    decltype(&::cupsGetDests2) getDests = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    // Why the server cannot be asked, in the user's words; empty when it can.
    std::string problem;
};

std::string& LibraryName()
{
    static std::string name = kCupsLibrary;
    return name;
}

CupsCalls LoadCups(const std::string& name)
{
    CupsCalls calls;
    platform::SharedLibrary library(name);
    if (library.Find("cupsGetDests2", calls.getDests) && library.Find("cupsGetOption", calls.getOption) &&
        library.Find("cupsFreeDests", calls.freeDests)) {
        library.Keep();
        return calls;
    }
    calls = CupsCalls();
    calls.problem = "The printers cannot be listed: the printing library " + name +
                    " cannot be loaded (" + library.Error() + ").";
    return calls;
}

// The calls through the library named now, loaded at the first use of that name.
const CupsCalls& Cups()
{
    static std::unique_ptr<CupsCalls> loaded;
    static std::string loadedName;
    if (!loaded || loadedName != LibraryName()) {
        loadedName = LibraryName();
        loaded = std::make_unique<CupsCalls>(LoadCups(loadedName));
    }
    return *loaded;
}

std::string OptionOf(const CupsCalls& cups, const cups_dest_t& dest, const char* name)
{
    const char* value = cups.getOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

// The queue's state as the dialog's status line shows it.
std::string StatusOf(const CupsCalls& cups, const cups_dest_t& dest)
{
    const std::string state = OptionOf(cups, dest, "printer-state");
    std::string status = state == "4" ? "Printing" : state == "5" ? "Stopped" : "Ready";
    if (OptionOf(cups, dest, "printer-is-accepting-jobs") == "false")
        status += ", not accepting jobs";
    const std::string message = OptionOf(cups, dest, "printer-state-message");
    if (!message.empty())
        status += "; " + message;
    return status;
}

// The server's queues; none when no server answers or its library cannot be loaded.
std::vector<PrinterQueue> ServerQueues(const CupsCalls& cups)
{
    std::vector<PrinterQueue> queues;
    if (!cups.problem.empty())
        return queues;
    cups_dest_t* dests = nullptr;
    const int count = cups.getDests(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (!dest.name || dest.instance)
            continue;
        PrinterQueue queue;
        queue.name = dest.name;
        queue.status = StatusOf(cups, dest);
        queue.type = OptionOf(cups, dest, "printer-make-and-model");
        queue.where = OptionOf(cups, dest, "printer-location");
        queue.comment = OptionOf(cups, dest, "printer-info");
        queue.isDefault = dest.is_default != 0;
        for (const char* option : {"printer-resolution", "Resolution"})
            if (ParseResolution(OptionOf(cups, dest, option), &queue.resolutionX, &queue.resolutionY))
                break;
        queues.push_back(queue);
    }
    cups.freeDests(count, dests);
    return queues;
}

} // namespace

std::vector<PrinterQueue> ListPrinters()
{
    std::vector<PrinterQueue> printers;
    PrinterQueue file;
    if (Source()) {
        printers = Source()();
    } else {
        const CupsCalls& cups = Cups();
        printers = ServerQueues(cups);
        // Where the server's library is missing, the one entry left says why.
        file.comment = cups.problem;
    }
    file.name = kPrintToFileName;
    file.status = "Ready";
    file.type = "PDF document";
    file.where = "File";
    file.toFile = true;
    printers.push_back(file);
    return printers;
}

const PrinterQueue* FindDefaultQueue(const std::vector<PrinterQueue>& printers)
{
    for (const PrinterQueue& queue : printers)
        if (queue.isDefault && !queue.toFile)
            return &queue;
    return nullptr;
}

const PrinterQueue* FindQueue(const std::vector<PrinterQueue>& printers, const std::string& name)
{
    for (const PrinterQueue& queue : printers)
        if (queue.name == name && !queue.toFile)
            return &queue;
    return nullptr;
}

bool ParseResolution(const std::string& text, int* x, int* y)
{
    const char* at = text.c_str();
    char* end = nullptr;
    const long first = std::strtol(at, &end, 10);
    if (end == at || first <= 0)
        return false;
    long second = first;
    if (*end == 'x') {
        at = end + 1;
        second = std::strtol(at, &end, 10);
        if (end == at || second <= 0)
            return false;
    }
    double factor = 0;
    if (std::strcmp(end, "dpi") == 0)
        factor = 1.0;
    else if (std::strcmp(end, "dpcm") == 0)
        factor = 2.54;
    else
        return false;
    *x = int(double(first) * factor + 0.5);
    *y = int(double(second) * factor + 0.5);
    return true;
}

void SetQueueSource(QueueSource source)
{
    Source() = std::move(source);
}

void SetPrintServerLibrary(const std::string& name)
{
    LibraryName() = name.empty() ? kCupsLibrary : name;
}

} // namespace printing
