// The bitmap button as the user sees it: the look (band of the strip) shown for each kind, state,
// enabled flag and mouse event, and the action each click sends.
#include "TestEnvironment.h"

#include "panels/widgets/QUBuBitmapButton.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <array>
#include <cstdint>
#include <memory>

namespace {

// Band n of the test strip, counted from the bottom: hover, disabled, pressed, on, normal.
const std::array<QColor, 5> kBands = {QColor(Qt::yellow), QColor(Qt::gray), QColor(Qt::red),
                                      QColor(Qt::green), QColor(Qt::blue)};

// Paints look n into the band whose top is height - (n + 1) * band. At height 100 the bands are 20
// high, so hover fills 80 to 100 at the bottom and normal fills 0 to 20 at the top.
QImage stripOf(int height)
{
    QImage strip(20, height, QImage::Format_ARGB32);
    QPainter painter(&strip);
    // Dividing by 5.0 keeps the fraction: height 101 gives bands of 20.2 and not 20.
    const double band = height / 5.0;
    for (int look = 0; look < 5; ++look)
        painter.fillRect(QRectF(0, height - (look + 1) * band, 20, band), kBands[look]);
    return strip;
}

// The colour in the middle of what the button shows on the screen.
QColor shownColour(QUBuBitmapButton& button)
{
    // The middle is taken from the size of the grabbed image, which can be larger than the widget
    // on a high-density screen. It also lies well away from the edges, where neighbouring bands
    // could blend.
    const QImage shot = button.grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

// A shown button of the kind on the test strip.
std::unique_ptr<QUBuBitmapButton> shownButton(std::uint16_t kind)
{
    // The button is returned by pointer because a widget can be neither copied nor moved. Its
    // title finds a picture only after initTestCase has registered the strip.
    auto button = std::make_unique<QUBuBitmapButton>();
    button->setTitle(QStringLiteral("TestStrip"));
    button->setButtonType(kind);
    button->show();
    return button;
}

// The event is sent straight to the button, so hovering does not depend on where the real pointer
// is.
void enter(QUBuBitmapButton& button)
{
    QEnterEvent event(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &event);
}

// The counterpart of enter; a plain event is enough, since leaving carries no position.
void leave(QUBuBitmapButton& button)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&button, &event);
}

} // namespace

// Each test builds a button on the registered strip, sends it mouse, key or state changes, and
// reads the result in three ways: look() and state() for the logic, shownColour for what is
// painted, and a spy on clicked for the action. The strip has a different colour in each band, so
// one pixel tells which look was drawn. The strips and the build are shared by all buttons, so
// they are set up once and reset after each test.
class BitmapButtonTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once, before the first test.
    void initTestCase()
    {
        BitmapStrips::add(QStringLiteral("TestStrip"), stripOf(100));
        // The pointer rests away from the buttons, which open at the screen's top left corner.
        QCursor::setPos(1000, 800);
    }

    // Runs after each test, failed ones too. The build is static, and some tests install one whose
    // callback refers to a local variable; without this reset later buttons would call it after
    // that variable is gone.
    void cleanup() { QUBuBitmapButton::setBuild(BitmapButtonBuild::designer()); }

    // With no kind set, the size hint is one band of the strip: 20 by 100 divided by five gives 20
    // by 20.
    void afterSetUpTheNormalBandShows()
    {
        QUBuBitmapButton button;
        button.setTitle(QStringLiteral("TestStrip"));
        button.show();
        QCOMPARE(button.sizeHint(), QSize(20, 20));
        QCOMPARE(button.look(), int(QUBuBitmapButton::Normal));
        QCOMPARE(shownColour(button), kBands[4]);
    }

    // The disabled look wins over hover, both when the button is switched off and when the pointer
    // comes in afterwards.
    void hoverAndDisabledShowTheirBands()
    {
        QUBuBitmapButton button;
        button.setTitle(QStringLiteral("TestStrip"));
        button.show();
        enter(button);
        QCOMPARE(shownColour(button), kBands[0]);
        leave(button);
        QCOMPARE(shownColour(button), kBands[4]);
        button.setEnabled(false);
        QCOMPARE(shownColour(button), kBands[1]);
        QVERIFY(!button.isEnabled());
        // Hovering a disabled button changes nothing.
        enter(button);
        QCOMPARE(shownColour(button), kBands[1]);
    }

    void aPushButtonShowsPressedWhileDownAndActsOnce()
    {
        QUBuBitmapButton button;
        button.setTitle(QStringLiteral("TestStrip"));
        // The fixed size decides what counts as inside: (10, 10) is on the button, while (40, 40)
        // and (60, 10) are outside.
        button.resize(20, 20);
        button.show();
        QSignalSpy action(&button, &QAbstractButton::clicked);
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(shownColour(button), kBands[2]);
        // Dragged out: hover; back in: pressed.
        QMouseEvent out(QEvent::MouseMove, QPointF(40, 40), button.mapToGlobal(QPointF(40, 40)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &out);
        QCOMPARE(button.look(), int(QUBuBitmapButton::Hover));
        QMouseEvent in(QEvent::MouseMove, QPointF(10, 10), button.mapToGlobal(QPointF(10, 10)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &in);
        QCOMPARE(button.look(), int(QUBuBitmapButton::Pressed));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
        // The release inside brings back the normal look, not the hover look.
        QCOMPARE(button.look(), int(QUBuBitmapButton::Normal));
        QCOMPARE(action.count(), 1);
        // Released outside: no action.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 10));
        QCOMPARE(action.count(), 1);
    }

    // The state flips once for each complete click, and the painted band follows it from on (3)
    // back to normal (4).
    void aToggleClickFlipsTheStateAndActsOnce()
    {
        const auto shown = shownButton(QUBuBitmapButton::ToggleButton);
        QUBuBitmapButton& button = *shown;
        QSignalSpy action(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.state(), 1);
        QCOMPARE(action.count(), 1);
        QCOMPARE(shownColour(button), kBands[3]);
        // A toggle that is on shows no hover.
        enter(button);
        QCOMPARE(shownColour(button), kBands[3]);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.state(), 0);
        QCOMPARE(action.count(), 2);
        // The button returns to normal although it was sent an enter and no leave since.
        QCOMPARE(shownColour(button), kBands[4]);
    }

    // By default a radio button that is on swallows further clicks, so the count stays at 1. With
    // the respond flag the click is sent, but the state remains 1 and cannot be toggled off by the
    // user.
    void anOnRadioButtonTakesClicksOnlyWithTheRespondFlag()
    {
        const auto shown = shownButton(QUBuBitmapButton::RadioButton);
        QUBuBitmapButton& button = *shown;
        QSignalSpy action(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(button.state(), 1);
        QCOMPARE(button.look(), int(QUBuBitmapButton::On));
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(action.count(), 1);
        QCOMPARE(button.look(), int(QUBuBitmapButton::On));
        button.setRespondFlag(true);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(action.count(), 2);
        QCOMPARE(button.state(), 1);
        // Pressed stays until the owner sets the state again.
        QCOMPARE(button.look(), int(QUBuBitmapButton::Pressed));
        // The state is already 1, yet setting it again must refresh the look; a shortcut that
        // skips equal values would leave the button looking pressed.
        button.setState(1);
        QCOMPARE(button.look(), int(QUBuBitmapButton::On));
    }

    // A push button accepts neither a state nor a border, and a disabled radio button keeps the
    // state it had.
    void stateAndBorderAreForEnabledButtonsOfTheirKindOnly()
    {
        // Mirroring vertically turns band n into band 4 - n, so a border that is shown by mistake
        // would change the colour: the push button would show band 0 instead of band 4.
        BitmapStrips::add(QStringLiteral("TestStripBordered"), stripOf(100).mirrored(true, true));
        QUBuBitmapButton push;
        push.setTitle(QStringLiteral("TestStrip"));
        push.setAlternateTitle(QStringLiteral("TestStripBordered"));
        push.show();
        push.setState(1);
        QCOMPARE(push.state(), 0);
        push.setBorder(true);
        QVERIFY(!push.showsBorder());
        QCOMPARE(shownColour(push), kBands[4]);

        QUBuBitmapButton radio;
        radio.setTitle(QStringLiteral("TestStrip"));
        radio.setAlternateTitle(QStringLiteral("TestStripBordered"));
        radio.setButtonType(QUBuBitmapButton::RadioButton);
        radio.show();
        radio.setState(1);
        radio.setBorder(true);
        QVERIFY(radio.showsBorder());
        // The bordered strip is the plain one upside down: its "on" band is the plain band 1.
        QCOMPARE(shownColour(radio), kBands[1]);
        radio.setEnabled(false);
        // Ignored while disabled; the state 1 survives, and the on look returns as soon as the
        // button is enabled.
        radio.setState(0);
        QCOMPARE(radio.state(), 1);
        QCOMPARE(radio.look(), int(QUBuBitmapButton::Disabled));
        radio.setEnabled(true);
        QCOMPARE(radio.look(), int(QUBuBitmapButton::On));
    }

    void aComposedRadioButtonKeepsItsPictureWithOrWithoutBorder()
    {
        QImage off(20, 20, QImage::Format_ARGB32_Premultiplied);
        off.fill(Qt::darkGreen);
        QUBuBitmapButton radio;
        radio.setImages(QPixmap::fromImage(off));
        radio.setButtonType(QUBuBitmapButton::RadioButton);
        radio.show();
        // Going back to true after false covers the change in both directions, not only the first
        // one.
        for (bool border : {true, false, true}) {
            radio.setBorder(border);
            QVERIFY(!radio.shownImage().isNull());
        }
        radio.setState(1);
        QVERIFY(!radio.shownImage().isNull());
    }

    // A toggle loses its state when disabled, whereas a radio button keeps it. After enabling it
    // again the normal band shows, because the old state is not restored.
    void disablingAToggleThatIsOnTurnsItOff()
    {
        const auto shown = shownButton(QUBuBitmapButton::ToggleButton);
        QUBuBitmapButton& button = *shown;
        button.setState(1);
        button.setEnabled(false);
        QCOMPARE(button.state(), 0);
        QCOMPARE(shownColour(button), kBands[1]);
        QSignalSpy action(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(action.count(), 0);
        button.setEnabled(true);
        QCOMPARE(shownColour(button), kBands[4]);
    }

    void anOnRadioButtonRefusesItsKeyEquivalent()
    {
        // A taken key equivalent presses the button (animated); a refused one does nothing.
        const auto press = [](QUBuBitmapButton& button) {
            // The shortcut is set again on each call, so the helper works for any button and any
            // state.
            button.setShortcut(QKeySequence(Qt::Key_F2));
            button.activateWindow();
            // A shortcut reaches only the active window, so the key may be sent only once the
            // window is active.
            if (!QTest::qWaitForWindowActive(&button))
                return false;
            QTest::keyClick(&button, Qt::Key_F2);
            // The animated press holds the button down for a moment, which is why isDown is read
            // directly after the key. The button is then raised so that the next call starts from
            // an unpressed one.
            const bool pressed = button.isDown();
            button.setDown(false);
            return pressed;
        };
        const auto shown = shownButton(QUBuBitmapButton::RadioButton);
        QVERIFY(press(*shown));
        shown->setState(1);
        QVERIFY(!press(*shown));
        shown->setState(0);
        shown->setEnabled(false);
        QVERIFY(!press(*shown));
        // The enhancement tool's radio buttons take it while on, and refuse it while capturing.
        int capture = 0;
        // The callback holds capture by reference and is asked again later, so changing the
        // variable below affects a button that already exists.
        QUBuBitmapButton::setBuild(BitmapButtonBuild::enhancementTool([&] { return capture; }));
        const auto tools = shownButton(QUBuBitmapButton::RadioButton);
        tools->setState(1);
        QVERIFY(press(*tools));
        capture = 1;
        QVERIFY(!press(*tools));
    }

    // Bands count from the bottom: band 0 of height 101 starts at 101 - 20.2 = 80.8, and band 4
    // starts at 0. Rounding the height to 20 would shift the bands and leave a row over.
    void aStripNotDivisibleByFiveIsCutInFractionalBands()
    {
        const QRectF band = BitmapStrip::bandRect(QSizeF(20, 101), 0);
        QCOMPARE(band.height(), 20.2);
        QCOMPARE(band.top(), 101 - 20.2);
        QCOMPARE(BitmapStrip::bandRect(QSizeF(20, 101), 4).top(), 0.0);
        const BitmapStrip strip(stripOf(101));
        QCOMPARE(strip.bandSize(), QSizeF(20, 20.2));
        for (int look = 0; look < 5; ++look)
            QCOMPARE(strip.band(look).pixelColor(10, 10), kBands[look]);
    }

    // Asking for another look must not change look() when there is no picture to take it from.
    void aTitleThatNamesNoImageShowsNothingNew()
    {
        QUBuBitmapButton button;
        button.setTitle(QStringLiteral("NoSuchStripAnywhere"));
        button.show();
        button.useBitmapImageType(QUBuBitmapButton::Hover);
        QVERIFY(button.shownImage().isNull());
        QCOMPARE(button.look(), int(QUBuBitmapButton::Normal));
    }

    // The same button ignores the click while capture is 1 and takes it once capture is 0, so the
    // check belongs to each click and not to the creation of the button.
    void theEnhancementToolsButtonsIgnoreTheMouseWhileCapturing()
    {
        int capture = 1;
        QUBuBitmapButton::setBuild(BitmapButtonBuild::enhancementTool([&] { return capture; }));
        const auto shown = shownButton(QUBuBitmapButton::ToggleButton);
        QUBuBitmapButton& button = *shown;
        QSignalSpy action(&button, &QAbstractButton::clicked);
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(action.count(), 0);
        capture = 0;
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(action.count(), 1);
    }

    // The picture is 24 by 24 but the button is fixed at 32 by 32, and the size hint reports the
    // button's size, not the picture's.
    void picturesGivenInCodeMakeTheirOwnStrip()
    {
        QPixmap off(24, 24);
        off.fill(Qt::magenta);
        QUBuBitmapButton button;
        button.setImages(off);
        button.setFixedSize(32, 32);
        button.show();
        QCOMPARE(button.sizeHint(), QSize(32, 32));
        QCOMPARE(shownColour(button), QColor(Qt::magenta));
        QVERIFY(!button.shownImage().isNull());
    }
};

// The test class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it; otherwise the program does not link.
JORV_QTEST_MAIN(BitmapButtonTest)
#include "BitmapButtonTest.moc"
