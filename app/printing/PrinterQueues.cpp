#include "printing/PrinterQueues.h"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

namespace printing {

const char* const kPrintToFileName = "Print to File (PDF)";

namespace {

QueueSource& Source()
{
    static QueueSource source;
    return source;
}

std::string OptionOf(const cups_dest_t& dest, const char* name)
{
    const char* value = cupsGetOption(name, dest.num_options, dest.options);
    return value ? value : "";
}

// The queue's state as the dialog's status line shows it.
std::string StatusOf(const cups_dest_t& dest)
{
    const std::string state = OptionOf(dest, "printer-state");
    std::string status = state == "4" ? "Printing" : state == "5" ? "Stopped" : "Ready";
    if (OptionOf(dest, "printer-is-accepting-jobs") == "false")
        status += ", not accepting jobs";
    const std::string message = OptionOf(dest, "printer-state-message");
    if (!message.empty())
        status += "; " + message;
    return status;
}

std::vector<PrinterQueue> ServerQueues()
{
    std::vector<PrinterQueue> queues;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        if (!dest.name || dest.instance)
            continue;
        PrinterQueue queue;
        queue.name = dest.name;
        queue.status = StatusOf(dest);
        queue.type = OptionOf(dest, "printer-make-and-model");
        queue.where = OptionOf(dest, "printer-location");
        queue.comment = OptionOf(dest, "printer-info");
        queue.isDefault = dest.is_default != 0;
        for (const char* option : {"printer-resolution", "Resolution"})
            if (ParseResolution(OptionOf(dest, option), &queue.resolutionX, &queue.resolutionY))
                break;
        queues.push_back(queue);
    }
    cupsFreeDests(count, dests);
    return queues;
}

} // namespace

std::vector<PrinterQueue> ListPrinters()
{
    std::vector<PrinterQueue> printers = Source() ? Source()() : ServerQueues();
    PrinterQueue file;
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

} // namespace printing
