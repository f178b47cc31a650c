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

// A test fills the lists, changes single values where it needs to and then calls load(). The
// counts in the text come from the list sizes, so they fit the records.
struct ConfigFixture {
    QList<Values> albums;
    QList<Values> formats;
    QString placeholder = QStringLiteral("Placeholder");
    QList<Values> coverTypes;
    QList<Values> coverStyles;

    QByteArray bytes() const
    {
        QStringList lines = {"1", "2", "Fixture 1.2", QString::number(albums.size())};
        // The key list sets the order of the lines, not the map. A key that is misspelled in a
        // record is silently left out, and its line reads 0.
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
        // The line after the placeholder and the one after the cover types are not read as values,
        // but they must be there to keep the later lines in place.
        lines << placeholder << QStringLiteral("-") << QString::number(coverTypes.size());
        add(coverTypes, CConfigAlbumData::kCoverTypeKeys, false);
        lines << QStringLiteral("-") << QString::number(coverStyles.size());
        add(coverStyles, CConfigAlbumData::kCoverStyleKeys, true);
        // Texts should stay within ASCII, since the reader refuses a file with a byte above 127.
        return lines.join('\n').toLatin1() + '\n';
    }

    CConfigAlbumData load() const
    {
        // The result of the read is not passed on: a refused text gives an empty configuration, so
        // tests should check the array sizes before they index.
        CConfigAlbumData config;
        config.readConfigText(bytes());
        return config;
    }
};

// An album type in pixels: pages 600 x 400 with margins 35 and 20, binding 12.5, a cover of
// 610 x 420 with margins 15 and 10 (or none), page counts 20 and 24 with spines 21.3 and 21.7.
inline Values pixelAlbumType(const QString& name, bool panoramic, bool firstRight, bool cover)
{
    // Units 0 means that sizes are pixels and need no conversion. Without a cover both cover sizes
    // are 0, which is how the file says so; there is no separate flag. AlbumRepresentation runs
    // against the parameter: 0 is panoramic, 1 is single pages. The name fills both KEY and the
    // description.
    return {{"KEY", name},
            {"Album-Description", name},
            {"Units", "0"},
            {"DPI", "300"},
            {"BindWidth", "12.5"},
            {"PageWidth", "600"},
            {"PageHeight", "400"},
            {"CoverPageWidth", cover ? "610" : "0"},
            {"CoverPAgeHeight", cover ? "420" : "0"},
            {"PageSafeAreaLeftRight", "35"},
            {"PageSafeAreaTopBottom", "20"},
            {"CoverPageSafeAreaTopBottom", "10"},
            {"CoverPageSafeAreaLeftRight", "15"},
            {"NoOfPage", "20,24*"},
            {"SpineWidth", "21.3,21.7"},
            {"CoverType", "Hard cover"},
            {"CoverStyle", "ALCOLOR=Black;Black linen|ALCOLOR=Red;Red linen"},
            {"StartPage", firstRight ? "1" : "0"},
            {"AlbumRepresentation", panoramic ? "0" : "1"},
            {"PageSafeAreaCenter", "8"},
            {"JPEGQuality", "90"},
            {"BarCodePath", "BarCode\\barcode.png"},
            {"FormatOfAlbum", "Square"}};
}

} // namespace albumtest
