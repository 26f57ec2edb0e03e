#include "printing/CPrintInfo.h"

#include "printing/CKorvanePrintDialog.h"

CPrintInfo::CPrintInfo() = default;

CPrintInfo::~CPrintInfo()
{
    // The dialog is a window: it goes through the toolkit's deferred destruction.
    if (m_pPD)
        m_pPD.release()->Destroy();
}
