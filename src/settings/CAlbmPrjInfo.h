// The last project settings (album kind, border, project folder and name) the settings keep.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <QString>

#include <optional>

class CAlbmPrjInfo {
public:
    static constexpr const char* kClassName = "CAlbmPrjInfo";

    // init: no flags, a red border colour, border width 0, empty folder and name.
    CAlbmPrjInfo();

    void setPrjPath(const QString& path) { m_szProjPath = path; }
    void setPrjName(const QString& name) { m_szProjName = name; }
    // Replaces the colour only while the record holds one (a record without a colour keeps none).
    void setOutlineColor(const platform::Color& color);

    // Panoramic flag, first-page flag (bool numbers), outline colour, outline size (int), project
    // path, project name, border flag (bool number).
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    bool initWithCoder(platform::ArchiveReader& coder);

    char m_blIsPanaromic = 0;
    char m_blFirstPgPos = 0;
    char m_blIsBorder = 0;
    std::optional<platform::Color> m_clrOutline;
    int m_nOutlineSize = 0;
    QString m_szProjPath;
    QString m_szProjName;
};
