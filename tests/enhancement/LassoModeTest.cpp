// The lasso mode: the photo saved with the shapes as its alpha (read back with Pillow), the
// ".lso" file beside it and its dates, the JRV round trip, a failed save, and leaving the mode.
#include "LassoFixtures.h"
#include "TestEnvironment.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/SelectionFile.h"
#include "enhancement/modes/CLassoMode.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "platform/EnhancementTempFile.h"

#include "OutsideTools.h"
#include "platform/Alert.h"
#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace enhancement;
using namespace enhancementtest;

namespace {

// A closed path of straight sides through the corners of the rectangle.
std::unique_ptr<CDrawBezier> rectanglePath(double left, double top, double right, double bottom,
                                           bool inverted, bool finished = true)
{
    // The first corner is repeated at the end, which closes the path.
    const std::vector<platform::Point> corners = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    auto path = std::make_unique<CDrawBezier>();
    path->m_nArrPts.push_back(corners.front());
    // Each side adds three points: its start, its end and its end again. As a cubic curve both
    // control points then lie on the side's ends, which makes it straight. Four sides give 1 + 4 *
    // 3 = 13 points.
    for (std::size_t i = 1; i < corners.size(); ++i) {
        path->m_nArrPts.push_back(corners[i - 1]);
        path->m_nArrPts.push_back(corners[i]);
        path->m_nArrPts.push_back(corners[i]);
    }
    // The count is kept apart from the array, so it is taken only after the last point is in.
    path->m_nPts = std::int32_t(path->m_nArrPts.size());
    path->nHandles = 4;
    path->IsFinished = finished ? 1 : 0;
    path->m_blIsInvert = inverted ? 1 : 0;
    return path;
}

// A 24 x 20 photo whose pixels differ, top half and bottom half apart.
std::unique_ptr<QUBMacCMBitmap> photo()
{
    return rgbPhoto(24, 20, 3);
}

// Pillow's reading of PNGs: per file its mode and the alpha at each point (x, y from the top),
// one line a file; one interpreter for all of them.
QStringList pillowAlpha(const QString& python, const QStringList& pngs,
                        const std::vector<std::pair<int, int>>& points)
{
    // Builds the inside of a Python list, such as "(4,3),(12,5),". Python accepts the trailing
    // comma.
    QString where;
    for (const auto& [x, y] : points)
        where += QStringLiteral("(%1,%2),").arg(x).arg(y);
    // For each file the script prints the mode and then one entry per point, so an RGBA picture
    // gives "RGBA 255 0 0 0". Without alpha each entry is "-", because the pixel has no fourth
    // component to read. Under "-c" the first of sys.argv is "-c" itself, which is why the files
    // start at index 1.
    const QString script
        = QStringLiteral(
              "import sys\nfrom PIL import Image\nfor f in sys.argv[1:]:\n    im = Image.open(f)\n"
              "    out = [im.mode]\n    for p in [%1]:\n"
              "        out.append(str(im.getpixel(p)[3]) if im.mode == 'RGBA' else '-')\n"
              "    print(' '.join(out))\n")
              .arg(where);
    QString output;
    // A failed run gives a single entry holding the tool's output. With several files asked for,
    // the caller's size check then fails and prints it.
    if (!jorv::test::runTool(python.toLocal8Bit().constData(), QStringList{"-c", script} + pngs,
                             &output))
        return {"pillow failed: " + output};
    // Trimming drops the last line break, which would otherwise add an empty entry and upset the
    // count of one line per file.
    return output.trimmed().split(QLatin1Char('\n'));
}

using Shape = std::tuple<double, double, double, double, bool, bool>;

// One row of the export table: the shapes to draw, and what the saved PNG and its lasso file must
// hold. The pillow text is compared whole with one line of pillowAlpha, so its order must follow
// the points passed there.
struct AlphaCase {
    const char* name;
    // Each shape: left, top, right, bottom, inverted, finished.
    std::vector<Shape> shapes;
    // Mode and alpha at (4, 3), (12, 5), (12, 15), (1, 18).
    const char* pillow;
    // False only for the row without shapes. A lone unfinished shape still produces a lasso file,
    // though one with no shapes in it.
    bool lassoFile;
    // Counts finished shapes only, since unfinished ones are not written to the lasso file.
    std::size_t shapesKept;
};

// In the first row (4, 3) lies in the plain shape and gives 255, (12, 5) lies in the inverted one
// and gives 0, and the other two points lie outside both and give 0. With an inverted shape alone
// the rest of the photo stays opaque, so those two become 255.
const AlphaCase kAlphaCases[] = {
    // A plain shape over the top half with an inverted one cutting a hole into it.
    {"plainAndInverted",
     {{2, 1, 22, 9, false, true}, {8, 4, 16, 7, true, true}},
     "RGBA 255 0 0 0",
     true,
     2},
    {"onlyInverted", {{8, 4, 16, 7, true, true}}, "RGBA 255 0 255 255", true, 1},
    {"noShape", {}, "RGB - - - -", false, 0},
    {"onlyUnfinished", {{2, 1, 22, 9, false, false}}, "RGB - - - -", true, 0},
    // An unfinished shape is filled like any other once a finished one exists.
    {"unfinishedFilledBesideAFinishedOne",
     {{2, 12, 22, 19, false, true}, {2, 1, 22, 9, false, false}},
     "RGBA 255 255 255 0",
     true,
     1},
};

// Each row is exported from its own scene, its lasso file is decoded and loaded into a second
// scene, and the PNGs are collected. Pillow reads them all in one run at the end, so the alpha
// checks come after the loop.
TEST(LassoMode, ThePhotoGetsTheShapesAsAlphaAndTheLassoFileKeepsThem)
{
    if (!jorv::test::requirePillow("to read the saved photos' alpha"))
        return;
    jorv::test::TempDir dir;
    QStringList pngs;
    for (const AlphaCase& c : kAlphaCases) {
        SCOPED_TRACE(c.name);
        LassoScene scene(photo());
        for (const auto& [l, t, r, b, inverted, finished] : c.shapes)
            scene.document.addDrawObject(rectanglePath(l, t, r, b, inverted, finished));
        const QString png = dir.filePath(QString::fromLatin1(c.name) + ".png");
        ASSERT_TRUE(CLassoMode::ExportImage(png));
        // Added before the loop can skip to the next row, so that the PNGs stay in step with
        // kAlphaCases for the comparison by index below.
        pngs << png;
        const QString lasso = CLassoMode::lassoFileOf(png);
        ASSERT_EQ(QFileInfo::exists(lasso), c.lassoFile);
        if (!c.lassoFile)
            continue;
        QFile file(lasso);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.contains("LASSO_VERSION_5"));
        const auto shapes = selection::decode(bytes);
        ASSERT_TRUE(shapes.has_value());
        ASSERT_EQ(shapes->size(), c.shapesKept);
        // The shapes load again as the same shapes.
        LassoScene again(photo());
        ASSERT_TRUE(again.document.loadLSOFile(lasso));
        // Counts only the shapes that were kept. In the last row the finished shape is compared
        // with loaded shape 0, and the unfinished one is passed over without moving the index.
        std::size_t i = 0;
        for (const auto& object : scene.document.getObjects()) {
            const auto* saved = dynamic_cast<const CDrawBezier*>(object.get());
            if (!saved->IsFinished)
                continue;
            const auto* loaded = dynamic_cast<const CDrawBezier*>(
                again.document.getObjects()[i++].get());
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->m_nArrPts, saved->m_nArrPts);
            EXPECT_EQ(loaded->m_blIsInvert, saved->m_blIsInvert);
        }
    }
    // These are the points, in the order, that the pillow texts of kAlphaCases are written for.
    const QStringList read = pillowAlpha(jorv::test::pillowPython(), pngs,
                                         {{4, 3}, {12, 5}, {12, 15}, {1, 18}});
    // Must hold before the loop, which indexes the lines by the table's rows.
    ASSERT_EQ(read.size(), pngs.size()) << read.join('\n').toStdString();
    for (std::size_t i = 0; i < std::size(kAlphaCases); ++i)
        EXPECT_EQ(read[qsizetype(i)].toStdString(), kAlphaCases[i].pillow) << kAlphaCases[i].name;
}

// The first half saves a photo with a plain and an inverted shape as a JRV, and the second half
// opens it through the hand-over folder and saves it under another name. Photo and lasso file must
// both come out byte for byte the same, so neither loading nor saving may shift a point or alter
// the alpha.
TEST(LassoMode, AJrvWithAlphaSavedReopenedWithItsLassoFileAndSavedAgainIsTheSame)
{
    jorv::test::TempDir dir;
    const QString first = dir.filePath(QStringLiteral("first.jrv"));
    const QString second = dir.filePath(QStringLiteral("second.jrv"));
    {
        // The block ends the first program before the second starts, so the second can only build
        // on what lies in the folder.
        ProgramParts program(dir.path());
        QUBMacEnhancementDocument& document = program.open(photo(), QString());
        QUBDrawView view(program.app);
        view.setDocument(&document);
        program.modes().ChangeMode(CAppModeManager::kLasso);
        document.addDrawObject(rectanglePath(2, 1, 22, 9, false));
        document.addDrawObject(rectanglePath(8, 4, 16, 7, true));
        // The path the fake host gives as the name to save under.
        program.host.saveAs = first;
        ASSERT_TRUE(program.modes().OnSave());
        // The save has moved the hand-over entry to the new file, and that entry leads the second
        // program to it.
        EXPECT_EQ(platform::EnhancementTempFile::read(dir.path()), first);
    }
    ProgramParts program(dir.path());
    QUBMacEnhancementDocument::OpenFailure failure;
    QString read;
    program.document = QUBMacEnhancementDocument::init(program.app, dir.path(), failure, read);
    ASSERT_TRUE(program.document);
    platform::DocumentController::sharedDocumentController().addDocument(program.document.get());
    QUBDrawView view(program.app);
    view.setDocument(program.document.get());
    program.modes().ChangeMode(CAppModeManager::kLasso);
    // This half adds no shapes itself, so the two can only come from the lasso file, read on
    // entering the mode.
    ASSERT_EQ(program.document->getObjects().size(), 2u) << "the .lso file is loaded";
    program.host.saveAs = second;
    ASSERT_TRUE(program.modes().OnSave());
    QFile a(first);
    QFile b(second);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE so that a failure does not print both files' bytes.
    EXPECT_TRUE(a.readAll() == b.readAll());
    QFile lassoA(CLassoMode::lassoFileOf(first));
    QFile lassoB(CLassoMode::lassoFileOf(second));
    ASSERT_TRUE(lassoA.open(QIODevice::ReadOnly) && lassoB.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lassoA.readAll() == lassoB.readAll());
}

// Sets the file's modification time to the second.
bool setSecond(const QString& path, long long seconds)
{
    // utime works in whole seconds, which is enough for tests that compare dates one second apart.
    struct utimbuf times {};
    times.actime = time_t(seconds);
    times.modtime = time_t(seconds);
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

// One pair of modification times for a photo and its lasso file, and whether the shapes are
// expected to load.
struct DateCase {
    const char* name;
    long long photoSecond;
    long long lassoSecond;
    bool loaded;
};

class LassoDates : public ::testing::TestWithParam<DateCase> {};

// A first scene writes photo and lasso file, then both dates are forced, and a second scene opens
// the photo. The dates can only be set after the export, because writing the files gives them the
// current time.
TEST_P(LassoDates, TheLassoFileIsLoadedOnlyWhenThePhotoIsNotNewer)
{
    const DateCase& c = GetParam();
    jorv::test::TempDir dir;
    const QString photoPath = dir.filePath(QStringLiteral("photo.jrv"));
    {
        LassoScene scene(photo());
        scene.document.addDrawObject(rectanglePath(2, 1, 22, 9, false));
        ASSERT_TRUE(CLassoMode::ExportImage(photoPath));
    }
    ASSERT_TRUE(setSecond(photoPath, c.photoSecond));
    ASSERT_TRUE(setSecond(CLassoMode::lassoFileOf(photoPath), c.lassoSecond));
    // Dates and hand-over entry must be ready before the next scene is made, since its constructor
    // already enters lasso mode and loads the shapes.
    ASSERT_TRUE(platform::EnhancementTempFile::write(photoPath, dir.path()));
    LassoScene scene(photo(), photoPath, dir.path());
    QUBMacEnhancementDocument& document = scene.document;
    EXPECT_EQ(document.getObjects().size(), c.loaded ? 1u : 0u);
}

// The photo's second stays fixed while the lasso file lies one second before, level with and one
// second after it. Only the earlier one is refused, so equal seconds count as up to date.
INSTANTIATE_TEST_SUITE_P(Seconds, LassoDates,
                         ::testing::Values(DateCase{"older", 1700000100, 1700000099, false},
                                           DateCase{"sameSecond", 1700000100, 1700000100, true},
                                           DateCase{"newer", 1700000100, 1700000101, true}),
                         [](const ::testing::TestParamInfo<DateCase>& info) {
                             return std::string(info.param.name);
                         });

// The photo is exported without shapes, which leaves no lasso file, and a text that is no archive
// is put in its place. Entering lasso mode must then report the file once, add no shape and still
// complete.
TEST(LassoMode, ADamagedLassoFileShowsTheAlertAndAddsNothing)
{
    jorv::test::TempDir dir;
    const QString photoPath = dir.filePath(QStringLiteral("photo.jrv"));
    {
        LassoScene scene(photo());
        ASSERT_TRUE(CLassoMode::ExportImage(photoPath));
    }
    QFile damaged(CLassoMode::lassoFileOf(photoPath));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not an archive of shapes");
    // Closed before the dates are set, as a later flush would give the file a new modification
    // time.
    damaged.close();
    ASSERT_TRUE(setSecond(photoPath, 1700000100));
    // Equal seconds let the file pass the date check, so that it is read at all.
    ASSERT_TRUE(setSecond(damaged.fileName(), 1700000100));
    ASSERT_TRUE(platform::EnhancementTempFile::write(photoPath, dir.path()));
    QStringList alerts;
    // Installed before the scene, because the alert comes up while the scene's constructor enters
    // lasso mode.
    platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
        alerts << record.request.textKey;
        return platform::Alert::DefaultReturn;
    });
    LassoScene scene(photo(), photoPath, dir.path());
    QUBMacEnhancementDocument& document = scene.document;
    EXPECT_EQ(alerts, QStringList{QStringLiteral("IDS_LSO_BAD_FORMAT")});
    EXPECT_TRUE(document.getObjects().empty());
    EXPECT_EQ(scene.program.modes().currentKind(), CAppModeManager::kLasso);
}

// A document with unsaved changes has to be saved before it can leave lasso mode. When that write
// fails, the mode, the hand-over entry, the document's name and its shape must all stay as they
// were, so that the user can try again.
TEST(LassoMode, AFailedWriteShowsTheAlertAndStopsTheSwitchWithNothingChanged)
{
    jorv::test::TempDir dir;
    ASSERT_TRUE(platform::EnhancementTempFile::write(dir.filePath(QStringLiteral("photo.jpg")),
                                                     dir.path()));
    LassoScene scene(photo(), dir.filePath("photo.jpg"), dir.path());
    QUBMacEnhancementDocument& document = scene.document;
    document.addDrawObject(rectanglePath(2, 1, 22, 9, false));
    // Marks the document as changed, which makes the switch of mode save first.
    document.updateChangeCount(platform::ChangeDone);
    QStringList alerts;
    platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
        alerts << record.request.textKey;
        return platform::Alert::DefaultReturn;
    });
    // The folders in this path are not created, so the file cannot be opened for writing.
    scene.host.saveAs = dir.filePath(QStringLiteral("missing/folder/out.jrv"));
    EXPECT_FALSE(scene.program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    EXPECT_TRUE(alerts.contains(QStringLiteral("IDS_ENH_SAVE_FAILED")));
    EXPECT_EQ(scene.program.modes().currentKind(), CAppModeManager::kLasso);
    EXPECT_EQ(platform::EnhancementTempFile::read(dir.path()),
              dir.filePath(QStringLiteral("photo.jpg")));
    EXPECT_EQ(document.docName(), dir.filePath(QStringLiteral("photo.jpg")));
    EXPECT_EQ(document.getObjects().size(), 1u);
}

// Entering must give an empty mask of the photo's size with the pen active. A wand click and a
// shape then fill every kind of lasso state, and leaving must drop all of it and stop the running
// outline.
TEST(LassoMode, EnteringStartsWithAnEmptyMaskAndLeavingDropsMaskOutlinesAndShapes)
{
    LassoScene scene(photoOfLetters({"aab", "abb"}));
    ASSERT_NE(scene.document.selectionMask(), nullptr);
    EXPECT_EQ(scene.selection(), (Rows{"...", "..."}));
    EXPECT_EQ(scene.program.tools().GetActiveTool()->mDrawAction(), pen);
    EXPECT_EQ(scene.host.cursor, QStringLiteral("Pen_2"));
    // Choosing the wand sets it up from the photo.
    scene.program.modes().SelectTool(magicWand);
    EXPECT_TRUE(scene.wand().hasPlanes());
    scene.wandClick(0, 0);
    scene.document.addDrawObject(rectanglePath(0, 0, 2, 1, false));
    ASSERT_FALSE(scene.document.regions().empty());
    // Marks the document as unchanged, so that leaving the mode does not turn into a save.
    scene.document.updateChangeCount(platform::ChangeCleared);
    ASSERT_TRUE(scene.program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    // Objects of other kinds may stay. The cast gives null for them, and only a remaining path
    // fails.
    for (const auto& object : scene.document.getObjects())
        EXPECT_EQ(dynamic_cast<const CDrawBezier*>(object.get()), nullptr);
    EXPECT_EQ(scene.document.selectionMask(), nullptr);
    EXPECT_TRUE(scene.document.regions().empty());
    EXPECT_FALSE(scene.view.outlineRunning());
}

// The fake panels log each call as text. The entries from entering the mode are there once the
// scene is built, and those from leaving it are looked for after the log is cleared.
TEST(LassoMode, TheSidePanelShowsTheLassoToolsAndForgetsTheLassoStatusesOnExit)
{
    LassoScene scene(photoOfLetters({"aab", "abb"}));
    // What the lasso mode tells the side panel.
    QStringList& side = scene.program.fakes.calls;
    EXPECT_TRUE(side.contains(QStringLiteral("tool box 1")));
    EXPECT_TRUE(side.contains(QStringLiteral("lasso 1")));
    // Without this, entries made on entering could satisfy the checks for the exit.
    side.clear();
    scene.document.updateChangeCount(platform::ChangeCleared);
    ASSERT_TRUE(scene.program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    for (const SideButton button :
         {SideButton::otlSaveSelL, SideButton::otlViewMask, SideButton::otlAlphaInv})
        EXPECT_TRUE(side.contains(QStringLiteral("enabled %1 0").arg(int(button))));
    EXPECT_TRUE(side.contains(QStringLiteral("clear")));
    EXPECT_TRUE(side.contains(QStringLiteral("lasso 0")));
}

} // namespace
