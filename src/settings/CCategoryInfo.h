// One gallery category: a name shown in the category list, its folder and a file filter.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QString>

class CCategoryInfo {
public:
    static constexpr const char* kClassName = "CCategoryInfo";

    // init: three empty texts.
    CCategoryInfo() = default;
    // initWithInfo:path:filter:
    CCategoryInfo(const QString& name, const QString& path, const QString& filter);

    void setm_szName(const QString& name) { m_szName = name; }
    void setm_szPath(const QString& path) { m_szPath = path; }
    void setm_szFilter(const QString& filter) { m_szFilter = filter; }

    // Name, path, filter, in this order.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    bool initWithCoder(platform::ArchiveReader& coder);

    QString m_szName;
    QString m_szPath;
    QString m_szFilter;
};
