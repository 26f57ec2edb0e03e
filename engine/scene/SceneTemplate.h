#pragma once
// One entry of the user's template library: the template file's path, its display name
// and its preview picture. The entry never holds a scene; opening the template opens
// its file.
#include "afx/CObject.h"

#include <cstdint>
#include <string>

class CMipmapImage;

class SceneTemplate : public CObject {
    KV_DECLARE_SERIAL(SceneTemplate)
public:
    SceneTemplate() = default;
    explicit SceneTemplate(const std::string& fileName) { Load(fileName); }
    // File name, template word and name; the copy has no preview.
    SceneTemplate(const SceneTemplate& other);
    // The same three fields; this entry's preview is deleted.
    SceneTemplate& operator=(const SceneTemplate& other);
    ~SceneTemplate() override;

    // Remembers the file; nothing is read. Returns 1.
    int Load(const std::string& fileName);
    // Writes the file name as "Filename" into the profile section "<key>\<name>".
    // Returns 1 when it was written.
    int Save(const std::string& key) const;

    // The version word 2, the file name, the template word and the name; the preview is
    // not stored. Version 1 has the same layout.
    void Serialize(CArchive& ar) override;

    const std::string& GetFilename() const { return m_fileName; }
    void SetFilename(const std::string& fileName) { m_fileName = fileName; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::uint32_t GetTemplateWord() const { return m_templateWord; }
    void SetTemplateWord(std::uint32_t word) { m_templateWord = word; }
    CMipmapImage* GetPreview() const { return m_preview; }
    // Takes the picture over; the one held before is deleted.
    void SetPreview(CMipmapImage* preview);
    // 1 when a preview is set and the name is not empty.
    int IsDefined() const { return m_preview && !m_name.empty() ? 1 : 0; }

    // Names compared byte by byte, case-sensitive.
    bool operator<(const SceneTemplate& other) const { return Compare(other) < 0; }
    bool operator<=(const SceneTemplate& other) const { return Compare(other) <= 0; }
    bool operator>(const SceneTemplate& other) const { return Compare(other) > 0; }
    bool operator>=(const SceneTemplate& other) const { return Compare(other) >= 0; }
    bool operator==(const SceneTemplate& other) const { return Compare(other) == 0; }
    bool operator<(const SceneTemplate* other) const { return *this < *other; }
    bool operator<=(const SceneTemplate* other) const { return *this <= *other; }
    bool operator>(const SceneTemplate* other) const { return *this > *other; }
    bool operator>=(const SceneTemplate* other) const { return *this >= *other; }
    bool operator==(const SceneTemplate* other) const { return *this == *other; }

private:
    int Compare(const SceneTemplate& other) const;

    std::string m_fileName;
    std::uint32_t m_templateWord = 0;
    std::string m_name;
    CMipmapImage* m_preview = nullptr;
};
