// Small album configurations for the tests, written in the file's line layout from records given
// as key -> value (missing keys read "0").
#pragma once

#include "albumsetup/CConfigAlbumData.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <span>

namespace albumtest {

using Values = QMap<QString, QString>;

struct ConfigFixture {
    QList<Values> albums;
    QList<Values> formats;
    QString placeholder = QStringLiteral("Placeholder");
    QList<Values> coverTypes;
    QList<Values> coverStyles;

    QByteArray bytes() const
    {
        QStringList lines = {"1", "2", "Fixture 1.2", QString::number(albums.size())};
        const auto add = [&](const QList<Values>& records, std::span<const char* const> keys,
                             bool separator) {
            for (const Values& record : records) {
                for (const char* key : keys)
                    lines << record.value(QLatin1String(key), QStringLiteral("0"));
                if (separator)
                    lines << QStringLiteral("-");
            }
        };
        add(albums, CConfigAlbumData::kAlbumKeys, true);
        lines << QString::number(formats.size());
        add(formats, CConfigAlbumData::kFormatKeys, true);
        lines << placeholder << QStringLiteral("-") << QString::number(coverTypes.size());
        add(coverTypes, CConfigAlbumData::kCoverTypeKeys, false);
        lines << QStringLiteral("-") << QString::number(coverStyles.size());
        add(coverStyles, CConfigAlbumData::kCoverStyleKeys, true);
        return lines.join('\n').toLatin1() + '\n';
    }

    CConfigAlbumData load() const
    {
        CConfigAlbumData config;
        config.readConfigText(bytes());
        return config;
    }
};

} // namespace albumtest
