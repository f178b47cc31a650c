// The custom slider as the user works it: resets to the cutoff by right click and Control-click,
// "MouseUpOnSlider" after each gesture, and the ring of the knob.
#include "TestEnvironment.h"

#include "panels/widgets/TECustomSlider.h"
#include "platform/NotificationCenter.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Pure, clearly different colours, because ringShows looks for an exact match.
const QColor kAbove(Qt::green);
const QColor kBelow(Qt::red);

// A shown slider of 0-200 with the given cutoff and value, and the notifications it posts.
class SliderFixture : public QObject {
public:
    // The range is set before the value, since 150 would not fit Qt's default range of 0 to 99.
    // The attributes give the colour above the cutoff first, then the one below.
    SliderFixture(float cutoff, int value)
    {
        slider.setRange(0, 200);
        slider.setSliderAttributes(kAbove, kBelow, cutoff);
        slider.setValue(value);
        slider.resize(240, 28);
        slider.show();
        // Registered under this object's address; each notification adds its sender to posted, so
        // the list shows both how many came and from which slider.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, TECustomSlider::kMouseUpNotification,
            [this](const QObject* sender) { posted.push_back(sender); });
        // The knob's rectangle is known once it is drawn.
        slider.grab();
    }
    ~SliderFixture() override
    {
        // The callback captures this fixture and the centre is shared, so a registration left
        // behind would be called with a destroyed object.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
    }

    QPoint knob() const { return slider.knobRect().center().toPoint(); }
    // A point on the slider away from the knob.
    QPoint beside() const
    {
        // Picks the half without the knob on a slider 240 wide. At value 37 of 200 the knob is
        // left of 120, so the point is at x 220; otherwise it is at 15.
        const QRectF k = slider.knobRect();
        return QPoint(k.center().x() < 120 ? 220 : 15, int(k.center().y()));
    }

    TECustomSlider slider;
    std::vector<const QObject*> posted;
};

// Whether the ring of the knob shows in colour: some pixel between the ring's inner and outer
// circle, to the right of the centre, has it.
bool ringShows(TECustomSlider& slider, const QColor& colour)
{
    // Walks one row to the right, from 5 to 1 pixels inside the knob's edge. Blended edge pixels
    // do not match, but a single pixel of the pure colour is enough.
    const QImage shot = slider.grab().toImage();
    const QRectF r = slider.knobRect().adjusted(1, 1, -1, -1);
    const int y = int(r.center().y());
    for (double dx = r.height() / 2 - 5; dx <= r.height() / 2 - 1; dx += 1) {
        if (shot.pixelColor(int(r.center().x() + dx), y) == colour)
            return true;
    }
    return false;
}

} // namespace

// Each test works a slider through SliderFixture and compares three results: the value, the number
// of action signals and the mouse-up notifications. Actions may come many times during a gesture,
// while the notification marks its end, so the two are counted separately.
class CustomSliderTest : public QObject {
    Q_OBJECT
private slots:
    void aNewSliderHasItsDefaults()
    {
        TECustomSlider slider;
        QCOMPARE(slider.cutoff(), 0.0f);
        QCOMPARE(slider.sliderCustomColor(), QColor::fromRgbF(0, 0, 1, 1));
        QCOMPARE(slider.sliderDefaultColor(), QColor::fromRgbF(1, 0, 0, 1));
        QVERIFY(!slider.isContinuos());
    }

    // The reset from 37 to 100 sends one action and one notification, with the slider itself as
    // sender.
    void aRightClickOnTheKnobResetsToTheCutoff()
    {
        SliderFixture f(100, 37);
        QSignalSpy action(&f.slider, &TECustomSlider::action);
        // An empty rectangle would make the click miss the knob, so this is checked first.
        QVERIFY(!f.slider.knobRect().isEmpty());
        QTest::mouseClick(&f.slider, Qt::RightButton, {}, f.knob());
        QCOMPARE(f.slider.value(), 100);
        QCOMPARE(action.count(), 1);
        QCOMPARE(f.posted, (std::vector<const QObject*>{&f.slider}));
    }

    void aRightClickBesideTheKnobDoesNothing()
    {
        SliderFixture f(100, 37);
        QSignalSpy action(&f.slider, &TECustomSlider::action);
        QTest::mouseClick(&f.slider, Qt::RightButton, {}, f.beside());
        QCOMPARE(f.slider.value(), 37);
        QCOMPARE(action.count(), 0);
        QVERIFY(f.posted.empty());
    }

    // The fraction is cut off, not rounded: 12.9 gives 12.
    void aFractionalCutoffResetsToItsWholePart()
    {
        SliderFixture f(12.9f, 150);
        QTest::mouseClick(&f.slider, Qt::RightButton, {}, f.knob());
        QCOMPARE(f.slider.value(), 12);
    }

    // Four moves of 10 pixels pull the knob to the right with the button held. Actions go out on
    // the way, but posted must still be empty until the button is released.
    void aLeftDragPostsOnceAfterTheRelease()
    {
        SliderFixture f(100, 37);
        QSignalSpy action(&f.slider, &TECustomSlider::action);
        const QPoint start = f.knob();
        QTest::mousePress(&f.slider, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step) {
            const QPointF to(start.x() + 10 * step, start.y());
            // The moves are built by hand so that they carry the held left button.
            QMouseEvent move(QEvent::MouseMove, to, f.slider.mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&f.slider, &move);
        }
        QVERIFY(f.slider.value() > 37);
        QVERIFY(action.count() > 0);
        QVERIFY(f.posted.empty());
        QTest::mouseRelease(&f.slider, Qt::LeftButton, {}, start + QPoint(40, 0));
        QCOMPARE(f.posted.size(), std::size_t(1));
    }

    // On macOS Qt reports the Control key as MetaModifier. The click lies beside the knob, where
    // tracking alone would leave another value, so 100 shows that the reset comes last; it still
    // posts only once.
    void aControlClickAnywhereResetsAfterTracking()
    {
        SliderFixture f(100, 37);
        QTest::mouseClick(&f.slider, Qt::LeftButton, Qt::MetaModifier, f.beside());
        QCOMPARE(f.slider.value(), 100);
        QCOMPARE(f.posted.size(), std::size_t(1));
    }

    // A continuous slider is stricter: a plain click on the knob posts nothing, and a
    // Control-click beside it leaves even the value at 37. Only a Control-click on the knob resets
    // it and posts.
    void aContinuousSliderResetsOnlyOnItsKnobAndPostsNothingElse()
    {
        SliderFixture f(100, 37);
        f.slider.setContinuos();
        QTest::mouseClick(&f.slider, Qt::LeftButton, {}, f.knob());
        QVERIFY(f.posted.empty());
        QTest::mouseClick(&f.slider, Qt::LeftButton, Qt::MetaModifier, f.beside());
        QVERIFY(f.posted.empty());
        QCOMPARE(f.slider.value(), 37);
        QTest::mouseClick(&f.slider, Qt::LeftButton, Qt::MetaModifier, f.knob());
        QCOMPARE(f.slider.value(), 100);
        QCOMPARE(f.posted.size(), std::size_t(1));
    }

    // Both reset gestures are aimed at the knob, where they would work on an enabled slider.
    void aDisabledSliderIgnoresEveryClick()
    {
        SliderFixture f(100, 37);
        f.slider.setEnabled(false);
        QSignalSpy action(&f.slider, &TECustomSlider::action);
        QTest::mouseClick(&f.slider, Qt::RightButton, {}, f.knob());
        QTest::mouseClick(&f.slider, Qt::LeftButton, Qt::MetaModifier, f.knob());
        QCOMPARE(f.slider.value(), 37);
        QCOMPARE(action.count(), 0);
        QVERIFY(f.posted.empty());
    }

    // At exactly the cutoff there is no ring; one unit less gives the colour for below and one
    // unit more the colour for above.
    void theRingShowsTheSideOfTheCutoff()
    {
        SliderFixture f(100, 100);
        QVERIFY(!f.slider.ringColor());
        QVERIFY(!ringShows(f.slider, kAbove) && !ringShows(f.slider, kBelow));
        f.slider.setValue(99);
        QCOMPARE(f.slider.ringColor(), std::optional<QColor>(kBelow));
        QVERIFY(ringShows(f.slider, kBelow));
        f.slider.setValue(101);
        QVERIFY(ringShows(f.slider, kAbove));
        // Without a colour the knob has no ring.
        f.slider.setSliderCustomColor(QColor());
        QVERIFY(!f.slider.ringColor());
    }
};

JORV_QTEST_MAIN(CustomSliderTest)
#include "CustomSliderTest.moc"
