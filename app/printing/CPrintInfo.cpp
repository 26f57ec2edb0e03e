#include "printing/CPrintInfo.h"

#include "printing/CKorvanePrintDialog.h"

CPrintInfo::CPrintInfo() = default;

// The dialog has ended (or never run) by the time the job's information goes: it is
// deleted at once with its control objects.
CPrintInfo::~CPrintInfo() = default;
