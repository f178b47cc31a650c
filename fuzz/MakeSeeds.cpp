// Writes the seeds the fuzz targets start from for the formats only this project writes: the own
// picture formats, DVF, the section container, keyed archives, glow blocks and the designer's own
// files (designer/Seeds.h). Usage: fuzz_make_seeds <corpus folder>; the other formats' seeds
// come from outside tools.
#include "designer/Seeds.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "SlideShow/InfoArchive.h"
#include "SlideShow/SlideShowMovie.h"
#include "effects/records/CGlowDataBlock.h"
#include "export/AlbumSections.h"
#include "export/ExportParts.h"
#include "platform/Archive.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Set once by main before any writer runs; save puts every seed of this file below it.
fs::path g_root;

// Empty bytes mean that a writer failed: the seed is named on stderr, no file is made and the run
// goes on with the next seed. A seed of the same name from an earlier run is replaced.
void save(const std::string& target, const std::string& name, const Bytes& bytes)
{
    if (bytes.empty()) {
        std::fprintf(stderr, "seed %s/%s was not written\n", target.c_str(), name.c_str());
        return;
    }
    // An output stream does not create folders, so the target's folder has to exist first; one
    // that is already there is fine.
    fs::create_directories(g_root / target);
    std::ofstream out(g_root / target / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A patterned picture; depth 8 gets a grey palette, alpha adds an alpha channel.
CPicture makePicture(std::uint32_t width, std::uint32_t height, std::uint32_t bpp, bool alpha)
{
    // The callers in this file ask for 24 bits only, so the palette branch is there for depths
    // they do not use.
    CPicture image(width, height, bpp, 0);
    if (bpp <= 8)
        image.SetGrayPalette();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = image.GetBits(y);
        // Runs over the full row length in bytes, not the width in pixels, so any padding gets a
        // defined value too. Values wrap at 256: byte 7 of row 1 is 259 + 11 = 270, stored as 14.
        for (std::uint32_t i = 0; i < image.info.dwEffWidth; ++i)
            row[i] = static_cast<std::uint8_t>(i * 37 + y * 11);
    }
    if (alpha) {
        // The alpha plane must exist before its values are set. These wrap as well: x = 39, y = 1
        // gives 352, stored as 96.
        image.AlphaCreate();
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x)
                image.AlphaSet(std::int32_t(x), std::int32_t(y),
                               static_cast<std::uint8_t>(x * 9 + y));
    }
    // The two resolutions differ, so a reader that mixes them up gives a visibly different result.
    image.SetXDPI(300);
    image.SetYDPI(200);
    return image;
}

// On failure the library's message goes to stderr and the result is empty, which save then reports
// with the seed's name. On success the first nSize bytes are copied out, because the stream's
// buffer belongs to file, which ends with this call.
Bytes encode(CPicture& image, std::uint32_t code)
{
    CPicMemFile file;
    file.Open();
    if (!image.Encode(&file, code)) {
        std::fprintf(stderr, "encode %u: %s\n", code, image.info.szLastError);
        return {};
    }
    return Bytes(file.pBuffer, file.pBuffer + file.nSize);
}

// Builds three levels: sections 1 and 2 and container 3 at the top, section 7 and container 8
// inside 3, and a section 2 inside 8. The same number may therefore occur at different levels.
CCustomFileStructure makeContainer()
{
    CCustomFileStructure root;
    std::uint8_t text[] = "template";
    std::uint8_t value[] = {42, 0, 0, 0, 0};
    CSection leaf;
    // sizeof takes in the closing zero, so this section holds 9 bytes.
    leaf.SetData(1, text, sizeof(text));
    root.Add(&leaf);
    leaf.SetData(2, value, sizeof(value));
    root.Add(&leaf);
    CCustomFileStructure inner(3);
    CSection innerLeaf;
    innerLeaf.SetData(7, value, sizeof(value));
    inner.Add(&innerLeaf);
    CCustomFileStructure deeper(8);
    // leaf still carries number 2 and the five value bytes from its last SetData. The containers
    // are filled from the innermost outwards, so each is complete when its parent receives it.
    deeper.Add(&leaf);
    inner.Add(&deeper);
    root.Add(&inner);
    return root;
}

void ownFormats()
{
    // The same password that defaultPassword() in FuzzSupport.h returns, so a target decoding with
    // that one has the key these seeds were written with.
    const std::string password = OwnFormatKeys::firstFormatPassword();
    struct Case {
        const char* name;
        std::uint32_t width, height;
        bool alpha;
        std::uint16_t saveOption;
        bool encipher;
        std::uint32_t version;
    };
    // The names follow the fields: "jpeg" goes with save option 1, "plain" with enciphering off,
    // "v2" with version 2. The exception is jpeg-alpha, which has version 2 without saying so.
    const Case cases[] = {
        {"rows", 3, 40, false, 0, true, 1},        {"rows-alpha", 40, 2, true, 0, true, 1},
        {"rows-plain", 2, 33, false, 0, false, 1}, {"jpeg", 2, 24, false, 1, true, 1},
        {"jpeg-alpha", 24, 3, true, 1, true, 2},   {"rows-v2", 2, 34, false, 0, true, 2},
    };
    const std::pair<std::uint32_t, const char*> formats[] = {
        {PICTURE_FORMAT_XOL, "xol"}, {PICTURE_FORMAT_QUC, "quc"}, {PICTURE_FORMAT_JRV, "jrv"}};
    // Three formats times six cases give 18 seeds. target serves as both folder and extension, as
    // in xol/rows.xol.
    for (const auto& [code, target] : formats) {
        for (const Case& c : cases) {
            CPicture image = makePicture(c.width, c.height, 24, c.alpha);
            // The whole key field is cleared before the password goes in, so nothing is left
            // behind a shorter one. Key, version and options must all be set before encode, which
            // reads them from the picture.
            std::memset(image.info.key, 0, sizeof(image.info.key));
            image.SetEncrptionKey(password.c_str());
            image.info.nImgVersion = c.version;
            image.info.encption = c.encipher ? 1 : 0;
            image.info.nSaveOption = c.saveOption;
            // Only this format's seeds are given a section container, the same nested one that
            // section() writes on its own.
            if (code == PICTURE_FORMAT_JRV) {
                CCustomFileStructure container = makeContainer();
                image.SetCustomFileStructure(container);
            }
            save(target, std::string(c.name) + "." + target, encode(image, code));
        }
    }
}

// Unlike the own formats above, these pictures are encoded without setting a key, version or save
// option.
void dvf()
{
    struct Case {
        const char* name;
        std::uint32_t width, height, bpp;
        bool alpha;
    };
    const Case cases[] = {
        {"rgb", 2, 30, 24, false}, {"alpha", 30, 3, 24, true}, {"wide", 50, 1, 24, false}};
    for (const Case& c : cases) {
        CPicture image = makePicture(c.width, c.height, c.bpp, c.alpha);
        save("dvf", std::string(c.name) + ".dvf", encode(image, PICTURE_FORMAT_DVF));
    }
}

void section()
{
    CCustomFileStructure root = makeContainer();
    CPicMemFile file;
    file.Open();
    // The total is taken after the tree is complete; a section added later would not be counted in
    // the size handed to WriteToFile.
    const unsigned int size = root.GetTotalSizeInBytes();
    root.WriteToFile(&file, size, 0);
    save("section", "nested.cfs", Bytes(file.pBuffer, file.pBuffer + file.nSize));

    // The smallest counterpart to the nested tree: one section with two bytes of data and no inner
    // container.
    CCustomFileStructure flat;
    CSection leaf;
    std::uint8_t value[] = {1, 0};
    leaf.SetData(5, value, sizeof(value));
    flat.Add(&leaf);
    CPicMemFile flatFile;
    flatFile.Open();
    flat.WriteToFile(&flatFile, flat.GetTotalSizeInBytes(), 0);
    save("section", "flat.cfs", Bytes(flatFile.pBuffer, flatFile.pBuffer + flatFile.nSize));
}

// The container an exported page carries, and one with sections of the wrong sizes; the first
// two bytes are the picture size the target draws at.
void pageSections()
{
    const auto saveNode = [](CCustomFileStructure& node, const char* name) {
        CPicMemFile file;
        file.Open();
        node.WriteToFile(&file, node.GetTotalSizeInBytes(), 0);
        // Braces make this two bytes, 120 and 80; round brackets would make 120 bytes of value 80.
        // The container follows from the third byte on.
        Bytes bytes{120, 80};
        bytes.insert(bytes.end(), file.pBuffer, file.pBuffer + file.nSize);
        save("pagesections", name, bytes);
    };
    exportlib::ExportPageFacts facts;
    // The five measures are all different, so each can be told apart in the written sections.
    facts.albumTopMargin = 8;
    facts.albumLeftMargin = 6;
    facts.centerMargin = 12;
    facts.spineWidth = 10;
    facts.bindWidth = 4;
    facts.panoramic = true;
    facts.hasCoverPage = true;
    facts.firstPageRight = true;
    facts.albumPages = 6;
    CCustomFileStructure page = exportlib::albumSections(2, facts);
    saveNode(page, "spread.cfs");
    CCustomFileStructure damaged = exportlib::albumSections(0, facts);
    // Takes the place of section 2 with only four bytes. saveNode measures the container after the
    // exchange, so its total agrees with its content and the odd size lies in this one section.
    CSection shortTop;
    std::uint8_t four[] = {40, 0, 0, 0};
    shortTop.SetData(2, four, sizeof(four));
    // Removal comes first, since both sections have number 2 and removing afterwards could hit the
    // new one.
    damaged.Remove(2);
    damaged.Add(&shortTop);
    saveNode(damaged, "short-section.cfs");
}

void archive()
{
    // Entries with a second argument are stored under that key, the others without one, so the
    // seed mixes both ways of writing.
    platform::ArchiveWriter w;
    w.encodeInt32(-7);
    // Larger than 32 bits can hold (at most 4,294,967,295), so a reader that cuts it short gets
    // another number.
    w.encodeInt64(1234567890123LL, QStringLiteral("big"));
    w.encodeUInt32(9u);
    w.encodeFloat(1.5f, QStringLiteral("f"));
    w.encodeDouble(-2.25);
    w.encodeBool(true, QStringLiteral("flag"));
    w.encodeString(QStringLiteral("Album \u00e9t\u00e9"));
    w.encodeColor(platform::Color(0.1f, 0.2f, 0.3f, 1.0f), QStringLiteral("colour"));
    // A fixed moment in UTC rather than the current time, so repeated runs write the same bytes.
    // The entry after it is an invalid date, the case without a value.
    w.encodeDate(QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC));
    w.encodeDate(QDateTime(), QStringLiteral("none"));
    // The length must be given: the data starts with a zero byte, and without it the array would
    // come out empty.
    w.encodeData(QByteArray("\x00\x01\x02", 3));
    w.encodeNull(QStringLiteral("nothing"));
    w.encodeStringList({QStringLiteral("a"), QStringLiteral("bc")}, QStringLiteral("names"));
    // A dictionary inside an array, so a reader has to go down two levels and come back for the
    // entries that follow.
    w.encodeArray([](platform::ArchiveWriter& a) {
        a.encodeInt32(1);
        a.encodeDictionary([](platform::ArchiveWriter& d) {
            d.encodeString(QStringLiteral("v"), QStringLiteral("k"));
        });
    });
    w.encodeObject(
        QStringLiteral("CGlowData"),
        [](platform::ArchiveWriter& o) {
            o.encodeColor(platform::Color(0, 0, 1, 1));
            // The shift binds before the or: 100 + 100 * 256 = 25,700. Two lines down, 5 in the
            // top byte and 100 in the lowest give 83,886,180.
            o.encodeInt32(100 | 100 << 8);
            o.encodeInt32(5);
            o.encodeInt32(100 | 5 << 24);
            o.encodeObject(QStringLiteral("Inner"),
                           [](platform::ArchiveWriter& i) { i.encodeBool(false); });
        },
        QStringLiteral("record"));
    const QByteArray bytes = w.data();
    save("archive", "all-kinds.arc", Bytes(bytes.begin(), bytes.end()));
}

// Rows are packed without padding and the alpha flag is set for four samples only. A 6 x 5 part
// with four samples has rows of 24 bytes, 120 in all; a 9 x 7 part with three has 27 and 189.
Bytes glowPart(long width, long height, long samples)
{
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, samples,
                                                       samples == 4, width * samples, 8 * samples);
    if (!bitmap)
        return {};
    for (std::size_t i = 0; i < bitmap->byteCount(); ++i)
        bitmap->bitmapData()[i] = static_cast<std::uint8_t>(i * 13);
    char* buffer = nullptr;
    std::size_t size = 0;
    // writePart needs a FILE, so it writes to a memory stream. buffer and size are valid only once
    // the stream is flushed or closed, which is why fclose comes before the copy. The buffer then
    // belongs to the caller and is freed after copying.
    std::FILE* out = open_memstream(&buffer, &size);
    effects::glow_block::writePart(out, bitmap.get(), nullptr);
    std::fclose(out);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void glow()
{
    const Bytes inner = glowPart(6, 5, 4);
    const Bytes outer = glowPart(9, 7, 3);
    // Round brackets give a count here: a part that is only a header, with every byte zero.
    const Bytes empty(effects::glow_block::kPartHeaderBytes, 0);
    // The leading byte says which parts follow: 1 for the inner, 2 for the outer, 3 for both, with
    // the inner one first. An empty part still counts as present, so it has its bit and its
    // header.
    auto join = [](std::uint8_t which, std::initializer_list<const Bytes*> parts) {
        Bytes bytes{which};
        for (const Bytes* p : parts)
            bytes.insert(bytes.end(), p->begin(), p->end());
        return bytes;
    };
    save("glow", "both.glow", join(3, {&inner, &outer}));
    save("glow", "inner.glow", join(1, {&inner}));
    save("glow", "outer-empty.glow", join(2, {&empty}));
    save("glow", "inner-empty-outer.glow", join(3, {&empty, &outer}));
}

// The slide-show archive of a movie and of a bundle, and a one-frame movie of 16 x 16 pixels
// that carries the archive in its metadata.
void slideShow()
{
    slideshow::InfoArchive archive;
    archive.addDictionary(QStringLiteral("FileInfo"),
                          {{QStringLiteral("FileType"), QStringLiteral("XSSS")},
                           {QStringLiteral("Version"), QStringLiteral("1")},
                           {QStringLiteral("SSVersion"), QStringLiteral("DVN_PROJ_1.0")},
                           {QStringLiteral("URL"), QStringLiteral("https://example.org/")}});
    // The three counts need one, two and three bytes: 2, then 300 above 255, then 70,000 above
    // 65,535. The casts fix the integer type the archive receives.
    archive.addDictionary(QStringLiteral("AlbumInfo"),
                          {{QStringLiteral("Name"), QStringLiteral("Album \u00e9t\u00e9")},
                           {QStringLiteral("Size"), QStringLiteral("A4")},
                           {QStringLiteral("NoOfPages"), std::int64_t(2)},
                           {QStringLiteral("NoOfPhotos"), std::int64_t(300)},
                           {QStringLiteral("NoOfUnqPhotos"), std::int64_t(70000)}});
    // Taken before the entries below are added, so the movie's archive has the two dictionaries
    // alone, while the bundle's has them and three more entries. Moving this line down would make
    // both seeds alike.
    const QByteArray movieArchive = archive.bytes();
    save("slideshowarchive", "movie.pss", Bytes(movieArchive.begin(), movieArchive.end()));
    archive.addString(QStringLiteral("ClientURL"), QStringLiteral("https://client.example/"));
    archive.addBytes(QStringLiteral("Page001Info"), QByteArray("photo 1", 7));
    archive.addBytes(QStringLiteral("Page001Preview"), QByteArray(40, '\xFF'));
    const QByteArray bundleArchive = archive.bytes();
    save("slideshowarchive", "bundle.pss", Bytes(bundleArchive.begin(), bundleArchive.end()));

    // The movie writer works with files, so frame and movie go through a folder with a fixed name
    // under the temporary path, removed at the end whether or not the movie was written.
    const QString folder = QDir::tempPath() + QStringLiteral("/jorv-seed-movie");
    QDir().mkpath(folder);
    QImage frame(16, 16, QImage::Format_RGB888);
    frame.fill(Qt::darkCyan);
    frame.save(folder + QStringLiteral("/1.jpg"), "JPEG", 50);
    slideshow::MovieRequest request;
    request.frames = {folder + QStringLiteral("/1.jpg")};
    request.archive = movieArchive;
    request.outputPath = folder + QStringLiteral("/seed.mov");
    // If the movie cannot be written, only this one seed is left out; the two archive seeds are
    // already saved.
    if (slideshow::writeSlideShowMovie(request).written) {
        QFile movie(request.outputPath);
        movie.open(QIODevice::ReadOnly);
        const QByteArray bytes = movie.readAll();
        save("slideshowmovie", "one-frame.mov", Bytes(bytes.begin(), bytes.end()));
    }
    QDir(folder).removeRecursively();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // Must come before the writers, which all save below it. They do not depend on each other, so
    // their order is free. The designer's writer gets the folder as an argument because g_root is
    // visible in this file only.
    g_root = argv[1];
    ownFormats();
    dvf();
    section();
    pageSections();
    archive();
    glow();
    slideShow();
    jorvfuzz::writeDesignerSeeds(g_root);
    return 0;
}
