/*
 * Keeps a template's fields as plain values that copy and serialize, and its preview as an owned
 * pointer that does neither.
 */
#include "scene/SceneTemplate.h"

#include "afx/CArchive.h"
#include "afx/TextEncoding.h"
#include "image/CMipmapImage.h"
#include "math/VersionWord.h"
#include "system/Profile.h"

KV_IMPLEMENT_SERIAL(SceneTemplate, CObject, 0x80000002)

SceneTemplate::SceneTemplate(const SceneTemplate& other)
    : CObject(), m_fileName(other.m_fileName), m_templateWord(other.m_templateWord), m_name(other.m_name)
{
}

SceneTemplate& SceneTemplate::operator=(const SceneTemplate& other)
{
    // Without this check, self-assignment would delete the entry's own preview.
    if (this == &other)
        return *this;
    m_fileName = other.m_fileName;
    m_templateWord = other.m_templateWord;
    m_name = other.m_name;
    SetPreview(nullptr);
    return *this;
}

SceneTemplate::~SceneTemplate()
{
    delete m_preview;
}

int SceneTemplate::Load(const std::string& fileName)
{
    m_fileName = fileName;
    return 1;
}

int SceneTemplate::Save(const std::string& key) const
{
    // Entries with equal names under one key share a section, so the later save replaces the
    // earlier file name.
    return platform::Profile::Current().WriteProfileString(key + "\\" + m_name, "Filename", m_fileName) ? 1 : 0;
}

void SceneTemplate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << std::uint32_t(2) << m_fileName << m_templateWord << m_name;
        return;
    }
    ReadVersionWord(ar, 2);
    ar >> m_fileName >> m_templateWord >> m_name;
}

void SceneTemplate::SetPreview(CMipmapImage* preview)
{
    // Setting the held picture again must not delete it.
    if (preview == m_preview)
        return;
    delete m_preview;
    m_preview = preview;
}

int SceneTemplate::Compare(const SceneTemplate& other) const
{
    // Only names count, so entries for different files can compare equal.
    return platform::MbsCompare(m_name, other.m_name);
}
