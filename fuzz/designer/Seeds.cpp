// Seeds of the designer's own files: each is written by the writer the designer saves it with
// (the album and page archivers, the page document's side file, the clipboard's copy, the settings
// and the profile store); the update package, which only the maker of the programs writes, is
// put together record by record.
#include "designer/Seeds.h"

#include "designer/SideFileLayout.h"
#include "designer/Support.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "effects/records/CBlurSharpData.h"
#include "effects/records/CGlowData.h"
#include "effects/records/CShadowData.h"
#include "fakes/EffectsFakes.h"
#include "fakes/QUBArchivingFakes.h"
#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageview/DocumentFakes.h"
#include "pageview/view/PageObjectPasteboard.h"
#include "platform/CProfileStore.h"
#include "settings/CAppInfo.h"
#include "settings/CConfigUpdatePackage.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/PreferencesStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace jorvfuzz {
namespace {

namespace fs = std::filesystem;
using jorv::test::FakePageArchiveDocument;

// Set by writeDesignerSeeds before the first seed is made; save puts its files below it.
fs::path g_root;

void save(const char* target, const char* name, const QByteArray& bytes)
{
    // Empty bytes mean that the writer or the read back failed. That is reported and the seed left
    // out, while the remaining seeds are still written.
    if (bytes.isEmpty()) {
        std::fprintf(stderr, "seed %s/%s was not written\n", target, name);
        return;
    }
    fs::create_directories(g_root / target);
    // Binary mode keeps the bytes from being changed by line-end translation. A seed of the same
    // name from an earlier run is replaced.
    std::ofstream out(g_root / target / name, std::ios::binary);
    out.write(bytes.constData(), std::streamsize(bytes.size()));
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which save then reports as a seed not
    // written.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A page object of every kind the files hold, the shape with several effects.
undo::PaintObjList everyKindOfObject()
{
    auto shape = std::make_shared<CPaintShape>(platform::Rect(10, 10, 200, 100), false);
    shape->setFillPattern(std::make_unique<CGradientFillPattern>());
    const auto shadow = std::make_shared<CShadowData>();
    shape->setShadowData(shadow);
    // The effect is handed over twice, through its setter and under its key among the object's
    // properties, both times as the same shared record. Glow and blur below follow the same
    // pattern.
    shape->enterObjectProperty(EffectKey::Shadow, shadow);
    const auto glow = std::make_shared<CGlowData>();
    shape->setGlowData(glow);
    shape->enterObjectProperty(EffectKey::Glow, glow);
    const auto blur = std::make_shared<CBlurSharpData>();
    shape->setBlurSharpData(blur);
    shape->enterObjectProperty(EffectKey::BlurSharp, blur);

    auto photo = std::make_shared<CPaintPhoto>(platform::Rect(400, 300, 600, 400));
    photo->setPhotoFileName(QStringLiteral("/nowhere/Photos/Beach 1.jpg"));
    // The picture's size is put in by hand, and the shape rectangle below is set to the same 3000
    // by 2000.
    photo->m_structImgInfo = {{3000, 2000}, 300.0f, 300.0f, 24};
    photo->setShapeRect(platform::Rect(0, 0, 3000, 2000));

    auto line = std::make_shared<CPaintLine>();
    line->setPosition(platform::Rect(0, 50, 300, 0));
    line->setFillPattern(std::make_unique<CSolidFillPattern>());

    auto text = std::make_shared<CPaintText>();
    // The dash, the umlaut and the sharp s lie outside ASCII, so the seed also exercises the
    // encoding of text.
    text->setTextString(QStringLiteral("Summer – Grüße"));
    text->setFillPattern(std::make_unique<CSolidFillPattern>());

    auto block = std::make_shared<CPaintMultiLineText>();
    // The double blanks, the line break and the blank at the end would be lost to a reader that
    // condenses white space.
    block->setTextString(QStringLiteral("two  blanks\n and a line break "));
    // The order matters to clipboard, which picks the single text by its index 3.
    return {shape, photo, line, text, block};
}

void albums()
{
    jorv::test::Installed services;
    // The reader takes the project folder from where the file lies; this one is only written.
    const QString folder = QStringLiteral("/home/jorv/Albums");
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    // Saved while the album has only its folder and name. The same object is then filled for the
    // second seed, so this line must stay ahead of the setters below.
    save("album", "new.xlb", QByteArray::fromStdString(QUBArchiver::albumText(album)));
    album.setDPI(300);
    album.setAlbumWidth(3508);
    album.setAlbumHeight(2480);
    album.setDescription(QStringLiteral("A4 landscape – summer"));
    album.setIsCoverPage(true);
    album.setIsPanaromic(true);
    // Three pages, with a null document entered for each index 0 to 2; the active page set next,
    // 2, is the last of them.
    album.setNoOfPages(3);
    for (int i = 0; i < 3; ++i)
        album.addActiveDoc(nullptr, i);
    album.setActivePg(2, false);
    album.addToFileList(QStringLiteral("/photos/a.jpg"), true);
    album.addToFileList(QStringLiteral("/clips/star.png"), false);
    // The favourite is a path already entered in the file list above, so the seed holds the same
    // photo in both places.
    album.addFileToFavPhotoList(QStringLiteral("/photos/a.jpg"));
    auto guide = std::make_shared<GridLine>();
    guide->setGirddLine_Direction(1);
    // The guide spans the album's full width of 3508 at 1240, half its height of 2480.
    guide->setGirddLineRect(platform::Rect(0, 1240, 3508, 1));
    album.addAlbumGridLine(guide);
    album.appendOrReplaceTemplate(QStringLiteral("Travel/1"),
                                  folder + QStringLiteral("/Trip/Page002.xpg"), 0);
    save("album", "filled.xlb", QByteArray::fromStdString(QUBArchiver::albumText(album)));
}

void pages(const QString& scratch)
{
    jorv::test::Installed services;
    jorv::test::FakeAlbum album;
    // The same outline width as the page and template targets set before they read.
    album.outlineWidth = 2;
    services.controller->album = &album;
    // One scratch file serves all page seeds. write reads it back at once, before the next page
    // replaces it.
    const QString path = scratch + QStringLiteral("/seed.xpg");
    const auto write = [&](const char* target, const char* name, FakePageArchiveDocument& document,
                           bool trailer) {
        // A page the archiver turns down leaves no seed, and this path prints no message.
        if (!QUBArchiver().archivePage(path, &document))
            return;
        QByteArray bytes = fileBytes(path);
        // What the page document puts behind the page: a thumbnail's header and pixels.
        if (trailer)
            bytes += QByteArray("\x28\0\0\0", 4) + QByteArray(40, '\x11');
        save(target, name, bytes);
    };
    for (const bool templateMode : {false, true}) {
        // The mode is set before any page is written, as the targets set it before reading. Both
        // modes get the same three seeds, in folders of their own.
        services.controller->templateMode = templateMode;
        const char* target = templateMode ? "template" : "page";
        FakePageArchiveDocument empty;
        write(target, "empty.xpg", empty, false);
        FakePageArchiveDocument full;
        full.canvas->setDPI(300);
        full.canvas->setWidth(2400);
        full.canvas->setHeight(1800);
        full.canvas->setShapeObjRight(
            std::make_unique<CPaintShape>(platform::Rect(0, 0, 1200, 1800), true));
        // The document gets clones, and an object whose Clone1 gives null is left out. The list
        // itself is a temporary that the loop keeps alive until it ends.
        for (const undo::PaintObjPtr& object : everyKindOfObject())
            if (auto copy = object->Clone1())
                full.objects.push_back(std::move(copy));
        write(target, "every-object.xpg", full, false);
        write(target, "every-object-thumbnail.xpg", full, true);
    }
}

std::unique_ptr<QUBMacCMBitmap> pixels(long width, long height, std::uint8_t seed)
{
    // Four samples of 8 bits make 32 bits a pixel and rows of width * 4 bytes without padding. A
    // picture of 6 by 5 has rows of 24 bytes, 120 in all.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       width * 4, 32);
    for (std::size_t i = 0; i < bitmap->byteCount(); ++i)
        bitmap->bitmapData()[i] = std::uint8_t(i * 7 + seed);
    return bitmap;
}

void sideFiles()
{
    jorv::test::docfakes::Environment environment;
    const QString path = environment.path(QStringLiteral("seed.xbi"));
    // fillSideFileDocument builds the page from the layout byte. The combined values come to 0x72
    // for the third entry and 0xAA for the fourth.
    const struct {
        const char* name;
        std::uint8_t layout;
    } layouts[] = {
        {"empty-page.xbi", 0x00},
        {"spread.xbi", 0x01},
        {"photo-shape-glow.xbi", 0x02 | 0x10 | 0x60},
        {"three-photos-and-text.xbi", 0x02 | 0x08 | 0x20 | 0x80},
    };
    for (const auto& l : layouts) {
        QUBDocument document;
        fillSideFileDocument(document, l.layout);
        std::uint8_t seed = 1;
        // The objects need their pictures before the side file is written. The rising seed gives
        // neighbouring objects different pixels, so a mix-up between them would show in the data.
        for (const undo::PaintObjPtr& object : document.getObjects())
            object->setBmpImage(pixels(6, 5, seed++));
        // true asks for writing rather than reading. If that fails the layout is passed over
        // without a message.
        if (!document.readWriteImageDataInDocFile(path, true))
            continue;
        // The layout byte goes in front of the file's bytes, so the seed carries the description
        // of the document it was written from.
        save("sidefile", l.name, QByteArray(1, char(l.layout)) + fileBytes(path));
    }
}

void clipboard()
{
    jorv::test::docfakes::Environment environment;
    const undo::PaintObjList objects = everyKindOfObject();
    save("clipboard", "every-kind.clip", PageObjectPasteboard::archive(objects));
    // Index 3 is the single-line text in the list everyKindOfObject returns; a change of order
    // there changes this seed.
    save("clipboard", "one-text.clip", PageObjectPasteboard::archive({objects[3]}));
}

void settings()
{
    CAppInfo info;
    // Taken before anything is set, so this seed holds the settings as a new CAppInfo has them.
    // The same object is filled for the second seed.
    save("settings", "defaults.cfg", info.archiveSettings());
    info.m_PhotosCatGrp.insertCatInfo(QStringLiteral("Photos"), QStringLiteral("/"),
                                      QStringLiteral("*.*"), true, false);
    info.m_PhotosCatGrp.setLastSelIdx(3);
    info.m_PhotosCatGrp.setLastSelFile(QStringLiteral("/x/y.jpg"));
    info.m_FramesCatGrp.insertCatInfo(QStringLiteral("Frames"), QStringLiteral("/usr"),
                                      QStringLiteral("*.png"), true, false);
    info.m_SlideShowCatGrp.insertCatInfo(QStringLiteral("Show"), QStringLiteral("/"),
                                         QStringLiteral("*.app"), true, true);
    info.m_AlbumPgsGrp.insertPgInfo(
        std::make_shared<CAlbumPgInfo>(QStringLiteral("A4"), 2480, 3508, 300, 1, 90, 90));
    info.m_LastTextInfo.setFontName(QStringLiteral("DejaVu Sans"));
    info.m_LastPrjInfo.setPrjName(QStringLiteral("Wedding"));
    info.setPrefrenceInfo(QStringLiteral("Count"), 5);
    // A map that holds a list of a number, a string and a boolean, so the seed has containers
    // inside containers and mixed kinds in one list.
    info.setPrefrenceInfo(
        QStringLiteral("Nested"),
        QVariantMap{{QStringLiteral("list"), QVariantList{1, QStringLiteral("two"), true}}});
    info.setLastSelInfo(QStringLiteral("Last Album Page"), 7);
    save("settings", "filled.cfg", info.archiveSettings());
}

void profiles(const QString& scratch)
{
    // The store works in the scratch folder, so making seeds leaves the user's own preferences
    // alone.
    platform::PreferencesStore store(scratch + QStringLiteral("/prefs"));
    CProfileStore profile(store);
    profile.writeProfileInt(QStringLiteral("Preferences"), QStringLiteral("UndoLevel"), 10);
    profile.writeProfileString(QStringLiteral("Preferences"), QStringLiteral("ConfigPath"),
                               QStringLiteral("/home/a"));
    // The seed is the store's file as it stands after these two writes, both in one section. The
    // writes below add two more sections to the same file, so the order decides what each seed
    // holds.
    save("profile", "one-section.json",
         fileBytes(store.domainFilePath(QLatin1String(CProfileStore::kDomain))));
    profile.writeProfileInt(QStringLiteral("Fuzz"), QStringLiteral("Entry"), 1);
    profile.writeProfileString(QStringLiteral("Update"), QStringLiteral("Folder1"),
                               QStringLiteral("/media/x"));
    save("profile", "three-sections.json",
         fileBytes(store.domainFilePath(QLatin1String(CProfileStore::kDomain))));
}

// The records of an update package behind its marker: a little-endian type and length, then the
// body (a file body: name size, UTF-16 name with its zero unit, contents).
void updatePackages()
{
    QByteArray records;
    // The width written is that of the argument's type, so the casts at the calls are part of the
    // format: quint16(7) gives 07 00, quint32(7) gives 07 00 00 00.
    const auto put = [&records](auto value) {
        char raw[sizeof(value)];
        qToLittleEndian(value, raw);
        records.append(raw, qsizetype(sizeof(value)));
    };
    // Always 10 bytes: type, the length 4, and the value. number(3, 7) gives 03 00 04 00 00 00 07
    // 00 00 00.
    const auto number = [&](quint16 type, qint32 value) {
        put(type);
        put(quint32(4));
        put(value);
    };
    const auto file = [&](quint16 type, const QString& name, const QByteArray& content) {
        QByteArray encoded;
        for (const QChar c : name) {
            char unit[2];
            qToLittleEndian(quint16(c.unicode()), unit);
            encoded.append(unit, 2);
        }
        // The closing zero unit counts towards the name size: "A4.png" has 6 units and takes 14
        // bytes.
        encoded.append(2, '\0');
        put(type);
        // The length covers the contents alone, not the name size or the name. For "A4.png" with
        // "format icon" it is 11, the name size is 14, and the whole record takes 35 bytes.
        put(quint32(content.size()));
        put(quint32(encoded.size()));
        records += encoded + content;
    };
    number(3, 7);
    number(4, 1);
    file(6, QStringLiteral("Jorv.cfg"), "config");
    file(8, QStringLiteral("A4.png"), "format icon");
    file(9, QStringLiteral("Hard.png"), "cover type");
    file(16, QStringLiteral("Linen.png"), "cover style");
    file(7, QStringLiteral("General1.xml"), "general");
    file(10, QStringLiteral("Code1.png"), "bar code");
    // Only the records are saved, because the target puts the filler and the marker in front
    // itself.
    save("configpackage", "every-record.pkg", records);
    // A bare type 0 with no length or body closes the list. The second seed is thus the first plus
    // two zero bytes, and the two cover a package with and without an end record.
    put(quint16(0));
    save("configpackage", "ended.pkg", records);
}

} // namespace

void writeDesignerSeeds(const fs::path& root)
{
    // The root and the services come first, since the functions below save under the one and use
    // objects that expect the other.
    g_root = root;
    startDesignerServices();
    // The folder is deleted when this function returns. By then save has copied what was needed
    // out of it.
    const QTemporaryDir scratch;
    albums();
    pages(scratch.path());
    sideFiles();
    clipboard();
    settings();
    profiles(scratch.path());
    updatePackages();
}

} // namespace jorvfuzz
