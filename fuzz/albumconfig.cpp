// Fuzz target: the album configuration reader. Every record read holds exactly its keys, no
// section holds more records than the bytes have lines for, every picture name taken from a
// value names one file inside its folder, every page count an album record offers is within the
// largest any format uses (so the page files it plans are few), and each input is read in
// bounded time.
#include "Bounds.h"

#include "albumsetup/AlbumSizing.h"
#include "albumsetup/CConfigAlbumData.h"
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"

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

// Every page count on offer is bounded, and so is every plan of page files made of it.
void checkPageCounts(const ConfigRecord& album)
{
    for (const QString& text :
         albumsetup::NewAlbumChoices::pageCounts(album.value(QStringLiteral("NoOfPage")))) {
        const int pages = albumsetup::configInt(text);
        jorvfuzz::requireProperty(pages >= 0 && pages <= CConfigAlbumData::kMaxPageCount,
                                  "an album record offers only bounded page counts");
        for (const bool panoramic : {false, true})
            for (const bool firstRight : {false, true})
                for (const bool cover : {false, true}) {
                    const int files = albumsetup::pageFileCount(
                        {pages, panoramic, firstRight, cover});
                    jorvfuzz::requireProperty(files >= 0
                                                  && files <= CConfigAlbumData::kMaxPageCount + 1,
                                              "an album plans only few page files");
                }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1u << 20)
        return -1;
    const jorvfuzz::TimeBudget budget;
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
        checkPageCounts(album);
        albumsetup::configFloat(album.value(QStringLiteral("PageWidth")));
        albumsetup::configInt(album.value(QStringLiteral("DPI")));
    }
    return 0;
}
