// The configuration update package: album configuration files, format and cover icons and
// bar-code pictures unpacked into the per-user twin of the folder of the programs, after a
// version check.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class CProfileStore;
class QFile;

// Package layout (little-endian): anything up to kMarkerOffset, a 16-bit marker 1, then records of
// a 16-bit type, a 32-bit length and a body, up to the end of the file or a record of type 0.
// Type 3 carries the build version (first 4 bytes), type 4 the count N of general files that go
// beside the programs; types 6, 8, 9 and 16 are files for the folder of the programs,
// "config_files/FormatIcon", "config_files/CoverTypeIcon" and "config_files/CoverStyleIcon"; every
// other type from 7 up is a general file: the first N beside the programs, the rest in "BarCode".
// A file body is a 32-bit name size, the name (UTF-16LE, ending with a zero unit), then `length`
// bytes of content.
//
// Everything is unpacked into a staging folder first; only a package whose marker, version and
// every record are sound replaces the live "config_files" and "BarCode" folders and files and
// updates "Preferences"/"BuildVersionNumber". A refused, older or broken package leaves the
// installed configuration as it was. GUI thread only (it shows alerts).
class CConfigUpdatePackage {
public:
    // Answers the chosen package file, or an empty text when the user cancelled.
    using FileChooser = std::function<QString(const QString& title, const QString& startFolder)>;

    static constexpr qint64 kMarkerOffset = 57344;
    static constexpr quint16 kMarker = 1;
    // Longest file name accepted, in bytes of UTF-16 (a name is one path component).
    static constexpr quint32 kMaxNameBytes = 2 * 1024;
    // Files are copied in chunks of this size.
    static constexpr qint64 kCopyChunk = 64 * 1024;

    // The profile must outlive the reader. bundleFolder: the folder laid out as the folder of the
    // programs that takes the update; by default the per-user data folder, whose copies the
    // programs read before the shipped ones (the folder of the programs is never written).
    explicit CConfigUpdatePackage(CProfileStore& profile, QString bundleFolder = QString());

    // Replaces the open panel (tests answer it).
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The menu command: unpacks a package the user picks and tells of the success.
    void onUpdateJorvConfigClk();
    // Asks for the package and unpacks it. True when the whole package was installed; a cancelled
    // choice or a file that cannot be opened answers false without a message, every other failure
    // shows its alert.
    bool readJorvUpdateExe();
    // Unpacks the given package file.
    bool readJorvUpdateExe(const QString& packagePath);

    // Recreates, empty, the folders "config_files" (with "CoverStyleIcon", "CoverTypeIcon" and
    // "FormatIcon") and "BarCode" inside root. True when all exist afterwards.
    static bool createConFigFolders(const QString& root);

    const QString& bundleFolder() const { return m_bundleFolder; }

private:
    class Unpacker;
    friend class Unpacker;

    static void showError(const QString& key);

    CProfileStore& m_profile;
    QString m_bundleFolder;
    FileChooser m_chooseFile;
};
