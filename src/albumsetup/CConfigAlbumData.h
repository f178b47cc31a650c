// The album configuration: the album types, formats, cover types and cover styles that a new album
// can be made of, read once per run from the line-based text file beside the programs.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <optional>

// One record of the file: key name -> the exact text of its line (nothing trimmed).
using ConfigRecord = QMap<QString, QString>;

// The file is 7-bit text, one value per line (LF, CR LF or CR): version number, build version
// number, version text, then N album records of 27 values and a separator line each, F format
// records of 6 values and a separator each, the placeholder format name and an unread line, C
// cover-type records of 6 values, an unread line, S cover-style records of 3 values and a
// separator each. A count of 0 or less gives no records. A file that ends early keeps the records
// complete before that point; nothing after it is read. An album record whose "NoOfPage" offers a
// page count beyond kMaxPageCount is left out. Main thread only.
class CConfigAlbumData {
public:
    static constexpr std::array<const char*, 27> kAlbumKeys = {
        "KEY",
        "Album-Description",
        "Units",
        "DPI",
        "BindWidth",
        "PageWidth",
        "PageHeight",
        "CoverPageWidth",
        "CoverPAgeHeight",
        "PageSafeAreaLeftRight",
        "PageSafeAreaTopBottom",
        "CoverPageSafeAreaTopBottom",
        "CoverPageSafeAreaLeftRight",
        "NoOfPage",
        "SpineWidth",
        "CoverType",
        "CoverStyle",
        "StartPage",
        "AlbumRepresentation",
        "PageSafeAreaCenter",
        "JPEGQuality",
        "BarCodeX",
        "BarCodeY",
        "BarCodeWidth",
        "BarCodeHeight",
        "BarCodePath",
        "FormatOfAlbum",
    };
    static constexpr std::array<const char*, 6> kFormatKeys = {
        "PHOTOBOOK_TYPE", "FORMAT_NAME", "MAIN_PATH", "MOUSE_PATH", "PRIORITY", "PHOTOBOOK_DESC",
    };
    static constexpr std::array<const char*, 6> kCoverTypeKeys = {
        "Cover_Type_Name", "FORMAT_NAME", "MAIN_PATH", "MOUSE_PATH", "Selected_Image", "PRIORITY",
    };
    static constexpr std::array<const char*, 3> kCoverStyleKeys = {
        "Cover_Style_Name",
        "PARAMETER",
        "Image_Path",
    };
    // The largest configuration file read; larger ones are refused as unreadable.
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;
    // The largest page count an album record may offer, the largest any shipped format uses: a
    // record offering more (or a negative count) is left out, with a log line.
    static constexpr int kMaxPageCount = 60;

    // The shared object of the designer, created on first use.
    static CConfigAlbumData& sharedConfigAlbumData();

    // The configuration file: the file the string tables name for "ALBUM_X_TXT" (a file name
    // only), the per-user copy that a configuration update installed when there is one, else the
    // one in the folder of the programs.
    static QString configFilePath();

    // Reads configFilePath().
    bool loadConfigData();
    // Reads the file and appends its records. False, with the object as it was, when the file
    // cannot be read or is not 7-bit text.
    bool loadConfigData(const QString& path);
    // The same over the file's bytes.
    bool readConfigText(QByteArrayView bytes);

    const QList<ConfigRecord>& albumArray() const { return m_albumArray; }
    const QList<ConfigRecord>& formatArray() const { return m_formatArray; }
    const QList<ConfigRecord>& coverTypeArray() const { return m_coverTypeArray; }
    const QList<ConfigRecord>& coverPageStyleArray() const { return m_coverPageStyleArray; }
    // The format ("FormatOfAlbum") of the album record whose "KEY" is the code (compared
    // exactly); empty when no record has it.
    QString formatOfAlbumCode(const QString& code) const;
    // The counts as the file states them, which may differ from the records read: the arrays
    // are what callers walk.
    int count() const { return m_count; }
    int getNumberOfFormats() const { return m_TotalFormat; }
    int getNumberofCoverTypes() const { return m_TotalCoverType; }
    int getNumberOfCoverStyles() const { return m_TotalCoverStyle; }
    const QString& m_DummyImages() const { return m_dummyImages; }
    const QString& jorvVerNo() const { return m_strJorvVersionNo; }
    int verNo() const { return m_nVersionNo; }
    int buildVerNo() const { return m_nBuildVersionNo; }
    // True once a file with a second line was read: its build version number is then the one
    // the profile keeps as "Preferences"/"BuildVersionNumber".
    bool hasBuildVersion() const { return m_hasBuildVersion; }

private:
    QString m_strJorvVersionNo;
    int m_nVersionNo = 0;
    int m_nBuildVersionNo = 0;
    bool m_hasBuildVersion = false;
    int m_count = 0;
    QList<ConfigRecord> m_albumArray;
    int m_TotalFormat = 0;
    QList<ConfigRecord> m_formatArray;
    QString m_dummyImages;
    int m_TotalCoverType = 0;
    QList<ConfigRecord> m_coverTypeArray;
    QList<ConfigRecord> m_coverPageStyleArray;
    int m_TotalCoverStyle = 0;
};
