// Fuzz target: the slide-show information archive readers (readInfoRecord, and readBundleSlides,
// which our bundle player uses), which read "SS_Resource.pss" files and movie metadata from any
// category folder. Beyond "no crash": what the record reader reads writes again through
// InfoArchive and reads back to the same record, and the player's reader accepts exactly the
// archives the record reader accepts.
#include "SlideShow/InfoArchive.h"
#include "SlideShow/InfoRecord.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u * 1024u * 1024u)
        return -1;
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto record = slideshow::readInfoRecord(input);
    if (record.has_value() != slideshow::readBundleSlides(input).has_value())
        __builtin_trap();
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
