// Archiving of a gallery category.
#include "settings/CCategoryInfo.h"

// Writes a category's three texts without keys and reads them back by position, so encodeWithCoder
// and initWithCoder must keep the same order.
CCategoryInfo::CCategoryInfo(const QString& name, const QString& path, const QString& filter)
    : m_szName(name)
    , m_szPath(path)
    , m_szFilter(filter)
{
}

void CCategoryInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_szName);
    coder.encodeString(m_szPath);
    coder.encodeString(m_szFilter);
}

bool CCategoryInfo::initWithCoder(platform::ArchiveReader& coder)
{
    m_szName = coder.decodeString();
    m_szPath = coder.decodeString();
    m_szFilter = coder.decodeString();
    // Checked only after all three fields have been assigned.
    return coder.ok();
}
