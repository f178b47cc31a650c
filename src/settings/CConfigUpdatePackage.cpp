// Reading a configuration update package into a staging folder and installing it all at once.
#include "settings/CConfigUpdatePackage.h"

#include "platform/CProfileStore.h"
#include "settings/CConfigInstallTransaction.h"
#include "settings/SettingsLog.h"

#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>

namespace {

// Unpacks a package of typed records into a temporary staging folder, then swaps the staged
// entries into the live folder by renames. readJorvUpdateExe(path) checks the marker, hands the
// open file to an Unpacker and turns its Failure into an alert. The Unpacker reads records in file
// order from one shared position; file records pass through readFileRecord, destinationFolder and
// ExtractFile into staging. Live entries are touched only after the run ended with None and the
// package was closed. The stored build number is written last, and a failure there undoes the
// installs too.
const QString kConfigFolder = QStringLiteral("config_files");
const QString kBarCodeFolder = QStringLiteral("BarCode");
const QString kBesidePrograms = QStringLiteral("programs"); // staging sub-folder of the loose files
const QString kPrevious = QStringLiteral("previous"); // staging sub-folder of the replaced ones
const QString kSection = QStringLiteral("Preferences");
const QString kBuildVersion = QStringLiteral("BuildVersionNumber");

// Names only the types with a handling of their own; run() skips 1, 2 and 5 by number, and
// unlisted ones such as 7 are read as general files.
enum RecordType : quint16 {
    kEnd = 0,
    kBuildVersionRecord = 3,
    kGeneralCountRecord = 4,
    kProgramFolderFile = 6,
    kFormatIconFile = 8,
    kCoverTypeIconFile = 9,
    kCoverStyleIconFile = 16,
};

// Why unpacking stopped; each failure has its alert.
enum class Failure { None, Damaged, BadName, Version, Destination };

// A file name is accepted only as one plain path component.
bool isPlainFileName(const QString& name)
{
    // The name is appended to a staging sub-folder, so a separator of either kind or a ".." would
    // lead to another folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

} // namespace

// One unpacking run over an open package: records into the staging folder.
class CConfigUpdatePackage::Unpacker {
public:
    // The package must be open and positioned at its first record, just past the marker, and must
    // outlive this object. The destination folders must already exist in staging, because
    // ExtractFile creates files but no folders.
    Unpacker(QFile& package, const QString& staging, int installedVersion)
        : m_package(package)
        , m_staging(staging)
        , m_installedVersion(installedVersion)
    {
    }

    // Stops at the first failure; files already written then remain in staging only. Call it once,
    // since position, counter and version carry over.
    Failure run();
    std::optional<int> version() const { return m_version; }

private:
    // Reads count bytes from the current position; answers how many were read.
    qint64 readData(QFile& file, char* data, qint64 size);
    // A short read answers false although the position may have moved, so the run must end there.
    bool readExactly(char* data, qint64 size) { return readData(m_package, data, size) == size; }
    template <class T>
    bool readLE(T& value);
    // Signed 64-bit, so that 32-bit lengths from the package compare without wrapping.
    qint64 bytesLeft() const { return m_package.size() - m_package.pos(); }
    bool skip(quint32 length);

    Failure readFileRecord(quint16 type, quint32 length);
    // Copies the next fileSize bytes of the package into a new file at fileName.
    Failure ExtractFile(QFile& package, const QString& fileName, quint32 fileSize);
    // Advances m_fileCounter for a general file, so it must be called exactly once per file
    // record.
    QString destinationFolder(quint16 type);

    QFile& m_package;
    QString m_staging;
    int m_installedVersion;
    // Stays empty when no version record was read; the stored build number is then left alone.
    std::optional<int> m_version;
    // Is 0 until a count record arrives, so general files that come before it go to the bar-code
    // folder.
    qint32 m_generalCount = 0;
    // One-based number of the next general file; icon and type 6 files do not advance it.
    int m_fileCounter = 1;
};

qint64 CConfigUpdatePackage::Unpacker::readData(QFile& file, char* data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        // A single read may deliver less than asked, so it is repeated for the rest; 0 (end) or -1
        // (error) ends the loop and the caller sees a total below size.
        const qint64 got = file.read(data + total, size - total);
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

template <class T>
bool CConfigUpdatePackage::Unpacker::readLE(T& value)
{
    // Goes through a byte buffer so that the result does not depend on the byte order of the
    // machine; value is left untouched on failure.
    std::array<char, sizeof(T)> bytes{};
    if (!readExactly(bytes.data(), qint64(bytes.size())))
        return false;
    value = qFromLittleEndian<T>(bytes.data());
    return true;
}

bool CConfigUpdatePackage::Unpacker::skip(quint32 length)
{
    // Checked before seeking because QFile can seek beyond the end without reporting it, which
    // would let an oversized length pass here.
    if (qint64(length) > bytesLeft())
        return false;
    return m_package.seek(m_package.pos() + qint64(length));
}

Failure CConfigUpdatePackage::Unpacker::run()
{
    for (;;) {
        // Exactly 0 bytes left is a regular end between records; a single stray byte instead makes
        // the type read fail and counts as damage.
        if (bytesLeft() == 0)
            return Failure::None; // a package may end without a type-0 record
        quint16 type = 0;
        if (!readLE(type))
            return Failure::Damaged;
        if (type == kEnd)
            return Failure::None;
        quint32 length = 0;
        if (!readLE(length))
            return Failure::Damaged;

        switch (type) {
        case 1:
        case 2:
        case 5:
            if (!skip(length))
                return Failure::Damaged;
            break;
        case kBuildVersionRecord:
        case kGeneralCountRecord: {
            qint32 number = 0;
            // The body may be longer than the number: with length 10, 4 bytes are read and 6
            // skipped. The test for a length below 4 must come first, since the unsigned
            // subtraction would otherwise wrap to a huge skip.
            if (length < sizeof(number) || qint64(length) > bytesLeft() || !readLE(number)
                || !skip(length - quint32(sizeof(number))))
                return Failure::Damaged;
            if (type == kGeneralCountRecord) {
                m_generalCount = number;
            } else if (m_installedVersion > number) {
                // Only an older package is refused: with 5 installed, 4 stops here while 5 can be
                // installed again.
                return Failure::Version;
            } else {
                m_version = number;
            }
            break;
        }
        // For file records, length counts the content only; the name size and the name come on top
        // of it, so such a record cannot be passed over with skip(length).
        default: {
            const Failure failure = readFileRecord(type, length);
            if (failure != Failure::None)
                return failure;
        }
        }
    }
}

QString CConfigUpdatePackage::Unpacker::destinationFolder(quint16 type)
{
    // The fixed destinations return before the counter is reached, so these files use up none of
    // the N places beside the programs.
    switch (type) {
    case kProgramFolderFile: return m_staging + QLatin1Char('/') + kBesidePrograms;
    case kFormatIconFile:
        return m_staging + QLatin1Char('/') + kConfigFolder + QStringLiteral("/FormatIcon");
    case kCoverTypeIconFile:
        return m_staging + QLatin1Char('/') + kConfigFolder + QStringLiteral("/CoverTypeIcon");
    case kCoverStyleIconFile:
        return m_staging + QLatin1Char('/') + kConfigFolder + QStringLiteral("/CoverStyleIcon");
    default: break;
    }
    // A general file: the first N beside the programs, the others bar-code pictures.
    const bool besidePrograms = m_fileCounter <= m_generalCount;
    // Advanced after the comparison: with a count of 2, files 1 and 2 go beside the programs and
    // file 3 onwards to the bar-code folder. A count of 0 or less sends all of them there.
    ++m_fileCounter;
    return m_staging + QLatin1Char('/') + (besidePrograms ? kBesidePrograms : kBarCodeFolder);
}

Failure CConfigUpdatePackage::Unpacker::readFileRecord(quint16 type, quint32 length)
{
    quint32 nameSize = 0;
    if (!readLE(nameSize) || qint64(nameSize) > bytesLeft())
        return Failure::Damaged;
    // Bounds the buffer to 2048 bytes, or 1024 UTF-16 units, before it is allocated; an odd size
    // would cut the last unit in half.
    if (nameSize > kMaxNameBytes || nameSize % 2 != 0)
        return Failure::BadName;
    QByteArray nameBytes(qsizetype(nameSize), Qt::Uninitialized);
    if (!readExactly(nameBytes.data(), nameSize))
        return Failure::Damaged;
    // The name ends at its first zero unit.
    QString name;
    // A block of 8 bytes holding "a.b" and a zero unit yields units at 0, 2 and 4 and stops at 6.
    // Without a zero unit the whole block is the name; a size of 0 gives an empty name, which is
    // refused below.
    for (quint32 i = 0; i + 1 < nameSize; i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(nameBytes.constData() + i);
        if (unit == 0)
            break;
        name.append(QChar(unit));
    }
    if (!isPlainFileName(name)) {
        qCWarning(lcSettings) << "Update package names a file that is not a plain file name:"
                              << name;
        return Failure::BadName;
    }
    // Tested before the destination is opened and the counter advances, so content cut short
    // creates no file.
    if (qint64(length) > bytesLeft())
        return Failure::Damaged;
    return ExtractFile(m_package, destinationFolder(type) + QLatin1Char('/') + name, length);
}

Failure CConfigUpdatePackage::Unpacker::ExtractFile(QFile& package, const QString& fileName,
                                                    quint32 fileSize)
{
    QFile destination(fileName);
    // Truncating means that a name repeated within the same folder replaces the earlier staged
    // file.
    if (!destination.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcSettings) << "Cannot create" << fileName << destination.errorString();
        return Failure::Destination;
    }
    // No larger than the file itself: 150000 bytes are copied as 65536, 65536 and 18928. For size
    // 0 the loop is not entered and an empty file results.
    QByteArray chunk(qsizetype(std::min<qint64>(kCopyChunk, fileSize)), Qt::Uninitialized);
    qint64 left = fileSize;
    while (left > 0) {
        const qint64 wanted = std::min<qint64>(left, chunk.size());
        // A short read blames the package and a short write the destination, which decides the
        // alert the user sees.
        if (readData(package, chunk.data(), wanted) != wanted)
            return Failure::Damaged;
        if (destination.write(chunk.constData(), wanted) != wanted)
            return Failure::Destination;
        left -= wanted;
    }
    // QFile buffers writes, so a full disk may show up only here or on closing; both results are
    // checked before the file counts as extracted.
    if (!destination.flush())
        return Failure::Destination;
    destination.close();
    return destination.error() == QFileDevice::NoError ? Failure::None : Failure::Destination;
}

// An empty bundleFolder selects the per-user folder. The default chooser answers an empty string
// on cancel, which readJorvUpdateExe() takes as no choice.
CConfigUpdatePackage::CConfigUpdatePackage(CProfileStore& profile, QString bundleFolder)
    : m_profile(profile)
    , m_bundleFolder(bundleFolder.isEmpty() ? platform::Places::userFolder()
                                            : std::move(bundleFolder))
    , m_chooseFile([](const QString& title, const QString& startFolder) {
        return QFileDialog::getOpenFileName(nullptr, title, startFolder);
    })
{
}

void CConfigUpdatePackage::showError(const QString& key)
{
    platform::Alert::error(key).run();
}

bool CConfigUpdatePackage::createConFigFolders(const QString& root)
{
    const QString config = root + QLatin1Char('/') + kConfigFolder;
    const QString barCode = root + QLatin1Char('/') + kBarCodeFolder;
    for (const QString& folder : {config, barCode}) {
        // Links are not followed, so a link to a folder is removed as a link and the contents of
        // its target stay.
        if (platform::Fs::isFolder(folder, platform::LinkMode::NoFollow))
            QDir(folder).removeRecursively();
        else
            QFile::remove(folder);
    }
    bool ok = true;
    // Only the sub-folders are listed, so makeFolder has to create the configuration folder on the
    // way. It stands left of && so that the remaining folders are still tried after a failure.
    for (const QString& folder :
         {config + QStringLiteral("/CoverStyleIcon"), config + QStringLiteral("/CoverTypeIcon"),
          config + QStringLiteral("/FormatIcon"), barCode})
        ok = platform::Fs::makeFolder(folder) && ok;
    return ok;
}

void CConfigUpdatePackage::onUpdateJorvConfigClk()
{
    if (readJorvUpdateExe())
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_MSG_SUCESS"))
            .run();
}

bool CConfigUpdatePackage::readJorvUpdateExe()
{
    // A chooser set to an empty function counts as a cancelled choice.
    const QString path = m_chooseFile
        ? m_chooseFile(platform::Strings::localized(QStringLiteral("Select File")), m_bundleFolder)
        : QString();
    if (path.isEmpty())
        return false;
    return readJorvUpdateExe(path);
}

bool CConfigUpdatePackage::readJorvUpdateExe(const QString& packagePath)
{
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly))
        return false;

    std::array<char, 2> marker{};
    // In a file shorter than the offset the read yields fewer than 2 bytes and ends as a mismatch.
    // On success the position is 57346, where the Unpacker starts.
    if (!package.seek(kMarkerOffset) || package.read(marker.data(), 2) != 2
        || qFromLittleEndian<quint16>(marker.data()) != kMarker) {
        showError(QStringLiteral("IDS_ERR_MISMATCH"));
        return false;
    }

    // The staging folder lies beside the live folders, so that installing is a set of renames.
    QTemporaryDir staging(m_bundleFolder + QStringLiteral("/.config-update-XXXXXX"));
    const QString stage = staging.path();
    // isValid() must be tested first: path() is empty when the folder could not be created, and
    // createConFigFolders would then clear and create folders directly under "/".
    if (!staging.isValid() || !createConFigFolders(stage)
        || !platform::Fs::makeFolder(stage + QLatin1Char('/') + kBesidePrograms)
        || !platform::Fs::makeFolder(stage + QLatin1Char('/') + kPrevious)) {
        showError(QStringLiteral("IDS_ERR_DESTINATION_FILE"));
        return false;
    }

    // Without a stored build number 1 is assumed, so a package of version 0 or below is refused
    // even on a first update.
    Unpacker unpacker(package, stage, m_profile.getProfileInt(kSection, kBuildVersion, 1));
    switch (unpacker.run()) {
    case Failure::None: break;
    case Failure::Version: showError(QStringLiteral("IDS_ERR_VERSION")); return false;
    case Failure::Destination: showError(QStringLiteral("IDS_ERR_DESTINATION_FILE")); return false;
    case Failure::BadName: showError(QStringLiteral("IDS_ERR_PACKAGE_FILE_NAME")); return false;
    case Failure::Damaged: showError(QStringLiteral("IDS_ERR_PACKAGE_DAMAGED")); return false;
    }

    package.close();
    if (package.error() != QFileDevice::NoError) {
        showError(QStringLiteral("IDS_ERR_CLOSE"));
        return false;
    }

    // Must be declared after staging: locals are destroyed in reverse order, so a rollback in the
    // destructor still finds the backups before the staging folder is deleted.
    CConfigInstallTransaction install(m_bundleFolder, stage + QLatin1Char('/') + kPrevious);
    using Replaces = CConfigInstallTransaction::Replaces;
    // Both folders were created in staging whatever the package holds, so a package without icons
    // or bar codes replaces the live folders by empty ones.
    bool installed = install.install(stage + QLatin1Char('/') + kConfigFolder, kConfigFolder,
                                     Replaces::Anything)
        && install.install(stage + QLatin1Char('/') + kBarCodeFolder, kBarCodeFolder,
                           Replaces::Anything);
    const QDir loose(stage + QLatin1Char('/') + kBesidePrograms);
    // Hidden and system entries are listed too; otherwise a staged dot file would be left out
    // without any message.
    for (const QString& name :
         loose.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!installed)
            break;
        installed = install.install(loose.filePath(name), name, Replaces::FileOnly);
    }
    // Written only once all entries are in place, so the stored number never runs ahead of the
    // files; a failed write counts as a failed install.
    if (installed && unpacker.version())
        installed = m_profile.writeProfileInt(kSection, kBuildVersion, *unpacker.version());
    if (!installed) {
        // Called here rather than left to the destructor, so that the live entries are back before
        // the alert runs.
        install.rollback();
        showError(QStringLiteral("IDS_ERR_DESTINATION_FILE"));
        return false;
    }
    // The replaced entries lie inside staging and are deleted with it on return, so nothing can be
    // undone after this.
    install.commit();
    return true;
}
