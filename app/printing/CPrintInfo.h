#pragma once
// What one print job carries from its preparation to its end: the dialog that chose the
// printer and the position, whether it prints without asking (the direct print of a
// command-line start) or only previews, whether to go on, the drawing rectangle of the
// page, and a pointer the view may use.
#include "afx/CRect.h"

#include <memory>
#include <string>

class CKorvanePrintDialog;
namespace printing {
class PrintContext;
}

struct CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    std::unique_ptr<CKorvanePrintDialog> m_pPD;
    bool m_bDirect = false;
    bool m_bPreview = false;
    bool m_bContinuePrinting = true;
    void* m_lpUserData = nullptr;
    CRect m_rectDraw;
    int m_nCurPage = 1;
    // The device of the running job (its resolution, margin and abort procedure).
    printing::PrintContext* m_context = nullptr;
    // The queue a direct print goes to; empty for the default queue.
    std::string m_printerName;
};
