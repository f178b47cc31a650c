/*
 * Unpacks a package in two passes over its records. sizesFit() walks the headers alone and refuses
 * sizes that break the limits; run() then walks them again, decrypts each header, picks the folder
 * by record type and inflates the body into a temporary file. Staging owns those files and the
 * folders made for them, and its destructor undoes the work unless commit() went through.
 * Categories are announced to the host after the commit. The first failure ends the run with its
 * reason in the caller's error string.
 */
#include "gallery/package/PackageUnpack.h"

#include "gallery/package/CEncryptDecryptKey.h"
#include "gallery/package/CFileData.h"
#include "gallery/package/OutputFile.h"
#include "gallery/package/PackageFile.h"
#include "gallery/package/exePackage.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

namespace gallery::package {

namespace {

// Content kinds of the categories made (the settings' category groups).
constexpr int kFramesKind = 8;
constexpr int kClipartsKind = 4;
constexpr int kBackgroundsKind = 2;
constexpr int kMasksKind = 7;
constexpr int kTexturesKind = 6;

// The smallest record: type, name length, stored size and unpacked size.
constexpr std::int64_t kMinRecordSize = 10;
// The zlib data of a record is read and inflated in pieces of this size.
constexpr std::size_t kInflateChunk = 256 * 1024;

// lstat looks at the name itself, so a link to a folder does not count as a folder.
bool isRealFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// What one package writes: its files wait as temporary files beside their targets until every
// record has unpacked, and are then renamed into place together. A package that fails (or
// stops on an exception) leaves nothing: no file, no folder it made, older files as they were.
class Staging {
public:
    Staging() = default;
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    ~Staging()
    {
        if (!m_committed)
            rollBack();
    }

    // The package's folder of a kind, made when missing (and then removed with a failure).
    QString folder(const QString& kindFolder, const QString& volumeName)
    {
        const QString path = kindFolder + QLatin1Char('/') + volumeName;
        // Asked before createFolder(), since afterwards the folder exists either way. A later
        // record of the same kind finds it there, so it is listed once, and a folder from before
        // this run is not listed for removal.
        const bool existed = isRealFolder(path);
        const QString made = createFolder(kindFolder, volumeName);
        if (!made.isEmpty() && !existed)
            m_folders.push_back(made);
        return made;
    }
    OutputFile& file()
    {
        // Held by pointer because OutputFile cannot be copied or moved, and so that references
        // handed out earlier stay valid when the vector grows.
        m_files.push_back(std::make_unique<OutputFile>());
        return *m_files.back();
    }
    bool commit(QString* error)
    {
        for (const auto& file : m_files) {
            if (!file->commit(error))
                return false;
            // Once renamed, the OutputFile has no temporary left to discard, so the path is noted
            // here for rollBack(). Renames follow the order of the records: when two records name
            // the same target, the later one ends up there.
            m_written.push_back(file->target());
        }
        m_committed = true;
        return true;
    }

private:
    // The order matters: destroying the OutputFiles removes their waiting temporaries and the
    // unlinks remove renamed files, since rmdir works on empty folders only.
    void rollBack()
    {
        m_files.clear();
        for (const QString& path : m_written)
            ::unlink(QFile::encodeName(path).constData());
        // Emptied folders go, the newest first; a folder something else filled meanwhile stays.
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            ::rmdir(QFile::encodeName(*folder).constData());
    }

    std::vector<std::unique_ptr<OutputFile>> m_files;
    std::vector<QString> m_written;
    std::vector<QString> m_folders;
    bool m_committed = false;
};

class Unpacker {
public:
    Unpacker(const QString& path, const UnpackHost& host, QString* error)
        : m_path(path)
        , m_host(host)
        , m_error(error)
    {
    }

    UnpackResult run();

private:
    UnpackResult fail(const QString& reason)
    {
        if (m_error)
            *m_error = reason;
        return UnpackResult::Failed;
    }
    bool sizesFit(PackageFile& file, std::uint32_t count, std::u16string_view key);
    bool unpackRecord(const CFileData& record, PackageFile& file, const QString& folder,
                      Staging& staging);

    // Path and host are held by reference, so an Unpacker must not outlive the arguments it was
    // built from.
    const QString& m_path;
    const UnpackHost& m_host;
    QString* m_error;
    QString m_volume;
};

// Steps through the records' headers without reading their bodies: all count records must lie
// inside the file, every file the package writes must be of an allowed size, and the files
// together must fit the cap and the free space of every kind folder they go to. Nothing is
// written before this holds.
bool Unpacker::sizesFit(PackageFile& file, std::uint32_t count, std::u16string_view key)
{
    // Carried from record to record as in run(), so both passes agree on which records write a
    // file.
    std::optional<KindFolder> kind;
    std::set<platform::Place> places;
    std::uint64_t total = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        CFileData record;
        // The body's length in the file is the stored size as read, before decryption; run() steps
        // by the same value.
        if (!record.ReadFileHeader(file) || !file.skip(record.m_nStoredSize)) {
            fail(QStringLiteral("the records run past the end of the file"));
            return false;
        }
        if (const auto own = kindFolderOf(
                std::uint8_t(CEncryptDecryptKey::DecryptNumberUsingKey(record.m_nType, key))))
            kind = own;
        if (!kind || !kind->writesFile)
            continue;
        // Decrypted into a local, leaving the record as read; run() reads the headers afresh and
        // decrypts them itself.
        const std::uint32_t unpacked = CEncryptDecryptKey::DecryptNumberUsingKey(
            record.m_nUnpackedSize, key);
        if (unpacked > kMaxUnpackedSize || record.m_nStoredSize > kMaxStoredSize) {
            fail(QStringLiteral("record %1: unpacked size %2 (stored %3) refused")
                     .arg(index)
                     .arg(unpacked)
                     .arg(record.m_nStoredSize));
            return false;
        }
        // A set, so each place is asked for its free space once, however many records go there.
        places.insert(kind->place);
        // The sum is 64 bits wide and each part was capped above. Four files of 512 MiB reach the
        // 2 GiB cap exactly and pass; one byte more is refused.
        total += unpacked;
    }
    if (total > kMaxPackageUnpackedSize) {
        fail(QStringLiteral("the records unpack to %1 bytes together, more than %2")
                 .arg(total)
                 .arg(kMaxPackageUnpackedSize));
        return false;
    }
    for (const platform::Place place : places) {
        const QString folder = m_host.kindFolder(place);
        // A missing callback, a missing folder or an unknown amount counts as no free space, so a
        // package with any bytes to write is refused.
        const std::uint64_t free = m_host.freeBytes && !folder.isEmpty()
            ? m_host.freeBytes(folder).value_or(0)
            : 0;
        // The whole total is compared with each folder, not just the share that goes there.
        if (total > free) {
            fail(QStringLiteral("the records unpack to %1 bytes together, more than the %2 "
                                "bytes free in %3")
                     .arg(total)
                     .arg(free)
                     .arg(folder));
            return false;
        }
    }
    return true;
}

// Checks the package, measures the records, stages them one by one, then commits. An early return
// from the record loop destroys the staging object, which rolls back.
UnpackResult Unpacker::run()
{
    exePackage package;
    if (!package.readPackagePositions(m_path) || !package.readPackageInfo(m_path)
        || !package.isImportable() || !isPackageName(exePackage::text(package.m_szVolume))) {
        if (m_error)
            *m_error = QStringLiteral("not a template package");
        return UnpackResult::NotAPackage;
    }
    m_volume = exePackage::text(package.m_szVolume);
    PackageFile file(m_path);
    if (!file.seek(package.m_nRecordPos))
        return fail(QStringLiteral("records outside the file"));
    // Bounds the claimed count before anything loops over it: 95 bytes left can hold at most 9
    // records of 10 bytes.
    if (std::int64_t(package.m_nRecords) > file.bytesLeft() / kMinRecordSize)
        return fail(
            QStringLiteral("record count %1 past the end of the file").arg(package.m_nRecords));
    const std::u16string_view key = package.key();
    // sizesFit() leaves the position behind the last record, so the second pass has to go back to
    // the first.
    if (!sizesFit(file, package.m_nRecords, key) || !file.seek(package.m_nRecordPos))
        return UnpackResult::Failed;

    Staging staging;
    // The last known kind stays in force. With decrypted types 16, 99 and 80, the record of type
    // 99 is written to the borders folder of the one before it.
    std::optional<KindFolder> kind;
    QString folder;
    std::set<int> registered;
    std::vector<std::pair<int, QString>> categories;
    for (std::uint32_t index = 0; index < package.m_nRecords; ++index) {
        CFileData record;
        if (!record.ReadFileHeader(file))
            return fail(QStringLiteral("record %1 past the end of the file").arg(index));
        record.m_nType = std::uint8_t(
            CEncryptDecryptKey::DecryptNumberUsingKey(record.m_nType, key));
        record.m_nUnpackedSize = CEncryptDecryptKey::DecryptNumberUsingKey(record.m_nUnpackedSize,
                                                                           key);
        // Two sizes are needed from here on: this one, as read, is the length of the body in the
        // file; the decrypted one tells how much of the body is zlib data plus 4 bytes.
        const std::uint32_t storedSize = record.m_nStoredSize;
        record.m_nStoredSize = CEncryptDecryptKey::DecryptNumberUsingKey(storedSize, key);
        CEncryptDecryptKey::DecryptUsingKey(record.m_szName, key);
        record.m_strName = record.nameText();

        if (const std::optional<KindFolder> own = kindFolderOf(record.m_nType)) {
            kind = own;
            const QString kindFolder = m_host.kindFolder(own->place);
            // An empty folder from the host is not passed on, as it would become a path starting
            // at the root; it ends the run just below.
            folder = kindFolder.isEmpty() ? QString() : staging.folder(kindFolder, m_volume);
            if (folder.isEmpty())
                return fail(QStringLiteral("the folder of \"%1\" cannot be made").arg(m_volume));
            // Content kind 0 means no category. insert() reports true the first time only, so ten
            // brush records give one category.
            if (own->contentKind != 0 && registered.insert(own->contentKind).second)
                categories.emplace_back(own->contentKind, folder);
        }
        // A record before any of a known type has no folder: it is passed over.
        if (kind && kind->writesFile) {
            // Below 4 the unsigned subtraction would wrap to a huge length. The second test keeps
            // the zlib data inside the body: a decrypted size of 104 means 100 bytes, which the
            // body must hold.
            if (record.m_nStoredSize < 4 || record.m_nStoredSize - 4 > storedSize)
                return fail(QStringLiteral("record %1: stored size %2 outside its body")
                                .arg(index)
                                .arg(record.m_nStoredSize));
            if (!unpackRecord(record, file, folder, staging))
                return UnpackResult::Failed;
        }
        // Steps from the body's start, not from the current position, because inflating stops
        // short of the body's end and passed-over records are not read at all.
        if (!file.seek(record.m_nBodyPos + storedSize))
            return fail(QStringLiteral("record %1 past the end of the file").arg(index));
    }
    QString reason;
    // Nothing has reached a target name before this point. On failure the reason comes from the
    // OutputFile that could not be closed or renamed.
    if (!staging.commit(&reason))
        return fail(reason);
    // Categories name only folders that hold what the package brought.
    if (m_host.addCategory) {
        for (const auto& [contentKind, categoryFolder] : categories)
            m_host.addCategory(contentKind, categoryFolder, m_volume);
    }
    return UnpackResult::Unpacked;
}

// Expects the file at the start of the record's body and the header already decrypted. On success
// the output is left closed but not renamed; that waits for Staging::commit().
bool Unpacker::unpackRecord(const CFileData& record, PackageFile& file, const QString& folder,
                            Staging& staging)
{
    const QString fileName = recordFileName(record.m_strName);
    if (fileName.isEmpty()) {
        fail(QStringLiteral("record name \"%1\" names no file").arg(record.m_strName));
        return false;
    }
    const QString target = folder + QLatin1Char('/') + fileName;
    // Counted in UTF-8 bytes of the whole path, so an accented letter can take two of the 259.
    if (target.toUtf8().size() > kMaxOutputPathBytes) {
        fail(QStringLiteral("path too long: %1").arg(target));
        return false;
    }
    OutputFile& output = staging.file();
    QString reason;
    if (!output.open(target, &reason)) {
        fail(QStringLiteral("%1: %2").arg(fileName, reason));
        return false;
    }
    // The last 4 bytes of the decrypted size are not zlib data; run() has made sure there are at
    // least 4.
    if (!inflateInto(file, record.m_nStoredSize - 4, record.m_nUnpackedSize, output)) {
        fail(QStringLiteral("%1: the data does not unpack to %2 bytes")
                 .arg(fileName)
                 .arg(record.m_nUnpackedSize));
        return false;
    }
    // Closing now frees the descriptor, so the number of records is not tied to the limit on open
    // files.
    if (!output.close(&reason)) {
        fail(QStringLiteral("%1: %2").arg(fileName, reason));
        return false;
    }
    return true;
}

} // namespace

// Gives the place, the content kind for the category (0 for none) and whether the record carries a
// file. An unknown type gives nullopt, which callers take as "keep the kind before it".
std::optional<KindFolder> kindFolderOf(std::uint8_t type)
{
    switch (type) {
    case kBorders: return KindFolder{platform::Place::Borders, kFramesKind, true};
    case kBrushes: return KindFolder{platform::Place::Brushes, kClipartsKind, true};
    case kBackgrounds: return KindFolder{platform::Place::Backgrounds, kBackgroundsKind, true};
    case kMasks: return KindFolder{platform::Place::Masks, kMasksKind, true};
    case kTextures: return KindFolder{platform::Place::Texture, kTexturesKind, true};
    case kTemplateFolder: return KindFolder{platform::Place::Templates, 0, false};
    case kTemplates: return KindFolder{platform::Place::Templates, 0, true};
    default: return std::nullopt;
    }
}

// The name becomes a single folder name below the kind folder, so separators, "." and ".." would
// lead elsewhere. A leading dot would make the folder hidden.
bool isPackageName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > kMaxPackageNameBytes)
        return false;
    // A name that is not valid UTF-16 (a lone surrogate) becomes another name on disk.
    if (!name.isValidUtf16())
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Keeps the last part of the name, with either slash as separator: "a\..\b.png" gives "b.png". A
// name ending in a slash has an empty last part and gives an empty result, which the caller
// refuses.
QString recordFileName(const QString& name)
{
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString last = path.section(QLatin1Char('/'), -1);
    if (last.isEmpty() || last == QLatin1String(".") || last == QLatin1String(".."))
        return {};
    return last;
}

QString createFolder(const QString& kindFolder, const QString& volumeName)
{
    if (!isPackageName(volumeName) || !QDir().mkpath(kindFolder))
        return {};
    const QString folder = kindFolder + QLatin1Char('/') + volumeName;
    ::mkdir(QFile::encodeName(folder).constData(), 0777);
    // The result of mkdir is not needed: a folder that was there already is fine, while a file or
    // a link at that name fails this test and gives an empty string.
    return isRealFolder(folder) ? folder : QString();
}

// Reads up to length bytes from the current position and succeeds only when the zlib stream ends
// with exactly unpackedSize bytes written. On failure the output may hold part of the data;
// dropping it is left to its owner.
bool inflateInto(PackageFile& file, std::uint64_t length, std::uint32_t unpackedSize,
                 OutputFile& output)
{
    // Zeroed, so zlib uses its own allocation functions and starts with no input.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<std::uint8_t> in(kInflateChunk);
    std::vector<std::uint8_t> out(kInflateChunk);
    std::uint64_t left = length;
    std::uint64_t produced = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        // New input is read only when the last piece is used up, since one piece may fill the
        // output buffer many times. A length of 600000 is read as 262144, 262144 and 75712 bytes.
        if (stream.avail_in == 0 && left > 0) {
            const auto piece = std::span(in).first(
                std::size_t(std::min<std::uint64_t>(left, in.size())));
            if (!file.readBytes(piece)) {
                // Any status but Z_STREAM_END means failure at the end. The loop is left by break,
                // not return, so that inflateEnd still runs.
                status = Z_ERRNO;
                break;
            }
            left -= piece.size();
            stream.next_in = piece.data();
            stream.avail_in = uInt(piece.size());
        }
        // The output buffer starts afresh each round, so got below counts this round's bytes
        // alone.
        stream.next_out = out.data();
        stream.avail_out = uInt(out.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const std::size_t got = out.size() - stream.avail_out;
        produced += got;
        // More than the record claims is as wrong as less; stop before writing it.
        if (produced > unpackedSize || !output.write(out.data(), got)) {
            status = Z_DATA_ERROR;
            break;
        }
        if (status == Z_OK && got == 0 && stream.avail_in == 0 && left == 0) {
            status = Z_BUF_ERROR; // the data ends before the stream does
            break;
        }
    }
    inflateEnd(&stream);
    // Both tests are needed: a stream can end properly and still be shorter than the record
    // claims.
    return status == Z_STREAM_END && produced == unpackedSize;
}

// The Unpacker lives for this one call, so the references it keeps stay valid; error may be null.
UnpackResult unpackPackage(const QString& path, const UnpackHost& host, QString* error)
{
    return Unpacker(path, host, error).run();
}

} // namespace gallery::package
