// The project, page and image information panels as the user sees them: the texts in their
// rows, fields and windows grown for long paths (measured in a pinned font so the thresholds do
// not follow the machine's fonts), the mask and frame rows, and OK or the close button ending
// the modal run.
#include "ModalWatch.h"
#include "TestEnvironment.h"

#include "app/windows/QUBMacImageInfoPanel.h"
#include "app/windows/QUBMacPageInfoPanel.h"
#include "app/windows/QUBMacProjectInfoPanel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cmath>

using app::infopanel::measureText;
using jorv::test::designerui::whenModalShows;

namespace {

// The fixed left edge of the fields; a path field that widens must keep it, so all growth goes to
// the right.
constexpr int kPanelFieldLeft = app::infopanel::InfoPanelWindow::kFieldLeft;

// A path whose measured width lies above low (and is checked against high by the caller).
QString pathWiderThan(double low)
{
    // Adding one letter at a time keeps the result within one letter's width above low, as long as
    // the prefix itself is not already wider. The font must be pinned when this runs, so it is
    // called from inside the tests and not from their data tables.
    QString path = QStringLiteral("/home/ann/Albums/");
    while (measureText(path).width <= low)
        path += QLatin1Char('a');
    return path;
}

// Zero-width spaces (U+200B) are taken out of the label's text, so a path with invisible break
// points still compares equal to the path handed in. The field must be the object name of an
// existing QLabel, because the lookup is dereferenced unchecked.
QString shown(const QDialog& panel, const char* field)
{
    return panel.findChild<QLabel*>(QString::fromLatin1(field))->text().remove(QChar(0x200B));
}

// The geometry is relative to the label's parent widget, so two frames can be compared only when
// both labels share a parent.
QRect frameOf(const QDialog& panel, const char* field)
{
    return panel.findChild<QLabel*>(QString::fromLatin1(field))->geometry();
}

// Ends the modal run, so a callback reads everything it needs from the dialog before calling this.
void clickOk(QDialog& panel)
{
    panel.findChild<QPushButton*>(QStringLiteral("otlOkButton"))->click();
}

} // namespace

// Each test registers a callback for the coming dialog, then calls a show method that blocks until
// the callback ends the run. What the callback stored in the test's locals is compared afterwards.
class InformationPanelsTest : public QObject {
    Q_OBJECT

private:
    // Held for the whole of one test, so the test's own measuring and the panel's fitting use the
    // same font.
    std::unique_ptr<app::infopanel::PinnedFont> font;

    // The project panel shown with the path; answers the panel's fit and what was seen.
    struct ProjectShowing {
        QSize window;
        QRect name;
        QRect path;
        QRect pathLabel;
        QRect description;
        QString pathText;
    };
    // baseWindow must not be null; it receives the window's size before any fitting, against which
    // growth is measured. The other rows get the same short texts each time, so only name and path
    // can change the fit.
    ProjectShowing showProject(const QString& name, const QString& path, QSize* baseWindow)
    {
        QUBMacProjectInfoPanel panel(nullptr);
        *baseWindow = panel.window()->size();
        ProjectShowing seen;
        // Must be registered before the show call below, which returns only when the dialog has
        // ended; that is also why capturing locals by reference works.
        whenModalShows("QUBMacProjectInfoPanel", [&](QDialog& dialog) {
            seen.window = dialog.size();
            seen.name = frameOf(dialog, "projName");
            seen.path = frameOf(dialog, "projPath");
            seen.pathLabel = dialog.findChild<QLabel*>("otlProjPath")->geometry();
            seen.description = frameOf(dialog, "projectDescription");
            seen.pathText = shown(dialog, "projPath");
            clickOk(dialog);
        });
        panel.showProjectInfo(name, path, "24", "Photo Book", "37", "12  MB", "300 x 200", "300");
        return seen;
    }

private slots:
    void init() { font = std::make_unique<app::infopanel::PinnedFont>("DejaVu Sans", 13.0); }
    // Without the reset, the next init would construct its new pinned font while the old one still
    // exists, since the assignment destroys the old object last.
    void cleanup() { font.reset(); }

    void theProjectPanelShowsEveryTextInItsRow()
    {
        QUBMacProjectInfoPanel panel(nullptr);
        QStringList seen;
        whenModalShows("QUBMacProjectInfoPanel", [&](QDialog& dialog) {
            // The reading order here must match the expected list below; the window title comes
            // last.
            for (const char* field : {"projName", "projPath", "projNoPages", "projectDescription",
                                      "projNoPhotos", "projSize", "projDimensions", "projDpi"})
                seen << shown(dialog, field);
            seen << dialog.windowTitle();
            clickOk(dialog);
        });
        panel.showProjectInfo("Trip", "/home/ann/Trip", "24", "Photo Book", "37", "12  MB",
                              "300 x 200", "300");
        QCOMPARE(seen,
                 (QStringList{"Trip", "/home/ann/Trip", "24", "Photo Book", "37", "12  MB",
                              "300 x 200", "300", "Project Information"}));
    }

    void aShortPathLeavesTheProjectPanelAsItIs()
    {
        const QString path = QStringLiteral("/home/ann/Trip");
        // Guards the premise: a text wider than the 230 field would be entitled to growth, and the
        // comparisons below would prove nothing.
        QVERIFY(measureText(path).width <= 230.0);
        QSize base;
        const ProjectShowing seen = showProject("Trip", path, &base);
        QCOMPARE(seen.window, base);
        QCOMPARE(seen.path.width(), QUBMacProjectInfoPanel::kFieldWidth);
    }

    void aMiddlePathWidensWindowAndFieldByTheDifference()
    {
        const QString path = pathWiderThan(300.0);
        const double w = measureText(path).width;
        // The upper end of the middle range; a path beyond it would no longer test growth by the
        // exact difference.
        QVERIFY(w <= 500.0);
        // The fraction is dropped: a width of 304.6 in a field of 230 gives 74, so the window
        // grows by 74 and the field becomes 304 wide.
        const int difference = int(std::trunc(w - QUBMacProjectInfoPanel::kFieldWidth));
        QSize base;
        const ProjectShowing seen = showProject("Trip", path, &base);
        QCOMPARE(seen.window, base + QSize(difference, 0));
        QCOMPARE(seen.path.width(), QUBMacProjectInfoPanel::kFieldWidth + difference);
        QCOMPARE(seen.path.height(), app::infopanel::InfoPanelWindow::kRowHeight);
        // The whole path fits on its one line (but for the fraction the width drops).
        QVERIFY(seen.path.width() >= int(w));
        QCOMPARE(seen.pathText, path);
    }

    void aVeryLongPathTakesThreeHundredAndExtraLines_data()
    {
        QTest::addColumn<double>("above");
        QTest::addColumn<int>("lines");
        // The expected count is the number of whole 580s in the width: 1170 holds two (1160), 600
        // holds one.
        QTest::newRow("over two line widths") << 1170.0 << 2;
        QTest::newRow("within two line widths") << 600.0 << 1;
    }
    void aVeryLongPathTakesThreeHundredAndExtraLines()
    {
        QFETCH(double, above);
        QFETCH(int, lines);
        const QString path = pathWiderThan(above);
        const app::infopanel::TextExtent extent = measureText(path);
        QCOMPARE(app::infopanel::extraLines(extent.width, 580), lines);
        // The height is truncated before multiplying: two lines of 15.6 add 30, not 31.
        const int added = lines * int(extent.height);
        QSize base;
        const ProjectShowing seen = showProject("Trip", path, &base);
        QCOMPARE(seen.window, base + QSize(300, added));
        QCOMPARE(seen.path.size(),
                 QSize(QUBMacProjectInfoPanel::kFieldWidth + 300,
                       app::infopanel::InfoPanelWindow::kRowHeight + added));
        // The label stays beside the path's first line; the rows below move down.
        QCOMPARE(seen.pathLabel.top(), seen.path.top());
        // QRect::bottom() is the last row inside the rectangle, so strictly greater means the two
        // do not overlap.
        QVERIFY(seen.description.top() > seen.path.bottom());
        QCOMPARE(seen.path.left(), kPanelFieldLeft);
    }

    void aWidenedNameKeepsAMiddlePathFieldAsItIs()
    {
        const QString name = pathWiderThan(260.0);
        const QString path = pathWiderThan(300.0);
        QSize base;
        const ProjectShowing seen = showProject(name, path, &base);
        // A name 262.4 wide grows by 32. The window follows the name alone, though the path by
        // itself would have asked for at least 70.
        const int nameGrowth = int(std::trunc(measureText(name).width - 230));
        QCOMPARE(seen.window, base + QSize(nameGrowth, 0));
        QCOMPARE(seen.name.width(), 230 + nameGrowth);
        QCOMPARE(seen.path.width(), 230);
    }

    void thePagePanelFitsItsPathTheSameWay()
    {
        const QString path = pathWiderThan(1170.0);
        QUBMacPageInfoPanel panel(nullptr);
        const QSize base = panel.window()->size();
        QStringList seen;
        QSize window;
        whenModalShows("QUBMacPageInfoPanel", [&](QDialog& dialog) {
            for (const char* field : {"projName", "projPath", "projPageNo", "pageNoPhotos",
                                      "projDimensions", "projDpi"})
                seen << shown(dialog, field);
            window = dialog.size();
            clickOk(dialog);
        });
        panel.showPageInfo("Trip", path, "3", "2", "300 x 200", "300");
        QCOMPARE(seen, (QStringList{"Trip", path, "3", "2", "300 x 200", "300"}));
        // The same outcome as in the project panel: 300 wider and two lines taller for a path just
        // above 1160.
        QCOMPARE(window, base + QSize(300, 2 * int(measureText(path).height)));
    }

    // ---- Image panel ----

    void aLongFileNameWidensTheImagePanel_data()
    {
        QTest::addColumn<double>("above");
        QTest::addColumn<int>("lines");
        // Here a line holds 630: 600 stays below it and adds no line, 700 passes it once. The
        // window widens by 300 in both cases.
        QTest::newRow("600 points") << 600.0 << 0;
        QTest::newRow("700 points") << 700.0 << 1;
    }
    void aLongFileNameWidensTheImagePanel()
    {
        QFETCH(double, above);
        QFETCH(int, lines);
        // The suffix comes after the width was reached, so the path is measured again below
        // instead of relying on the value in the table.
        const QString path = pathWiderThan(above) + QStringLiteral(".jpg");
        const app::infopanel::TextExtent extent = measureText(path);
        // Twice 630; beyond it a second extra line would be due and neither row of the table would
        // hold.
        QVERIFY(extent.width <= 1260.0);
        QCOMPARE(app::infopanel::extraLines(extent.width, 630), lines);
        QUBMacImageInfoPanel panel(nullptr);
        const QSize base = panel.window()->size();
        QSize window;
        QRect file;
        QString text;
        whenModalShows("QUBMacImageInfoPanel", [&](QDialog& dialog) {
            window = dialog.size();
            file = frameOf(dialog, "imagefileName");
            text = shown(dialog, "imagefileName");
            clickOk(dialog);
        });
        panel.showImageInfo(path, "300 X 200 24 bpp", "72  X  72");
        const int added = lines * int(extent.height);
        QCOMPARE(window, base + QSize(300, added));
        QCOMPARE(file.size(),
                 QSize(QUBMacImageInfoPanel::kFieldWidth + 300,
                       app::infopanel::InfoPanelWindow::kRowHeight + added));
        // The fit can still be read here because the panel object outlives its modal run.
        QCOMPARE(panel.fit().iMulfact, lines);
        QCOMPARE(text, path);
    }

    void aFrameWithoutMaskFillsTheFirstExtraRow()
    {
        QUBMacImageInfoPanel panel(nullptr);
        panel.setFrameData("/home/ann/Frames/Gold.png");
        QStringList seen;
        // Starts as true so that the check fails if the callback never runs.
        bool secondRowShown = true;
        whenModalShows("QUBMacImageInfoPanel", [&](QDialog& dialog) {
            seen << dialog.findChild<QLabel*>("alphaShape")->text() << shown(dialog, "alphapath");
            // Has to be read while the dialog is open: once it is hidden, isVisible() is false for
            // its children whatever the row's own state.
            secondRowShown = dialog.findChild<QLabel*>("frmPath")->isVisible();
            clickOk(dialog);
        });
        panel.showImageInfo("/home/ann/a.jpg", "300 X 200 24 bpp", "72  X  72");
        QCOMPARE(seen, (QStringList{"Frame:", "/home/ann/Frames/Gold.png"}));
        QVERIFY(!secondRowShown);
        // The frame uses the row that otherwise shows the mask, yet the panel must not count a
        // mask as set.
        QVERIFY(!panel.alphaSet());
    }

    void aMaskAndAFrameFillBothExtraRows()
    {
        QUBMacImageInfoPanel panel(nullptr);
        // Wider than one line of 630, so the mask's row grows and the frame row has to move down.
        panel.setAlpha(pathWiderThan(700.0));
        // Of middle width: the window already took its 300, the field takes 300 too.
        panel.setFrameData(pathWiderThan(300.0));
        QRect mask;
        QRect frame;
        QRect frameLabel;
        QStringList labels;
        whenModalShows("QUBMacImageInfoPanel", [&](QDialog& dialog) {
            labels << dialog.findChild<QLabel*>("alphaShape")->text()
                   << dialog.findChild<QLabel*>("otlframe")->text();
            mask = frameOf(dialog, "alphapath");
            frame = frameOf(dialog, "frmPath");
            frameLabel = dialog.findChild<QLabel*>("otlframe")->geometry();
            clickOk(dialog);
        });
        panel.showImageInfo("/home/ann/a.jpg", "300 X 200 24 bpp", "72  X  72");
        QCOMPARE(labels, (QStringList{"Mask:", "Frame:"}));
        // The mask took a line more; the frame row and its label stand below it.
        QCOMPARE(panel.fit().iMulfactalpha, 1);
        QVERIFY(frame.top() > mask.bottom());
        QCOMPARE(frameLabel.top(), frame.top());
        QCOMPARE(frame.width(), QUBMacImageInfoPanel::kFieldWidth + 300);
    }

    void theCloseButtonEndsTheRunAsOkDoes()
    {
        QUBMacImageInfoPanel panel(nullptr);
        bool closed = false;
        // close() answers true only if the dialog accepted the closing. The test reaches its
        // checks only if the run ends too.
        whenModalShows("QUBMacImageInfoPanel", [&](QDialog& dialog) { closed = dialog.close(); });
        panel.showImageInfo("/home/ann/a.jpg", "300 X 200 24 bpp", "72  X  72");
        QVERIFY(closed);
        // The window is asked after closing, so closing must hide it and not delete it.
        QVERIFY(!panel.window()->isVisible());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
JORV_QTEST_MAIN(InformationPanelsTest)
#include "InformationPanelsTest.moc"
