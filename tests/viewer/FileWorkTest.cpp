// The viewer's file rules, turned and mirrored files against ImageMagick and our own round trips,
// and the print arithmetic with pages printed to PDF and read with poppler's tools.
#include "FileFaults.h"
#include "MessageFlood.h"
#include "OutsideTools.h"
#include "TestEnvironment.h"

#include "viewer/FileOperations.h"
#include "viewer/PrintLayout.h"
#include "viewer/RotateFlip.h"
#include "viewer/UnsafeArea.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"
#include "export/AlbumSections.h"
#include "export/ExportParts.h"
#include "platform/CProfileStore.h"
#include "platform/MessageChannel.h"
#include "platform/PictureInUseQuestion.h"
#include "platform/PreferencesStore.h"
#include "platform/SingleInstanceLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <thread>

using namespace viewer;
using jorv::test::requireTool;
using jorv::test::runTool;

namespace {

// Hashes the whole contents with SHA-256, so two equal digests mean the same bytes. That is
// stricter than samePixels, which a file encoded anew with the same picture would still pass.
QByteArray digest(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A picture whose every pixel differs, so any misplaced pixel shows.
QImage distinctPixels(int w, int h, bool alpha)
{
    // Red alone repeats after 128 columns and green after 64 rows, so no two pixels match up to
    // 128 x 64. The alpha formula sets a tighter limit: 60 + x * 30 gives 240 at x = 6 but 270 at
    // x = 7, past the range of a colour, so pictures with alpha may be at most 7 wide.
    QImage image(w, h, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y,
                                QColor(x * 50 % 256, y * 60 % 256, (x + y * w) * 17 % 256,
                                       alpha ? 60 + x * 30 : 255));
    return image;
}

bool samePixels(const QImage& a, const QImage& b)
{
    // The size check comes first because it also keeps b.pixel() within range in the loop. pixel()
    // gives the colour as ARGB whatever the storage format, alpha included, so callers that don't
    // care about alpha convert both pictures to RGB32 beforehand.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

TEST(FileRules, RefusedNamesAndCharacters)
{
    // This rule looks at single characters and not at the name as a whole, so ".." passes here
    // although the folder rule below turns it down.
    const std::pair<const char*, bool> renames[] = {
        {"a:b", true}, {"a\\b", true}, {"a*", true},  {"a/b", true},    {"a?", true},
        {"<a", true},  {"a>", true},   {"a|b", true}, {"plain", false}, {"..", false}};
    for (const auto& [name, refused] : renames)
        EXPECT_EQ(hasRefusedCharacter(QString::fromUtf8(name)), refused) << name;
    // Folder names are judged as a whole: empty, "." and ".." are invalid, while "..x" merely
    // begins with dots and is fine. The zero character is appended as a QChar because a plain
    // literal would end at it and the case would test just "a".
    const std::pair<QString, bool> folders[] = {{"../x", false},
                                                {"a/b", false},
                                                {"..", false},
                                                {".", false},
                                                {"", false},
                                                {"a:b", false},
                                                {QStringLiteral("a") + QChar(0), false},
                                                {"New Folder", true},
                                                {"..x", true}};
    for (const auto& [name, valid] : folders)
        EXPECT_EQ(isValidNewFolderName(name), valid) << name.toStdString();
}

TEST(FileRules, FindMatchesWildcardsIgnoringCase)
{
    // Brackets stand for themselves and don't form a set as in a shell: "*[x]*" finds "[x].jpg"
    // but not "x.jpg". A question mark needs exactly one character, so "a?.jpg" takes "ab.jpg" and
    // not "a.jpg". Stars may match nothing, which is why "**" fits the empty name.
    const std::tuple<const char*, const char*, bool> cases[] = {{"img_01.jpg", "*IMG*", true},
                                                                {"photo.jpg", "*IMG*", false},
                                                                {"a.JPG", "*.jpg", true},
                                                                {"ab.jpg", "a?.jpg", true},
                                                                {"a.jpg", "a?.jpg", false},
                                                                {"[x].jpg", "*[x]*", true},
                                                                {"x.jpg", "*[x]*", false},
                                                                {"abc", "*", true},
                                                                {"", "**", true}};
    for (const auto& [name, pattern, match] : cases)
        EXPECT_EQ(matchesWildcard(QString::fromUtf8(name), QString::fromUtf8(pattern)), match)
            << name << " " << pattern;
}

TEST(FileRules, PastedCopiesTakeTheFirstFreeName)
{
    // The folder fills up step by step, and the name offered depends on what is already there:
    // first the name itself, then the plain copy name, then the copy name numbered 2. Each touch()
    // takes the name just offered and so forces the next one.
    QTemporaryDir dir;
    const auto touch = [&](const QString& name) {
        QFile file(dir.filePath(name));
        // A failed ASSERT leaves the lambda and not the test, and it needs a function returning
        // void, which is why the lambda returns nothing.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(pasteTargetName(dir.path(), QStringLiteral("x.jpg")), QStringLiteral("x.jpg"));
    touch(QStringLiteral("x.jpg"));
    const QString second = copyOfName(QStringLiteral("x.jpg"));
    EXPECT_EQ(pasteTargetName(dir.path(), QStringLiteral("x.jpg")), second);
    touch(second);
    const QString third = pasteTargetName(dir.path(), QStringLiteral("x.jpg"));
    EXPECT_EQ(third, copyOfName(2, QStringLiteral("x.jpg")));
    EXPECT_TRUE(third.contains(QLatin1Char('2')));
    // The original name stays at the end, so the copy keeps its extension and its format.
    EXPECT_TRUE(third.endsWith(QStringLiteral("x.jpg")));
}

// The designer is asked about a long selection in several questions, each answered in order; a
// designer that answers only the first path of a question (the question's first form) leaves the
// others unanswered, never taken for "not in use".
TEST(FileRules, TheDesignerIsAskedAboutEveryPathInOrder)
{
    jorv::test::TempDir folder;
    // The test plays the designer itself. The lock, the server and askDesigner all get the same
    // private folder, so a designer really running on this machine is neither asked nor disturbed.
    platform::SingleInstanceLock lock(QString::fromLatin1(kDesignerIdentifier), folder.path());
    ASSERT_TRUE(lock.isOwner());
    platform::MessageServer server(QString::fromLatin1(kDesignerIdentifier), folder.path());
    ASSERT_TRUE(server.listen());
    using Question = platform::PictureInUseQuestion;
    bool firstOnly = false;
    int questions = 0;
    server.setQuestionHandler(
        Question::kEventClass, Question::kEventId, [&](const QByteArray& data) {
            ++questions;
            // One flag is pushed for each entry, even for one that holds no path, which counts as
            // not in use. Answers are matched to paths by position, so skipping an entry would
            // shift those after it.
            std::vector<bool> inUse;
            for (const auto& path : Question::paths(data))
                inUse.push_back(path && path->endsWith(QLatin1String("7.jpg")));
            // Imitates the older designer: the question may hold several paths, but the answer is
            // cut to the first flag.
            if (firstOnly)
                inUse.resize(1);
            return Question::answer(inUse);
        });
    // Long names make the list too big for one question: each path has 314 to 316 characters, so
    // 400 of them come to about 126,000. The check that more than one question arrived depends on
    // this size.
    QStringList paths;
    for (int i = 0; i < 400; ++i)
        paths.append(QStringLiteral("/photos/%1/").arg(QString(300, QLatin1Char('p')))
                     + QStringLiteral("%1.jpg").arg(i));
    // The asking call and the server that answers it belong to the same test, so the server has to
    // be served while the call waits.
    const auto answers = jorv::test::whileServing(
        [&] { return askDesigner(paths, folder.path()); });
    ASSERT_EQ(answers.size(), std::size_t(paths.size()));
    EXPECT_GT(questions, 1);
    // The handler reports names ending in "7.jpg" as in use, which are 7, 17, 27 and so on up to
    // 397. The pattern runs across the borders between questions, so a lost or swapped answer
    // shows up at its index.
    for (std::size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], i % 10 == 7 ? DesignerAnswer::InUse : DesignerAnswer::NotInUse) << i;

    firstOnly = true;
    const auto older = jorv::test::whileServing([&] {
        return askDesigner({"/p/7.jpg", "/p/8.jpg"}, folder.path());
    });
    // The handler would have called "/p/8.jpg" not in use, but its flag was cut off. NoAnswer
    // therefore proves that a missing flag is kept apart from a negative one.
    EXPECT_EQ(older, (std::vector{DesignerAnswer::InUse, DesignerAnswer::NoAnswer}));
}

TEST(TurnFiles, QuarterTurnOfAPngEqualsImageMagick)
{
    if (!requireTool("convert", "compares the viewer's turns"))
        return;
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("p.png"));
    const QString theirs = dir.filePath(QStringLiteral("q.png"));
    ASSERT_TRUE(distinctPixels(4, 3, false).save(ours));
    // ImageMagick has to read the picture before the viewer turns it, because turnPictureFile
    // writes its result over the same path.
    ASSERT_TRUE(
        runTool("convert", {ours, QStringLiteral("-rotate"), QStringLiteral("90"), theirs}));
    ASSERT_EQ(turnPictureFile(ours, Turn::Right), TurnResult::Written);
    const QImage turned(ours);
    EXPECT_EQ(turned.size(), QSize(3, 4));
    // Both sides are brought to RGB32, so a palette or an alpha channel chosen by one of the
    // writers doesn't count as a difference.
    EXPECT_TRUE(samePixels(turned.convertToFormat(QImage::Format_RGB32),
                           QImage(theirs).convertToFormat(QImage::Format_RGB32)));
    // The mirrors and the half turn, against ImageMagick's own.
    const std::tuple<Turn, const char*> mirrors[] = {
        {Turn::FlipVertical, "-flip"}, {Turn::FlipHorizontal, "-flop"}, {Turn::Half, "-rotate"}};
    for (const auto& [turn, option] : mirrors) {
        // The picture is written afresh on each pass, since the pass before left its turned result
        // at this path.
        ASSERT_TRUE(distinctPixels(5, 3, false).save(ours));
        QStringList arguments{ours, QString::fromLatin1(option)};
        // "-rotate" takes an angle as its next argument, whereas "-flip" and "-flop" take none.
        if (turn == Turn::Half)
            arguments << QStringLiteral("180");
        ASSERT_TRUE(runTool("convert", arguments << theirs));
        ASSERT_EQ(turnPictureFile(ours, turn), TurnResult::Written);
        EXPECT_TRUE(samePixels(QImage(ours).convertToFormat(QImage::Format_RGB32),
                               QImage(theirs).convertToFormat(QImage::Format_RGB32)))
            << option;
    }
}

TEST(TurnFiles, RoundTripsGiveThePixelsAndBytesBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    // With unequal sides, a turn that forgot to swap width and height can't pass: the picture is 5
    // x 7 after the left turn and 7 x 5 again after the right one.
    const QImage source = distinctPixels(7, 5, false);
    ASSERT_TRUE(source.save(path));
    ASSERT_EQ(turnPictureFile(path, Turn::Left), TurnResult::Written);
    ASSERT_EQ(turnPictureFile(path, Turn::Right), TurnResult::Written);
    EXPECT_TRUE(samePixels(QImage(path).convertToFormat(QImage::Format_RGB32), source));
    // Four right turns of a file we wrote give identical bytes.
    const QByteArray before = digest(path);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(turnPictureFile(path, Turn::Right), TurnResult::Written);
    // The digest to compare with was taken after the left and right turns, so that file already
    // came from turnPictureFile. The file QImage::save wrote at the start may be encoded
    // differently, and byte equality with it isn't claimed.
    EXPECT_EQ(digest(path), before);
}

TEST(TurnFiles, LargeJpegTurnedRightHasTheLeftColumnOnTop)
{
    if (!requireTool("identify", "reads the turned JPEG's size"))
        return;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    QImage source(4000, 3000, QImage::Format_RGB32);
    // Smooth bands so JPEG keeps them: a vertical ramp in red, a horizontal one in green.
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            source.setPixel(x, y, qRgb(y * 255 / 2999, x * 255 / 3999, 128));
    ASSERT_TRUE(source.save(path, "JPEG", 100));
    ASSERT_EQ(turnPictureFile(path, Turn::Right), TurnResult::Written);
    QString out;
    ASSERT_TRUE(
        runTool("identify", {QStringLiteral("-format"), QStringLiteral("%m %w %h"), path}, &out));
    // Width and height have changed places, and the format is still JPEG.
    EXPECT_EQ(out.trimmed(), QStringLiteral("JPEG 3000 4000"));
    const QImage turned(path);
    // Top row, left to right, is the source's left column from bottom to top.
    for (int x : {0, 700, 1500, 2999}) {
        // For x = 700 the source row is 2299, where red is 2299 * 255 / 2999 = 195 and green is 0.
        // A left turn would bring the right column to the top, with green at 255, so the green
        // check tells the two directions apart.
        const QRgb expected = source.pixel(0, 2999 - x);
        // The pixels went through JPEG twice, once when saved and once when turned, so a
        // difference of up to 4 is allowed.
        EXPECT_NEAR(qRed(turned.pixel(x, 0)), qRed(expected), 4) << x;
        EXPECT_NEAR(qGreen(turned.pixel(x, 0)), qGreen(expected), 4) << x;
    }
}

TEST(TurnFiles, FormatsAlphaAndResolutionAreKept)
{
    if (!requireTool("identify", "reads the written formats"))
        return;
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("g.gif"));
    // Qt can read GIF but not write it, so the sample has to come from ImageMagick.
    ASSERT_TRUE(runTool("convert",
                        {QStringLiteral("-size"), QStringLiteral("6x4"),
                         QStringLiteral("gradient:red-blue"), gif}));
    ASSERT_EQ(turnPictureFile(gif, Turn::FlipVertical), TurnResult::Written);
    QString out;
    ASSERT_TRUE(
        runTool("identify", {QStringLiteral("-format"), QStringLiteral("%m %w %h"), gif}, &out));
    EXPECT_EQ(out.trimmed(), QStringLiteral("GIF 6 4"));

    const QString png = dir.filePath(QStringLiteral("a.png"));
    QImage alpha = distinctPixels(6, 4, true);
    // The two resolutions differ on purpose, so the test can see them change places. PNG stores
    // dots per metre as whole numbers: 300 per inch becomes 11811 and 150 becomes 5906.
    alpha.setDotsPerMeterX(qRound(300 / 0.0254));
    alpha.setDotsPerMeterY(qRound(150 / 0.0254));
    ASSERT_TRUE(alpha.save(png));
    ASSERT_EQ(turnPictureFile(png, Turn::Right), TurnResult::Written);
    const QImage turned(png);
    EXPECT_TRUE(turned.hasAlphaChannel());
    // After a right turn the top left pixel is the source's bottom left one, (0, 3), with an alpha
    // of 60. A left turn would put the right column there, with 60 + 5 * 30 = 210.
    EXPECT_EQ(qAlpha(turned.pixel(0, 0)), qAlpha(alpha.pixel(0, 3)));
    // A quarter turn swaps the axes, so the 150 set for y is now found on x and the 300 on y. The
    // tolerance of 1 covers the rounding to whole dots per metre.
    EXPECT_NEAR(turned.dotsPerMeterX() * 0.0254, 150, 1);
    EXPECT_NEAR(turned.dotsPerMeterY() * 0.0254, 300, 1);
}

TEST(TurnFiles, PagesKeepTheirSectionsAndReadOnlyFilesStay)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.jrv"));
    // The first 24 is the length of a row, 8 pixels of 3 bytes, and the second is the bits per
    // pixel. The pixels are never filled in because this part looks only at the sections.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, 8, 6, 8, 3, false, 24, 24);
    exportlib::ExportPageFacts facts;
    facts.albumTopMargin = 2;
    facts.panoramic = true;
    facts.albumPages = 4;
    const CCustomFileStructure sections = exportlib::albumSections(2, facts);
    bitmap->setCustomFileStructure(&sections);
    QUBMacCMBitmap::OwnFormatSave own;
    own.password = kJrvPassword;
    ASSERT_TRUE(bitmap->saveImageToFile(page, QStringLiteral("image/jrv"), 100, false, own));
    // The turn has to open the page, write it again and carry the sections over, none of which the
    // picture's own pixels would reveal.
    ASSERT_EQ(turnPictureFile(page, Turn::FlipHorizontal), TurnResult::Written);
    CPicture read(QFile::encodeName(page).constData(), kJrvPassword, 1, false, true);
    CCustomFileStructure back = read.GetCustomFileStructure();
    const PageSections s = readPageSections(back);
    EXPECT_EQ(s.P, 2);
    EXPECT_EQ(s.T, 2);
    EXPECT_TRUE(s.PAN);
    // LAST is the index of the last page, counted from 0, so an album of 4 pages gives 3.
    EXPECT_EQ(s.LAST, 3);

    const QString locked = dir.filePath(QStringLiteral("locked.png"));
    ASSERT_TRUE(distinctPixels(3, 2, false).save(locked));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0444), 0);
    const QByteArray before = digest(locked);
    // As an ordinary user: the tests run as root, who may write anything.
    TurnResult result = TurnResult::Written;
    std::thread user([&] {
        // If the rights can't be given up, result keeps its starting value Written and the check
        // below fails, so the test can't pass without having tried the turn.
        if (jorv::test::dropFilePermissionOverrides())
            result = turnPictureFile(locked, Turn::Right);
    });
    // The thread writes result, so it may be read only after the join.
    user.join();
    EXPECT_EQ(result, TurnResult::NotWritable);
    EXPECT_EQ(digest(locked), before);
}

// A turned picture is written as compressed as it was: a JPEG at the quality its tables tell
// (not at 100, which made a 6.9 MB photo 16.3 MB), a JRV with the body it had (a JPEG body
// written as rows made a 17 MB page 72 MB), so its size stays near what it was.
TEST(TurnFiles, ATurnedPictureKeepsItsCompression)
{
    if (!requireTool("identify", "reads the quality of the turned JPEG"))
        return;
    QTemporaryDir dir;
    // A photo-like picture: smooth waves and a little noise, which compress as photos do.
    QImage photo(320, 240, QImage::Format_RGB32);
    // The fixed seed makes the same noise on each run, so the file sizes compared below don't vary
    // from run to run.
    std::uint32_t state = 7;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) {
            state = state * 1103515245u + 12345u;
            // The top three bits of the state add 0 to 7 to a wave between -90 and 90, so wave
            // lies between -90 and 97. The channels then stay within 38 to 225, 72 to 165 and 70
            // to 132. qRgb keeps just the low 8 bits, so a larger wave would wrap round into hard
            // edges that compress badly.
            const int wave = int(90 * std::sin(x * 0.05) * std::cos(y * 0.04)) + int(state >> 29);
            photo.setPixel(x, y, qRgb(128 + wave, 120 - wave / 2, 100 + wave / 3));
        }
    // A new QFileInfo is made on each call because an existing one may keep the size it read
    // before the turn.
    const auto size = [](const QString& path) { return QFileInfo(path).size(); };

    const QString jpeg = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(jpeg, "JPEG", 80));
    const qint64 jpegBefore = size(jpeg);
    ASSERT_EQ(turnPictureFile(jpeg, Turn::Right), TurnResult::Written);
    QString quality;
    ASSERT_TRUE(
        runTool("identify", {QStringLiteral("-format"), QStringLiteral("%Q"), jpeg}, &quality));
    EXPECT_EQ(quality.trimmed(), QStringLiteral("80"));
    // Multiplying before dividing keeps the whole-number limit exact to a byte: 10000 bytes before
    // allow anything below 12500 after.
    EXPECT_LT(size(jpeg), jpegBefore * 5 / 4);

    struct Page {
        const char* name;
        int body; // the own formats' save option: 0 rows, 1 a JPEG stream
    };
    for (const Page& page : {Page{"jpeg-body.jrv", 1}, Page{"rows.jrv", 0}}) {
        const QString path = dir.filePath(QString::fromLatin1(page.name));
        auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, photo.width(), photo.height(),
                                                           8, 3, false, photo.width() * 3, 24);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x) {
                // Rows are found through bytesPerRow() rather than the width, as a row may be
                // longer than its pixels. With rows of 960 bytes, pixel (2, 1) starts at 960 + 6 =
                // 966.
                std::uint8_t* pixel = bitmap->bitmapData() + y * bitmap->bytesPerRow() + x * 3;
                const QRgb rgb = photo.pixel(x, y);
                pixel[0] = std::uint8_t(qRed(rgb));
                pixel[1] = std::uint8_t(qGreen(rgb));
                pixel[2] = std::uint8_t(qBlue(rgb));
            }
        QUBMacCMBitmap::OwnFormatSave own;
        own.password = kJrvPassword;
        own.encodeOption = page.body;
        ASSERT_TRUE(bitmap->saveImageToFile(path, QStringLiteral("image/jrv"), 85, false, own));
        const qint64 before = size(path);
        ASSERT_EQ(turnPictureFile(path, Turn::Left), TurnResult::Written) << page.name;
        tagPictureHeader header;
        // This constructor fills in the header, which is all the test needs; the object itself
        // isn't used afterwards.
        CPicture described(std::string(QFile::encodeName(path).constData()), header);
        EXPECT_EQ(header.nSaveOption, page.body) << page.name;
        // The new width is the old height, 240, which shows that the file was really turned and
        // not just left alone with its size and body intact.
        EXPECT_EQ(header.biWidth, photo.height()) << page.name;
        EXPECT_LT(size(path), before * 5 / 4) << page.name;
        // Here the size is bounded from below too: a page of 100000 bytes must stay between 75000
        // and 125000, so a rows body that was squeezed into something much smaller also fails.
        EXPECT_GT(size(path), before * 3 / 4) << page.name;
    }
}

TEST(TurnFiles, AFailedWriteLeavesTheFileAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(distinctPixels(64, 48, false).save(path));
    const QByteArray before = digest(path);
    // result is declared outside the block so that the size limit ends before the checks run. Its
    // starting value is the wrong answer, so the test fails unless the turn reports something
    // else.
    TurnResult result = TurnResult::Written;
    {
        // A full disk: the replacement cannot be written.
        jorv::test::FileSizeLimit full(64);
        result = turnPictureFile(path, Turn::Right);
    }
    EXPECT_EQ(result, TurnResult::WriteFailed);
    // The turn may report a failure only if the old file is still complete, byte for byte.
    EXPECT_EQ(digest(path), before);
}

TEST(PrintArithmetic, UnitsSizesAndFit)
{
    // The fields are from, to, value, resolution, round and the result. Going from 0 to 3
    // multiplies by the resolution. With rounding asked for, 12.6 goes up to 13, but 12.4 is
    // expected back as it is and not as 12. The last two pairs of units return the value
    // unchanged, whatever the resolution.
    const std::tuple<int, int, float, float, bool, float> units[] = {
        {0, 3, 1.5f, 10.0f, false, 15.0f},
        {0, 3, 1.26f, 10.0f, true, 13.0f},
        {0, 3, 1.24f, 10.0f, true, 12.4f},
        {1, 3, 2.0f, 10.0f, true, 2.0f},
        {0, 2, 2.0f, 10.0f, true, 2.0f}};
    for (const auto& [from, to, value, resolution, round, expected] : units)
        EXPECT_FLOAT_EQ(convertUnits(from, to, value, resolution, round), expected);
    // Sizes are in points, 72 to the inch: 1800 * 72 / 300 = 432 and 1200 * 72 / 300 = 288. A
    // resolution of 0 can't be divided by, so the next case takes one point per pixel.
    EXPECT_EQ(printSize(1800, 1200, 300), QSize(432, 288));
    EXPECT_EQ(printSize(100, 50, 0), QSize(100, 50));
    // In this case just the width is too large, in the tall one just the height, and horizontal
    // tells them apart. A picture exactly as large as the space still fits.
    const PrintFit wide = printFit(QSize(1000, 300), QSize(500, 500));
    EXPECT_TRUE(wide.overflows);
    EXPECT_TRUE(wide.horizontal);
    const PrintFit tall = printFit(QSize(400, 1000), QSize(500, 500));
    EXPECT_FALSE(tall.horizontal);
    EXPECT_FALSE(printFit(QSize(500, 500), QSize(500, 500)).overflows);
}

TEST(PrintArithmetic, MarginsComeFromTheDesignersProfile)
{
    QTemporaryDir dir;
    platform::PreferencesStore store(dir.path());
    CProfileStore profile(store);
    // With nothing stored, both margins fall back to 18 points, a quarter of an inch.
    EXPECT_EQ(printMargins(profile).left, 18);
    EXPECT_EQ(printMargins(profile).top, 18);
    // The store is filled after the first reading, so the same profile object must show the new
    // values. They are stored as text, in inches.
    store.setValue(CProfileStore::kDomain, CProfileStore::kValueKey,
                   QJsonArray{QJsonObject{{"_name", "dorvain"},
                                          {"PrintLeftMargin", "1.3"},
                                          {"PrintTopMargin", "junk"}}});
    // 1.3 inches are 93.6 points, cut to 93 and not rounded up. Text that isn't a number, like
    // "junk" below, gives the default of 18 without affecting the other margin.
    EXPECT_EQ(printMargins(profile).left, 93);
    EXPECT_EQ(printMargins(profile).top, 18);
}

TEST(PrintArithmetic, APrintedPictureLandsAtTheMarginsAtItsOwnSize)
{
    if (!requireTool("pdfinfo", "reads the printed page") || !requireTool("pdftoppm", "renders it"))
        return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    QImage picture(1800, 1200, QImage::Format_RGB888);
    picture.fill(Qt::black);
    const QSize size = printSize(1800, 1200, 300);
    // A Letter page is 612 x 792 points, and 18 points of margin on each side leave 576 x 756. The
    // printed size of 432 x 288 fits, so no scaling is called for and the probes below can rely on
    // it.
    const QSize space(612 - 36, 792 - 36);
    renderPrint(printer, picture, size, space, printFit(size, space), false);
    QString info;
    ASSERT_TRUE(runTool("pdfinfo", {pdf}, &info));
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    // The word boundary keeps a count such as 12 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    // The name has no extension because pdftoppm adds ".png" itself.
    const QString png = dir.filePath(QStringLiteral("page"));
    // At 72 dots per inch one pixel is one point, so the checks can use page coordinates directly.
    ASSERT_TRUE(runTool("pdftoppm",
                        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, png}));
    const QImage page(png + QStringLiteral(".png"));
    ASSERT_EQ(page.size(), QSize(612, 792));
    // Black from (18, 18) for 432 x 288 points.
    EXPECT_LT(qGray(page.pixel(20, 20)), 40);
    // The picture ends at 18 + 432 = 450 across and 18 + 288 = 306 down. The probes lie two pixels
    // inside or outside these edges, so a smoothed edge pixel can't decide the result.
    EXPECT_LT(qGray(page.pixel(18 + 430, 18 + 286)), 40);
    EXPECT_GT(qGray(page.pixel(16, 100)), 200);
    EXPECT_GT(qGray(page.pixel(18 + 434, 100)), 200);
    EXPECT_GT(qGray(page.pixel(100, 18 + 290)), 200);
}
