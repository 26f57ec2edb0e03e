#include "document/CKorvaneDoc.h"

#include "shell/ProgramGlobals.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <filesystem>

CBitmapData* CKorvaneDoc::GetBitmapData()
{
    if (m_bitmapData.m_folder.empty())
        m_bitmapData.m_folder = g_lastBitmapsFolder;
    if (m_bitmapData.m_fileName.empty())
        m_bitmapData.m_fileName = std::filesystem::path(m_title).stem().string();
    if (m_bitmapData.m_pictureType < 0)
        m_bitmapData.m_pictureType = CBitmapData::typeBmp;
    return &m_bitmapData;
}

void CKorvaneDoc::SetBitmapData(const CBitmapData* settings)
{
    if (!settings || !(*settings != m_bitmapData))
        return;
    m_bitmapData = *settings;
    SetModified(true, true);
    m_settingsChanged = true;
}

int CKorvaneDoc::ApplyBitmapEffect(CBitmapEffect* effect, platform::Bitmap* bitmap, bool append)
{
    if (!effect)
        return 1;
    SetProgressText(effect->GetProgressText());
    effect->Apply(bitmap);
    if (append) {
        m_bitmapEffectList.AddTail(effect);
        SetModified(true, false);
    }
    return 1;
}

int CKorvaneDoc::ApplyBitmapEffects(platform::Bitmap* bitmap)
{
    for (POSITION pos = m_bitmapEffectList.GetHeadPosition(); pos;)
        ApplyBitmapEffect(m_bitmapEffectList.GetNext(pos), bitmap, false);
    return 1;
}

void CKorvaneDoc::SetModified(bool modified, bool pictureStale)
{
    m_modified = modified;
    if (pictureStale)
        InvalidatePreview();
}

bool CKorvaneDoc::SetProgressText(const std::string& text)
{
    auto* frame = wxTheApp ? dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow()) : nullptr;
    if (!frame || !frame->GetStatusBar())
        return false;
    frame->SetStatusText(wxString::FromUTF8(text));
    return true;
}
