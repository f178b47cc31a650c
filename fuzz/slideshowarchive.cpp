// Fuzz target: the slide-show information archive readers (readInfoRecord, and readBundleSlides,
// which our bundle player uses), which read "SS_Resource.pss" files and movie metadata from any
// category folder. Beyond "no crash": what the record reader reads writes again through
// InfoArchive and reads back to the same record, the player's reader accepts only archives the
// record reader accepts, its pictures and sound together are never more bytes than the archive
// (however often a key or an object is named), and each input is read in bounded time.
#include "Bounds.h"

#include "SlideShow/InfoArchive.h"
#include "SlideShow/InfoRecord.h"

#include <QByteArray>

#include <cstdint>

namespace {

// The cover, a page per three-digit number and the last page.
constexpr std::size_t kMostSlides = 1002;

void checkSlides(const slideshow::BundleSlides& slides, std::size_t archiveBytes)
{
    std::size_t total = std::size_t(slides.audio.size());
    for (const QByteArray& picture : slides.pictures)
        total += std::size_t(picture.size());
    jorvfuzz::requireProperty(total <= archiveBytes,
                              "a bundle's slides and sound are at most the archive's bytes");
    jorvfuzz::requireProperty(slides.pictures.size() <= kMostSlides,
                              "a bundle shows at most a cover, 1000 pages and a last page");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u * 1024u * 1024u)
        return -1;
    const jorvfuzz::TimeBudget budget;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto record = slideshow::readInfoRecord(input);
    const auto slides = slideshow::readBundleSlides(input);
    if (slides)
        checkSlides(*slides, size);
    // The player's reader refuses what the record reader refuses (and, beyond that, slides that
    // would be more bytes than the archive).
    jorvfuzz::requireProperty(!slides || record, "the player reads only slide-show archives");
    if (!record)
        return 0;
    slideshow::InfoArchive again;
    again.addDictionary(QStringLiteral("FileInfo"),
                        {{QStringLiteral("FileType"), record->fileType},
                         {QStringLiteral("Version"), record->version},
                         {QStringLiteral("SSVersion"), record->ssVersion},
                         {QStringLiteral("URL"), record->url}});
    std::vector<slideshow::InfoArchive::Field> album{
        {QStringLiteral("Name"), record->name}, {QStringLiteral("PageSize"), record->pageSize}};
    if (record->noOfPages)
        album.emplace_back(QStringLiteral("NoOfPages"), *record->noOfPages);
    if (record->noOfPhotos)
        album.emplace_back(QStringLiteral("NoOfPhotos"), *record->noOfPhotos);
    if (record->noOfUnqPhotos)
        album.emplace_back(QStringLiteral("NoOfUnqPhotos"), *record->noOfUnqPhotos);
    again.addDictionary(QStringLiteral("AlbumInfo"), std::move(album));
    const auto back = slideshow::readInfoRecord(again.bytes());
    if (!back || back->fileType != record->fileType || back->name != record->name
        || back->url != record->url || back->pageSize != record->pageSize
        || back->noOfPages != record->noOfPages || back->noOfPhotos != record->noOfPhotos
        || back->noOfUnqPhotos != record->noOfUnqPhotos)
        __builtin_trap();
    return 0;
}
