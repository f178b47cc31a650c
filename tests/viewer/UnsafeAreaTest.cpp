// The unsafe-area overlay drawn from JRV pages written with the export's own sections, probed at
// sample pixels.
#include "TestEnvironment.h"

#include "viewer/FileOperations.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/UnsafeArea.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/picture/CPicture.h"
#include "export/AlbumSections.h"
#include "export/ExportParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace viewer;

namespace {

// Several tests probe fixed coordinates that follow from this size, such as the fold at x = 200
// and the middle row at y = 150, so a change here has to be carried into them.
constexpr int kW = 400;
constexpr int kH = 300;

// A white JRV page of kW x kH carrying the export's sections (plus extra ones), read back as the
// viewer reads it.
PageSections pageSections(std::int32_t page, const exportlib::ExportPageFacts& facts,
                          const std::vector<std::pair<int, std::vector<std::uint8_t>>>& extra = {})
{
    QTemporaryDir dir;
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, kW, kH, 8, 3, false, kW * 3, 24);
    std::memset(bitmap->bitmapData(), 255, bitmap->byteCount());
    CCustomFileStructure sections = exportlib::albumSections(page, facts);
    for (const auto& [id, bytes] : extra) {
        CSection section;
        // SetData is given a writable copy, as the bytes in the list are const.
        std::vector<std::uint8_t> data = bytes;
        section.SetData(id, data.data(), unsigned(data.size()));
        section.m_stSDInfo.m_iTypeName = kSectionKindLeaf;
        // The export may already have written a section with this id. It is removed first, so the
        // reader finds the test's version and not the good one.
        sections.Remove(id);
        sections.Add(&section);
    }
    bitmap->setCustomFileStructure(&sections);
    const QString path = dir.filePath(QStringLiteral("page.jrv"));
    QUBMacCMBitmap::OwnFormatSave own;
    own.password = kJrvPassword;
    EXPECT_TRUE(bitmap->saveImageToFile(path, QStringLiteral("image/jrv"), 100, false, own));
    // The page goes through a real file and the viewer's password, so the tests cover writing and
    // reading of the sections together.
    CPicture picture(QFile::encodeName(path).constData(), kJrvPassword, 1, false, true);
    CCustomFileStructure read = picture.GetCustomFileStructure();
    return readPageSections(read);
}

QImage overlaid(const PageSections& s)
{
    // The overlay is painted on a white picture of its own and not on the page read back, so any
    // pixel that isn't white comes from paintUnsafeArea.
    QImage image(kW, kH, QImage::Format_RGB888);
    image.fill(Qt::white);
    paintUnsafeArea(image, s);
    return image;
}

// The binding colour at full strength shows reddish; a plain band is neutral grey.
bool reddish(QColor c)
{
    return c.red() > c.green() + 12 && std::abs(c.green() - c.blue()) < 6;
}
bool nearGrey(QColor c, int level)
{
    // The tolerance of 4 takes up rounding in the blending. The level 159 used below is a grey of
    // 127 at 0.75 over white: 0.75 * 127 + 0.25 * 255 = 159.
    return std::abs(c.red() - level) <= 4 && std::abs(c.green() - level) <= 4
        && std::abs(c.blue() - level) <= 4;
}

exportlib::ExportPageFacts singlePages(bool cover, bool firstRight)
{
    // Bands are 20 high and 30 wide, and the unequal sizes show a mix-up of the two. Tests start
    // from these facts and change just what they are about.
    exportlib::ExportPageFacts facts;
    facts.albumTopMargin = 20;
    facts.albumLeftMargin = 30;
    facts.hasCoverPage = cover;
    facts.firstPageRight = firstRight;
    facts.albumPages = 10;
    return facts;
}

} // namespace

TEST(UnsafeArea, ExportedSectionsReadBackWithTheirTypes)
{
    // The numbers differ from one another, so a value read into the wrong field shows. The
    // fractions in the two widths show that they aren't cut to whole numbers.
    exportlib::ExportPageFacts facts = singlePages(true, true);
    facts.spineWidth = 30.5f;
    facts.bindWidth = 12.25f;
    facts.panoramic = true;
    facts.centerMargin = 40;
    const PageSections s = pageSections(3, facts);
    EXPECT_EQ(s.P, 3);
    EXPECT_EQ(s.T, 20);
    EXPECT_EQ(s.L, 30);
    EXPECT_EQ(s.C, 40);
    EXPECT_FLOAT_EQ(s.SP, 30.5f);
    EXPECT_FLOAT_EQ(s.B, 12.25f);
    EXPECT_TRUE(s.PAN);
    EXPECT_TRUE(s.COV);
    EXPECT_EQ(s.FR, 1);
    // The last page's index for an album of 10 pages counted from 0.
    EXPECT_EQ(s.LAST, 9);
}

TEST(UnsafeArea, SinglePagesBindOnTheSideTheirNumberGives)
{
    struct Case {
        bool cover;
        bool firstRight;
        int page;
        bool bindsLeft;
    };
    // N is the page index, plus 1 without a cover, plus 1 if the first page isn't on the right. An
    // odd N binds on the left and an even one on the right, so page 0 in the last case gives 2 and
    // binds on the right.
    const Case cases[] = {
        {true, true, 1, true},   // N = 1
        {true, true, 2, false},  // N = 2
        {false, false, 0, false} // N = 0 + 1 + 1
    };
    for (const Case& c : cases) {
        const QImage image = overlaid(pageSections(c.page, singlePages(c.cover, c.firstRight)));
        // The probes sit just inside the left and right edges at half height, well away from the
        // top and bottom bands.
        const QColor left = image.pixelColor(1, kH / 2);
        const QColor right = image.pixelColor(kW - 2, kH / 2);
        EXPECT_EQ(reddish(left), c.bindsLeft) << c.page << " " << left.name().toStdString();
        EXPECT_EQ(reddish(right), !c.bindsLeft) << c.page << " " << right.name().toStdString();
        // The other side band is plain grey at 0.75 over white.
        EXPECT_TRUE(nearGrey(c.bindsLeft ? right : left, 159));
        // The middle of the page is untouched.
        EXPECT_EQ(image.pixelColor(kW / 2, kH / 2), QColor(Qt::white));
    }
}

TEST(UnsafeArea, SpreadHasTwoGradientsMeetingAtTheFold)
{
    exportlib::ExportPageFacts facts = singlePages(true, true);
    facts.panoramic = true;
    // The fold of a 400 wide page is at 200, so a margin of 40 makes the gradients run from 160 to
    // 240. The probes at 161 and 238 lie just inside the faint ends, those at 155 and 245 outside.
    facts.centerMargin = 40;
    facts.albumLeftMargin = 10;
    const QImage image = overlaid(pageSections(3, facts));
    // Strongest beside the fold (the 2-wide line covers 199..200), faint 40 away.
    EXPECT_TRUE(reddish(image.pixelColor(197, 150)));
    EXPECT_TRUE(reddish(image.pixelColor(202, 150)));
    EXPECT_GT(image.pixelColor(161, 150).green(), 230);
    EXPECT_GT(image.pixelColor(238, 150).green(), 230);
    EXPECT_EQ(image.pixelColor(155, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(245, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::black));
}

TEST(UnsafeArea, CoverSpineLinesAreSevenWideAndCentred)
{
    exportlib::ExportPageFacts facts = singlePages(true, true);
    facts.panoramic = true;
    // A spine of 30 centred on 200 has its edges at 185 and 215. Lines seven wide around them
    // cover 182 to 188 and 212 to 218, and the probes take both ends and the middle of each.
    facts.spineWidth = 30;
    // Page 0 of an album with a cover is the cover itself. Its own margins are set to 0, so no
    // bands mix with the spine lines.
    facts.coverPageTopMargin = 0;
    facts.coverPageLeftMargin = 0;
    const QImage image = overlaid(pageSections(0, facts));
    for (int x : {182, 185, 188, 212, 215, 218})
        EXPECT_EQ(image.pixelColor(x, 150), QColor(Qt::black)) << x;
    for (int x : {180, 190, 200, 210, 220})
        EXPECT_EQ(image.pixelColor(x, 150), QColor(Qt::white)) << x;
}

TEST(UnsafeArea, FlaggedBandIsRedAtItsInnerEdgeOnly)
{
    // The extra section 14 flags one band. With T = 20 the top band covers rows 0 to 19, so the
    // probe at 19 hits its last row; the bottom band covers 280 to 299 and is probed near both of
    // its edges.
    const QImage image = overlaid(pageSections(1, singlePages(true, true), {{14, {1, 0}}}));
    // Band 2 is the top one: red at its inner edge (y = T), grey at the picture's edge.
    const QColor inner = image.pixelColor(kW / 2, 19);
    EXPECT_GT(inner.red(), 240);
    EXPECT_LT(inner.green(), 130);
    EXPECT_TRUE(nearGrey(image.pixelColor(kW / 2, 0), 156));
    // Band 1 (bottom) stays plain.
    EXPECT_TRUE(nearGrey(image.pixelColor(kW / 2, kH - 1), 159));
    EXPECT_TRUE(nearGrey(image.pixelColor(kW / 2, kH - 19), 159));
}

TEST(UnsafeArea, SectionsOfAnotherSizeReadAsZero)
{
    // Section 2 with 4 bytes instead of 5; section 9 (bool) with 5; a huge negative width.
    const PageSections s = pageSections(
        1, singlePages(true, true),
        {{2, {20, 0, 0, 0}}, {9, {1, 0, 0, 0, 0}}, {3, {0, 0, 0, 0x80, 0}}});
    // The four bytes hold 20, so reading 0 shows that the length is checked before the value is
    // used.
    EXPECT_EQ(s.T, 0);
    EXPECT_FALSE(s.PAN);
    // This section has the right length, so its value is taken as it stands: 0, 0, 0, 0x80 with
    // the low byte first is 0x80000000, the smallest int. The reader doesn't limit it, and the
    // drawing has to cope.
    EXPECT_EQ(s.L, std::numeric_limits<int>::min());
    const QImage image = overlaid(s);
    EXPECT_EQ(image.pixelColor(kW / 2, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, kH / 2), QColor(Qt::white));
}

TEST(UnsafeArea, PicturesWithoutSectionsGetNoOverlay)
{
    CCustomFileStructure empty;
    const PageSections s = readPageSections(empty);
    // With no sections the values read back must lead to an empty plan, so an ordinary picture is
    // shown unmarked. Asking for a section that isn't there answers false.
    EXPECT_TRUE(unsafeAreaPlan(s, kW, kH).empty());
    EXPECT_FALSE(areaInterSectsObject(empty, 13));
}

TEST(UnsafeArea, DamagedWidthsDrawNothingOutOfPlace)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    struct Case {
        const char* name;
        PageSections s;
    };
    std::vector<Case> cases;
    // Each case starts from default sections and changes just the fields named, so a failure
    // points to that one damaged value.
    const auto add = [&](const char* name, auto change) {
        PageSections s;
        change(s);
        cases.push_back({name, s});
    };
    // Has to stay the first case, because the check at the end of the test takes it as cases[0].
    add("negative bands", [](PageSections& s) { s.T = -5, s.L = -7; });
    add("huge bands", [&](PageSections& s) { s.T = big, s.L = big; });
    add("smallest bands", [&](PageSections& s) { s.T = small, s.L = small; });
    add("huge fold margin", [&](PageSections& s) { s.PAN = true, s.P = 2, s.C = big; });
    // Without a cover 1 is added to the page index, which at the largest int would overflow if
    // summed as an int.
    add("page index at the limit", [&](PageSections& s) { s.P = big, s.COV = false, s.L = 4; });
    add("infinite binding",
        [&](PageSections& s) { s.PAN = true, s.FR = 1, s.P = 0, s.B = inf, s.C = 3; });
    add("spine not a number", [&](PageSections& s) { s.PAN = true, s.COV = true, s.SP = nan; });
    for (Case& c : cases) {
        // readPageSections makes damaged floats 0; the plan never sees them.
        if (!std::isfinite(c.s.B))
            c.s.B = 0;
        if (!std::isfinite(c.s.SP))
            c.s.SP = 0;
        // A plan may leave a damaged band out, but what it does contain must have a positive size
        // and finite edges.
        for (const OverlayFill& fill : unsafeAreaPlan(c.s, kW, kH)) {
            EXPECT_GT(fill.rect.width(), 0) << c.name;
            EXPECT_GT(fill.rect.height(), 0) << c.name;
            EXPECT_TRUE(std::isfinite(fill.rect.x()) && std::isfinite(fill.rect.right())) << c.name;
        }
        // The same sections are painted for real as well, since drawing could fail on values that
        // look fine in the plan.
        QImage image(kW, kH, QImage::Format_RGB888);
        image.fill(Qt::white);
        paintUnsafeArea(image, c.s);
        EXPECT_EQ(image.size(), QSize(kW, kH)) << c.name;
    }
    // Negative widths draw no band at all.
    EXPECT_EQ(overlaid(cases[0].s).pixelColor(0, 0), QColor(Qt::white));
}
