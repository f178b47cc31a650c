// Fuzz target: the album configuration reader. Every record read holds exactly its keys, no
// section holds more records than the bytes have lines for, and every picture name taken from a
// value names one file inside its folder.
#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/ConfigText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

void requirePlainName(const QString& name)
{
    require(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    require(name != QLatin1String(".") && name != QLatin1String(".."));
}

void checkSection(const QList<ConfigRecord>& records, std::size_t keys, std::size_t lines)
{
    require(std::size_t(records.size()) * keys <= lines);
    for (const ConfigRecord& record : records) {
        require(std::size_t(record.size()) == keys);
        for (const QString& value : record)
            for (int prefix : {0, 10, 12, 13, 14})
                requirePlainName(albumsetup::pictureFileName(value, prefix));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CConfigAlbumData config;
    const bool ok = config.readConfigText(bytes);
    require(ok == albumsetup::isSevenBitText(bytes));
    const std::size_t lines = std::size_t(albumsetup::splitConfigLines(bytes).size());
    checkSection(config.albumArray(), CConfigAlbumData::kAlbumKeys.size(), lines);
    checkSection(config.formatArray(), CConfigAlbumData::kFormatKeys.size(), lines);
    checkSection(config.coverTypeArray(), CConfigAlbumData::kCoverTypeKeys.size(), lines);
    checkSection(config.coverPageStyleArray(), CConfigAlbumData::kCoverStyleKeys.size(), lines);
    for (const ConfigRecord& album : config.albumArray()) {
        requirePlainName(albumsetup::barCodeFileName(album.value(QStringLiteral("BarCodePath"))));
        albumsetup::configFloat(album.value(QStringLiteral("PageWidth")));
        albumsetup::configInt(album.value(QStringLiteral("DPI")));
    }
    return 0;
}
