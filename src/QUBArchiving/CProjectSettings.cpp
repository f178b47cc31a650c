// The project settings record: coder archiving of its place, name and first-page side.
#include "QUBArchiving/CProjectSettings.h"

CProjectSettings::CProjectSettings()
    : m_szProjPath(QLatin1String(""))
    , m_szProjName(QLatin1String(""))
{
}

// The two strings have nothing to tell them apart in the archive but their order, so initWithCoder
// must read the path before the name.
void CProjectSettings::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_szProjPath);
    coder.encodeString(m_szProjName);
    coder.encodeBool(m_bFirstPgPos);
}

std::unique_ptr<CProjectSettings> CProjectSettings::initWithCoder(platform::ArchiveReader& coder)
{
    auto settings = std::make_unique<CProjectSettings>();
    settings->m_szProjPath = coder.decodeString();
    settings->m_szProjName = coder.decodeString();
    settings->m_bFirstPgPos = coder.decodeBool();
    // Fields that are not archived keep the defaults set by the constructor; a failed read gives
    // up the whole record.
    if (coder.failed())
        return nullptr;
    return settings;
}
