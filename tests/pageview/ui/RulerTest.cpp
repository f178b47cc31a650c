// The rulers as the user sees them: rendered offscreen and probed pixel by pixel for ticks,
// labels, units, the busy grey and unusable steps.
#include "TestEnvironment.h"
#include "ViewFakes.h"

#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

using jorv::test::a4Page;
using jorv::test::pixelAt;
using jorv::test::rulerController;

namespace {

constexpr QRgb kBackground = 0x8C8C8C; // 0.549 grey
constexpr QRgb kLine = 0x000000;
constexpr QRgb kDarkGrey = 0x555555;

QImage render(QWidget* ruler)
{
    return ruler->grab().toImage();
}

// Columns of the horizontal ruler (rows of the vertical one) that carry a tick at the given
// depth from the page edge, as pixel positions.
QList<int> tickPositions(const QImage& image, bool vertical, int depth)
{
    QList<int> positions;
    const int length = vertical ? image.height() : image.width();
    const int edge = vertical ? image.width() - 1 - depth : image.height() - 1 - depth;
    for (int i = 0; i < length; ++i) {
        const QRgb pixel = vertical ? pixelAt(image, edge, i) : pixelAt(image, i, edge);
        if (pixel == kLine)
            positions << i;
    }
    return positions;
}

// The label text drawn at a point of the ruler, rendered apart in the ruler's font and colours,
// compared inside the label's box above the short ticks.
// Rows from top to rows below y are compared (the vertical ruler's own tick crosses row y).
bool showsLabel(const QImage& image, const QString& text, int x, int y, int top = 0, int rows = 12)
{
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(kBackground);
    QPainter painter(&expected);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.2f, 0.2f, 0.2f));
    painter.drawText(QRectF(x, y, 1000, 100), Qt::AlignLeft | Qt::AlignTop, text);
    painter.end();
    const int width = QFontMetrics(font).horizontalAdvance(text);
    int inked = 0;
    for (int j = y + top; j < std::min(y + rows, image.height()); ++j) {
        for (int i = x; i < std::min(x + width, image.width()); ++i) {
            if (pixelAt(expected, i, j) != pixelAt(image, i, j))
                return false;
            inked += pixelAt(expected, i, j) != kBackground;
        }
    }
    return inked > 0;
}

struct Setup {
    QSize window{600, 400};
    platform::Size canvas{2480.0, 3508.0};
    int dpi = 300;
    unsigned mode = CLastRulerInfo::Centimetres;
    bool fromCentre = false;
};

} // namespace

class RulerTest : public QObject {
    Q_OBJECT

    std::shared_ptr<jorv::test::FakeViewHost> controller;
    jorv::test::FakeDocument document = a4Page();
    std::unique_ptr<jorv::test::PageWindow> window;

    // A page window at 100 % with the page's top-left corner at the clip view's corner, so that
    // the page origin lies at x = 16 on the horizontal ruler and y = 0 on the vertical one.
    void show(const Setup& setup)
    {
        controller = rulerController();
        controller->settings.ruler.nMode = setup.mode;
        controller->settings.ruler.bl0FromCenter = setup.fromCentre;
        AppServices::install(controller);
        PageViewHostServices::install(controller);
        document.canvas = setup.canvas;
        document.dpi = setup.dpi;
        window = std::make_unique<jorv::test::PageWindow>(setup.window);
        window->view->document = &document;
        QVERIFY(QTest::qWaitForWindowExposed(window->scroll.get()));
        window->view->setDocumentSize(setup.canvas);
        window->view->doZoomActualSize();
    }

private slots:
    void cleanup()
    {
        window.reset();
        PageViewHostServices::install(nullptr);
        AppServices::install(nullptr);
    }

    void tickSpacing_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<double>("spacing");
        QTest::newRow("3 points become 6") << 30 << unsigned(CLastRulerInfo::Inches) << 6.0;
        QTest::newRow("5.9 points stay") << 59 << unsigned(CLastRulerInfo::Inches) << 5.9;
        QTest::newRow("300 DPI in cm: a tick per mm")
            << 300 << unsigned(CLastRulerInfo::Centimetres) << 300.0 / 25.4;
        QTest::newRow("300 DPI in mm: five mm per tick")
            << 300 << unsigned(CLastRulerInfo::Millimetres) << 5.0 * 300.0 / 254.0;
        // 23 tenths would make the minimum spacing; the labels count by a round 25 mm instead.
        QTest::newRow("76 DPI in mm: labels every 25 mm")
            << 76 << unsigned(CLastRulerInfo::Millimetres) << 25.0 * 76.0 / 254.0;
    }

    void tickSpacing()
    {
        QFETCH(int, dpi);
        QFETCH(unsigned, mode);
        QFETCH(double, spacing);
        show({QSize(600, 400), {2480.0, 3508.0}, dpi, mode, false});
        const QImage image = render(window->horizontal);
        const QList<int> ticks = tickPositions(image, false, 0);
        QVERIFY(ticks.size() > 20);
        // Ticks k steps right of the page corner at x = 16, and nowhere else.
        for (int i = 0; i < ticks.size(); ++i) {
            const double k = (ticks[i] - 16) / spacing;
            QVERIFY2(std::fabs(k - std::round(k)) * spacing <= 1.0,
                     qPrintable(QString("tick at %1").arg(ticks[i])));
        }
        QVERIFY(ticks.contains(16));
        QVERIFY(ticks.size() >= int((image.width() - 16) / spacing));
    }

    void stepOfThreeLabelsEveryTwoUnits()
    {
        show({QSize(600, 400), {3000.0, 3000.0}, 30, CLastRulerInfo::Inches, false});
        const QImage image = render(window->horizontal);
        // Full-height ticks every 60 points from x = 16, labelled 0, 2, 4, 6.
        const QList<int> full = tickPositions(image, false, 15);
        QCOMPARE(full.mid(0, 5), (QList<int>{16, 76, 136, 196, 256}));
        QVERIFY(showsLabel(image, "0", 21, 0));
        QVERIFY(showsLabel(image, "2", 81, 0));
        QVERIFY(showsLabel(image, "4", 141, 0));
        QVERIFY(showsLabel(image, "6", 201, 0));
        QVERIFY(!showsLabel(image, "3", 201, 0));
        // The half-unit tick (count 5) reaches 9 points from the outer edge, the others 13.
        QCOMPARE(pixelAt(image, 46, 9), kLine);
        QCOMPARE(pixelAt(image, 46, 8), kBackground);
        QCOMPARE(pixelAt(image, 22, 13), kLine);
        QCOMPARE(pixelAt(image, 22, 12), kBackground);
        QCOMPARE(pixelAt(image, 19, 15), kBackground);
        // Left of the page corner the ticks go on, counting up from 0 again.
        QCOMPARE(pixelAt(image, 10, 13), kLine);
        QCOMPARE(pixelAt(image, 4, 13), kLine);
    }

    void centimetresOnA300DpiPage()
    {
        show({QSize(600, 400), {2480.0, 3508.0}, 300, CLastRulerInfo::Centimetres, false});
        const QImage image = render(window->horizontal);
        const QList<int> ticks = tickPositions(image, false, 0);
        // One tick per millimetre: 11.81 points apart; a full tick and a label per centimetre.
        const int origin = int(ticks.indexOf(16));
        QVERIFY(origin >= 0);
        for (int i = 1; i < 10; ++i)
            QVERIFY(std::abs(ticks[origin + i] - int(16 + i * 300.0 / 25.4)) <= 1);
        const QList<int> full = tickPositions(image, false, 15);
        QCOMPARE(full.size(), 5);
        QVERIFY(std::abs(full[1] - (16 + 118)) <= 1);
        QVERIFY(showsLabel(image, "1", full[1] + 5, 0));
        QVERIFY(showsLabel(image, "2", full[2] + 5, 0));
        // The unit caption sits white at the ruler's origin, over the corner.
        bool white = false;
        for (int x = 0; x < 16 && !white; ++x)
            for (int y = 0; y < 14 && !white; ++y)
                white = qGray(image.pixel(x, y)) >= 230;
        QVERIFY(white);
    }

    void verticalRulerCountsDownThePage()
    {
        show({QSize(600, 400), {2480.0, 3508.0}, 300, CLastRulerInfo::Centimetres, false});
        const QImage image = render(window->vertical);
        QCOMPARE(image.width(), 16);
        const QList<int> ticks = tickPositions(image, true, 0);
        QCOMPARE(ticks.first(), 0);
        QVERIFY(std::abs(ticks[5] - int(5 * 300.0 / 25.4)) <= 1);
        const QList<int> full = tickPositions(image, true, 15);
        QVERIFY(std::abs(full[1] - 118) <= 1);
        QVERIFY(showsLabel(image, "1", 0, full[1], 1));
        QVERIFY(showsLabel(image, "2", 0, full[2], 1));
        // Half-centimetre ticks end 9 points from the outer edge, millimetres 13.
        QCOMPARE(pixelAt(image, 9, ticks[5]), kLine);
        QCOMPARE(pixelAt(image, 8, ticks[5]), kBackground);
        QCOMPARE(pixelAt(image, 13, ticks[4]), kLine);
        QCOMPARE(pixelAt(image, 12, ticks[4]), kBackground);
    }

    void millimetreTicksOfTheVerticalRulerAreShorter()
    {
        show({QSize(600, 400), {2480.0, 3508.0}, 300, CLastRulerInfo::Millimetres, false});
        // The window reserves 10 more points for the vertical ruler in millimetres.
        window->scroll->setRulerThickness(QUBRuler::kRuleThickness, QUBRuler::kRuleThickness + 10);
        const QImage image = render(window->vertical);
        QCOMPARE(image.width(), 26);
        const QList<int> rows = tickPositions(image, true, 0);
        QCOMPARE(rows.first(), 0);
        QCOMPARE(pixelAt(image, 14, rows[5]), kLine);
        QCOMPARE(pixelAt(image, 13, rows[5]), kBackground);
        QCOMPARE(pixelAt(image, 21, rows[1]), kLine);
        QCOMPARE(pixelAt(image, 20, rows[1]), kBackground);
        // The horizontal ruler keeps the base of 18: 9 and 13 from its outer edge.
        const QImage top = render(window->horizontal);
        const QList<int> columns = tickPositions(top, false, 0);
        const int origin = int(columns.indexOf(26));
        QVERIFY(origin >= 0);
        QCOMPARE(pixelAt(top, columns[origin + 5], 9), kLine);
        QCOMPARE(pixelAt(top, columns[origin + 5], 8), kBackground);
        QCOMPARE(pixelAt(top, columns[origin + 1], 13), kLine);
        QCOMPARE(pixelAt(top, columns[origin + 1], 12), kBackground);
    }

    void zeroAtTheCentreCountsUpBothWays()
    {
        show({QSize(600, 400), {400.0, 300.0}, 100, CLastRulerInfo::Inches, true});
        // A 400 x 300 page at 100 % is centred in the 584 x 384 clip view: its centre lies at
        // x = 16 + 292 on the horizontal ruler; one inch is 100 points.
        const QImage image = render(window->horizontal);
        const QList<int> full = tickPositions(image, false, 15);
        QVERIFY(full.contains(308));
        QVERIFY(full.contains(208));
        QVERIFY(full.contains(408));
        QVERIFY(showsLabel(image, "0", 313, 0));
        QVERIFY(showsLabel(image, "1", 413, 0));
        QVERIFY(showsLabel(image, "1", 213, 0));
        QVERIFY(showsLabel(image, "2", 113, 0));
        QVERIFY(!showsLabel(image, "-1", 213, 0));
    }

    void rulersFollowZoomAndScrolling()
    {
        show({QSize(600, 400), {2480.0, 3508.0}, 300, CLastRulerInfo::Inches, false});
        // 300 DPI in inches: 30 points a tick at 100 %, 37.5 at 125 %.
        window->view->doZoomIn();
        QList<int> ticks = tickPositions(render(window->horizontal), false, 0);
        QVERIFY(ticks.contains(16));
        QVERIFY(ticks.contains(16 + 75));
        QVERIFY(!ticks.contains(16 + 60));
        // Scrolled 100 points right, the page corner lies left of the ruler.
        window->scroll->horizontalScrollBar()->setValue(100);
        ticks = tickPositions(render(window->horizontal), false, 0);
        QVERIFY(ticks.contains(16 + 3 * 75 - 100 - 1) || ticks.contains(16 + 3 * 75 - 100));
        const QList<int> full = tickPositions(render(window->horizontal), false, 15);
        QVERIFY(std::abs(full.first() - (16 + 375 - 100)) <= 1);
    }

    void noLabelIsDrawnIntoTheUnitCaption_data()
    {
        QTest::addColumn<unsigned>("mode");
        QTest::newRow("inches") << unsigned(CLastRulerInfo::Inches);
        QTest::newRow("millimetres") << unsigned(CLastRulerInfo::Millimetres);
    }

    void noLabelIsDrawnIntoTheUnitCaption()
    {
        QFETCH(unsigned, mode);
        show({QSize(600, 400), {3000.0, 3000.0}, 30, mode, false});
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        const QString caption = platform::Strings::localized(
            mode == CLastRulerInfo::Inches ? QStringLiteral("Inches") : QStringLiteral("MM"));
        // The caption and a clear gap after it, so that "in" never runs into a "1".
        const int width = metrics.horizontalAdvance(caption) + 4;
        // Scrolled through more than one labelled interval, so that some label would start
        // inside the caption at the ruler's origin.
        for (int scrolled = 0; scrolled <= 80; scrolled += 2) {
            window->scroll->horizontalScrollBar()->setValue(scrolled);
            const QImage image = render(window->horizontal);
            // Inside the caption: white caption ink and black tick lines, never the dark label
            // ink (the label colour and its blends with the background lie between the two).
            // Tick columns are left out: the caption's edges blend with the black line there.
            bool white = false;
            for (int x = 0; x < width; ++x) {
                if (pixelAt(image, x, image.height() - 1) == kLine)
                    continue;
                for (int y = 0; y < metrics.height(); ++y) {
                    const int grey = qGray(image.pixel(x, y));
                    white = white || grey >= 230;
                    QVERIFY2(grey == 0 || grey >= qGray(kBackground) - 8,
                             qPrintable(QString("label ink at %1, %2 scrolled %3")
                                            .arg(x)
                                            .arg(y)
                                            .arg(scrolled)));
                }
            }
            QVERIFY(white);
            // The labels clear of the caption are drawn.
            int labelInk = 0;
            for (int x = width; x < image.width(); ++x)
                for (int y = 0; y < 12; ++y)
                    labelInk += qGray(image.pixel(x, y)) > 0
                        && qGray(image.pixel(x, y)) < qGray(kBackground) - 8;
            QVERIFY(labelInk > 0);
        }
    }

    void rulersRecordWhereTheyDrew()
    {
        show({});
        render(window->horizontal);
        render(window->vertical);
        QCOMPARE(window->view->rcH, (platform::Rect{0.0, 0.0, 600.0, 16.0}));
        QCOMPARE(window->view->rcV, (platform::Rect{0.0, 0.0, 16.0, 384.0}));
        QCOMPARE(controller->rectTRuler, window->view->rcH);
        QCOMPARE(controller->rectLRuler, window->view->rcV);
    }

    void bothRulersAreGreyWhilePagePropertiesChange()
    {
        show({});
        controller->propertiesRunning = true;
        for (QWidget* ruler :
             {static_cast<QWidget*>(window->horizontal), static_cast<QWidget*>(window->vertical)}) {
            const QImage image = render(ruler);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    QCOMPARE(pixelAt(image, x, y), kBackground);
        }
        QCOMPARE(controller->rectTRuler, platform::Rect());
    }

    void withoutAPageTheRulerStaysDarkGrey()
    {
        show({});
        window->view->document = nullptr;
        const QImage image = render(window->horizontal);
        QCOMPARE(pixelAt(image, 100, 8), kDarkGrey);
        QCOMPARE(pixelAt(image, 16, 15), kDarkGrey);
    }

    void unusableStepsDrawNoTicks_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<unsigned>("mode");
        QTest::addColumn<QSizeF>("canvas");
        QTest::newRow("no DPI") << 0 << unsigned(CLastRulerInfo::Centimetres) << QSizeF(2480, 3508);
        QTest::newRow("negative DPI")
            << -300 << unsigned(CLastRulerInfo::Centimetres) << QSizeF(2480, 3508);
        QTest::newRow("unknown unit") << 300 << 7u << QSizeF(2480, 3508);
        QTest::newRow("page without area")
            << 300 << unsigned(CLastRulerInfo::Centimetres) << QSizeF(0, 0);
        QTest::newRow("step too small to count")
            << 2000000000 << unsigned(CLastRulerInfo::Inches) << QSizeF(1e-30, 1e-30);
    }

    void unusableStepsDrawNoTicks()
    {
        QFETCH(int, dpi);
        QFETCH(unsigned, mode);
        QFETCH(QSizeF, canvas);
        show({QSize(600, 400), platform::fromQt(canvas), dpi, mode, false});
        for (QUBRuler* ruler : {window->horizontal, window->vertical}) {
            const QImage image = render(ruler);
            QVERIFY(tickPositions(image, ruler->orientation() == QUBRuler::Vertical, 0).isEmpty());
            QCOMPARE(pixelAt(image, image.width() - 1, image.height() - 1), kBackground);
        }
    }
};

JORV_QTEST_MAIN(RulerTest)
#include "RulerTest.moc"
