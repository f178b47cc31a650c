// The Levels panel's histogram as the user sees it: pixel probes of an offscreen render.
#include "TestEnvironment.h"

#include "editor/ManualToolModels.h"
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/histogram/QUBHistogram.h"
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"

#include <QImage>
#include <QtTest>

namespace {

// A levels model with a chosen channel and histogram.
struct FakeLevels final : editor::ILevelControl {
    int channel = 0;
    editor::QUBMac_Edtr_Histogramdata histogram;
    bool hasHistogram = true;

    void showCorrections(const editor::ManualCorrections& /*corrections*/) override {}
    int getotlSelection() const override { return channel; }
    const editor::QUBMac_Edtr_Histogramdata* HistogramData() const override
    {
        return hasHistogram ? &histogram : nullptr;
    }
};

// The rendered view; its rows counted from the bottom edge (y upwards, as the view draws).
struct Render {
    QImage image;
    QRgb at(int x, int fromBottom) const { return image.pixel(x, image.height() - 1 - fromBottom); }
    // How many pixels of column x, from just above the bottom border, are not white.
    int barAt(int x) const
    {
        int height = 0;
        while (height + 1 < image.height() && at(x, height + 1) != qRgb(255, 255, 255))
            ++height;
        return height;
    }
};

Render render(int width, int height)
{
    editor::QUBHistogram view;
    view.resize(width, height);
    return {view.grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

} // namespace

class HistogramViewTest : public QObject {
    Q_OBJECT

private slots:
    void aPeakOfZeroDrawsOnlyTheFieldAndTheBorder()
    {
        editor::QUBMac_Edtr_Controller controller;
        FakeLevels levels;
        levels.histogram.InitData();
        levels.channel = 2;
        controller.setLevelControl(&levels);
        for (const bool withHistogram : {true, false}) {
            levels.hasHistogram = withHistogram;
            const Render shown = render(300, 100);
            // The border in the channel's colour (green), the inside white.
            QCOMPARE(shown.at(150, 0), qRgb(0, 255, 0));
            QCOMPARE(shown.at(0, 50), qRgb(0, 255, 0));
            for (int x = 2; x < 298; x += 7)
                for (int y = 2; y < 98; y += 5)
                    QCOMPARE(shown.at(x, y), qRgb(255, 255, 255));
        }
    }

    void eachValueIsOneBarAPointApartScaledToThePeak()
    {
        editor::QUBMac_Edtr_Controller controller;
        FakeLevels levels;
        levels.histogram.InitData();
        levels.channel = 1;
        // Peak 400 at value 10; 100 at 11 (a quarter); 1 at 200 (the smallest bar); 0 at 12.
        levels.histogram.freq[1][10] = 400;
        levels.histogram.freq[1][11] = 100;
        levels.histogram.freq[1][200] = 1;
        levels.histogram.freq[1][250] = 200;
        levels.histogram.setMaxFreq();
        controller.setLevelControl(&levels);
        const Render shown = render(320, 101);
        const QRgb red = qRgb(255, 0, 0);
        // ceil(count × h / peak) for h = 101.
        QCOMPARE(editor::QUBHistogram::barHeight(100, 400, 101), 26);
        QCOMPARE(editor::QUBHistogram::barHeight(1, 400, 101), 1);
        QCOMPARE(editor::QUBHistogram::barHeight(0, 400, 101), 0);
        QCOMPARE(editor::QUBHistogram::barHeight(5, 0, 101), 0);
        QCOMPARE(shown.at(11, 10), red);
        QCOMPARE(shown.barAt(11), 25);
        QCOMPARE(shown.barAt(12), 0);
        QCOMPARE(shown.barAt(200), 0);
        QCOMPARE(shown.at(200, 0), red);
        QCOMPARE(shown.barAt(250), 50);
        // The full bar reaches the top border; the neighbours of a bar stay white.
        QCOMPARE(shown.at(10, 99), red);
        QCOMPARE(shown.at(9, 5), qRgb(255, 255, 255));
        QCOMPARE(shown.at(13, 5), qRgb(255, 255, 255));
        // Nothing right of value 255 whatever the view's width.
        for (int x = 257; x < 318; ++x)
            QCOMPARE(shown.at(x, 3), qRgb(255, 255, 255));
    }
};

JORV_QTEST_MAIN(HistogramViewTest)
#include "HistogramViewTest.moc"
