/*
 * Forwards to the document's progress calls only while m_shown is true; End clears it, so an early
 * End followed by the destructor's ends the progress just once.
 */
#include "document/DocumentProgress.h"

#include "document/CKorvaneDoc.h"

DocumentProgress::DocumentProgress(CKorvaneDoc& doc, bool shown, const std::string& text) : m_doc(doc), m_shown(shown)
{
    if (!m_shown)
        return;
    m_doc.BeginProgress();
    m_doc.SetProgressText(text);
    m_doc.SetProgressRange(0, 100);
    m_doc.SetProgressPosition(0);
}

DocumentProgress::~DocumentProgress()
{
    End();
}

void DocumentProgress::SetPosition(int position)
{
    if (m_shown)
        m_doc.SetProgressPosition(position);
}

void DocumentProgress::End()
{
    if (m_shown)
        m_doc.EndProgress();
    m_shown = false;
}
