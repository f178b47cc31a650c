#include "gallery/package/PackageUnpack.h"

#include "gallery/package/CEncryptDecryptKey.h"
#include "gallery/package/CFileData.h"
#include "gallery/package/OutputFile.h"
#include "gallery/package/PackageFile.h"
#include "gallery/package/exePackage.h"
#include "platform/Fs.h"

#include <QDir>
#include <QFile>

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
// The zlib data of a record is inflated into pieces of this size.
constexpr std::size_t kInflateChunk = 256 * 1024;

// Steps through the records' headers without reading their bodies: true when all count records
// lie inside the file, so a package cut short writes nothing.
bool recordsFit(PackageFile& file, std::uint32_t count)
{
    for (std::uint32_t index = 0; index < count; ++index) {
        std::uint8_t type = 0;
        std::uint8_t nameLength = 0;
        std::uint32_t storedSize = 0;
        std::uint32_t unpackedSize = 0;
        if (!file.readU8(type) || !file.readU8(nameLength) || !file.readU32(storedSize)
            || !file.skip(nameLength) || !file.readU32(unpackedSize) || !file.skip(storedSize))
            return false;
    }
    return true;
}

bool isRealFolder(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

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
    bool unpackRecord(const CFileData& record, const QString& folder);

    const QString& m_path;
    const UnpackHost& m_host;
    QString* m_error;
    QString m_volume;
};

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
    if (std::int64_t(package.m_nRecords) > file.bytesLeft() / kMinRecordSize)
        return fail(
            QStringLiteral("record count %1 past the end of the file").arg(package.m_nRecords));
    if (!recordsFit(file, package.m_nRecords) || !file.seek(package.m_nRecordPos))
        return fail(QStringLiteral("the records run past the end of the file"));

    const std::u16string_view key = package.key();
    std::optional<KindFolder> kind;
    QString folder;
    std::set<int> registered;
    for (std::uint32_t index = 0; index < package.m_nRecords; ++index) {
        CFileData record;
        if (!record.ReadFileData(file))
            return fail(QStringLiteral("record %1 past the end of the file").arg(index));
        record.m_nType = std::uint8_t(
            CEncryptDecryptKey::DecryptNumberUsingKey(record.m_nType, key));
        record.m_nUnpackedSize = CEncryptDecryptKey::DecryptNumberUsingKey(record.m_nUnpackedSize,
                                                                           key);
        const std::uint32_t storedSize = record.m_nStoredSize;
        record.m_nStoredSize = CEncryptDecryptKey::DecryptNumberUsingKey(storedSize, key);
        CEncryptDecryptKey::DecryptUsingKey(record.m_szName, key);
        record.m_strName = record.nameText();

        if (const std::optional<KindFolder> own = kindFolderOf(record.m_nType)) {
            kind = own;
            const QString kindFolder = m_host.kindFolder(own->place);
            folder = kindFolder.isEmpty() ? QString() : createFolder(kindFolder, m_volume);
            if (folder.isEmpty())
                return fail(QStringLiteral("the folder of \"%1\" cannot be made").arg(m_volume));
            if (own->contentKind != 0 && m_host.addCategory
                && registered.insert(own->contentKind).second)
                m_host.addCategory(own->contentKind, folder, m_volume);
        }
        // A record before any of a known type has no folder: it is passed over.
        if (!kind || !kind->writesFile)
            continue;
        if (record.m_nStoredSize < 4 || record.m_nStoredSize - 4 > storedSize)
            return fail(QStringLiteral("record %1: stored size %2 outside its body")
                            .arg(index)
                            .arg(record.m_nStoredSize));
        if (!unpackRecord(record, folder))
            return UnpackResult::Failed;
    }
    return UnpackResult::Unpacked;
}

bool Unpacker::unpackRecord(const CFileData& record, const QString& folder)
{
    const QString fileName = recordFileName(record.m_strName);
    if (fileName.isEmpty()) {
        fail(QStringLiteral("record name \"%1\" names no file").arg(record.m_strName));
        return false;
    }
    const QString target = folder + QLatin1Char('/') + fileName;
    if (target.toUtf8().size() > kMaxOutputPathBytes) {
        fail(QStringLiteral("path too long: %1").arg(target));
        return false;
    }
    const std::uint64_t free = m_host.freeBytes ? m_host.freeBytes(folder).value_or(0) : 0;
    if (record.m_nUnpackedSize > kMaxUnpackedSize || record.m_nUnpackedSize > free) {
        fail(QStringLiteral("%1: unpacked size %2 refused")
                 .arg(fileName)
                 .arg(record.m_nUnpackedSize));
        return false;
    }
    OutputFile output;
    QString reason;
    if (!output.open(target, &reason)) {
        fail(QStringLiteral("%1: %2").arg(fileName, reason));
        return false;
    }
    const auto data = std::span(record.m_body).first(record.m_nStoredSize - 4);
    if (!inflateInto(data, record.m_nUnpackedSize, output)) {
        // The file is not kept, not even an older one of the same name half replaced.
        output.discard();
        QFile::remove(target);
        fail(QStringLiteral("%1: the data does not unpack to %2 bytes")
                 .arg(fileName)
                 .arg(record.m_nUnpackedSize));
        return false;
    }
    if (!output.commit(&reason)) {
        fail(QStringLiteral("%1: %2").arg(fileName, reason));
        return false;
    }
    return true;
}

} // namespace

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

bool isPackageName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.startsWith(QLatin1Char('.')) || name.toUtf8().size() > kMaxPackageNameBytes)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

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
    return isRealFolder(folder) ? folder : QString();
}

bool inflateInto(std::span<const std::uint8_t> data, std::uint32_t unpackedSize, OutputFile& output)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<std::uint8_t> chunk(kInflateChunk);
    std::uint64_t produced = 0;
    int status = Z_OK;
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    while (status == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = uInt(chunk.size());
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const std::size_t got = chunk.size() - stream.avail_out;
        produced += got;
        // More than the record claims is as wrong as less; stop before writing it.
        if (produced > unpackedSize || !output.write(chunk.data(), got)) {
            status = Z_DATA_ERROR;
            break;
        }
        if (status == Z_OK && got == 0 && stream.avail_in == 0) {
            status = Z_BUF_ERROR; // the data ends before the stream does
            break;
        }
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && produced == unpackedSize;
}

UnpackResult unpackPackage(const QString& path, const UnpackHost& host, QString* error)
{
    return Unpacker(path, host, error).run();
}

} // namespace gallery::package
