// The number fields as the user types into them: the formatters refuse keystrokes and keep the
// old text, TextField steps by arrow keys and the wheel, the colour well acts before a colour is
// picked.
#include "TestEnvironment.h"

#include "panels/widgets/ColorWell.h"
#include "panels/widgets/QUBMac_DecFormatter.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "panels/widgets/StringFormatter.h"
#include "panels/widgets/TextField.h"

#include <QColorDialog>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

// A field with the percent formatter of the panels: "##0", 3 characters, 0-100.
struct PercentField {
    // The limits are set before the field gets the formatter as its validator, so the first
    // keystroke is already judged by them. The field is the formatter's parent and deletes it,
    // which is why the struct holds a plain pointer.
    PercentField()
    {
        formatter = new QUB_Mac_TextFieldFormatter(&field);
        formatter->setFormat(QStringLiteral("##0"));
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(3);
        formatter->setMinAndMaxVal(0, 100);
        field.setValidator(formatter);
        field.show();
    }
    TextField field;
    QUB_Mac_TextFieldFormatter* formatter;
};

// The angle is in eighths of a degree, so 120 is one notch of a usual wheel. The pixel distance is
// left empty, which leaves the angle as the only measure of the turn.
void sendWheel(QWidget* widget, QPoint angle)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

// The tests type, paste, step or turn the wheel as a user would and then compare the field's text
// with what should have stood. Formatters work as validators: each edit is accepted or refused as
// a whole, and lastError tells why the last one was refused. Stepping is checked by the value
// together with the number of stepped signals, since a signal can go out without a change of
// value.
class NumericFieldsTest : public QObject {
    Q_OBJECT
private slots:
    // Each refused key leaves the text as it was and gives its own reason. "1000" has four
    // characters and fails on length, "101" fits the length but passes 100, and "10a" fits the
    // length but is no number.
    void typedDigitsStandWithinTheRangeAndLength()
    {
        PercentField p;
        QTest::keyClicks(&p.field, "100");
        QCOMPARE(p.field.text(), QString("100"));
        QTest::keyClicks(&p.field, "0");
        QCOMPARE(p.field.text(), QString("100"));
        QCOMPARE(p.formatter->lastError(), QString("Input length is greater than specified."));
        p.field.clear();
        QTest::keyClicks(&p.field, "101");
        QCOMPARE(p.field.text(), QString("10"));
        QCOMPARE(p.formatter->lastError(), QString("Value is out of range."));
        QTest::keyClicks(&p.field, "a");
        QCOMPARE(p.field.text(), QString("10"));
        QCOMPARE(p.formatter->lastError(), QString("Input is not an integer."));
    }

    // The minus alone has to be accepted, or "-5" could never be typed. It is refused before an
    // existing 5 although the result would lie within -100 to 100.
    void aMinusStandsOnlyInAnEmptyField()
    {
        TextField field;
        auto* formatter = new QUB_Mac_TextFieldFormatter(&field);
        formatter->hasNegative(true);
        formatter->setMaxCharsAllowed(4);
        formatter->setMinAndMaxVal(-100, 100);
        field.setValidator(formatter);
        field.show();
        QTest::keyClicks(&field, "-5");
        QCOMPARE(field.text(), QString("-5"));
        field.setText("5");
        // Puts the cursor before the digit without selecting it; with a selection the minus would
        // replace the 5.
        field.home(false);
        QTest::keyClicks(&field, "-");
        QCOMPARE(field.text(), QString("5"));
        QCOMPARE(formatter->lastError(), QString("Input is not an integer."));
    }

    void aSharedFormatterJudgesEachFieldByItsOwnText()
    {
        // One formatter serves two fields: each edit is judged from the text of its own field.
        QWidget panel;
        auto* first = new TextField(&panel);
        auto* second = new TextField(&panel);
        // The formatter belongs to the panel, not to one of the fields, because both use it.
        auto* formatter = new QUB_Mac_TextFieldFormatter(&panel);
        formatter->setMaxCharsAllowed(3);
        formatter->setMinAndMaxVal(0, 255);
        first->setValidator(formatter);
        second->setValidator(formatter);
        panel.show();
        // Typing switches between the fields on purpose: 25 grows to 255 after the other field has
        // received its 1, and x is refused without touching the 19.
        QTest::keyClicks(first, "25");
        QTest::keyClicks(second, "1");
        QTest::keyClicks(first, "5");
        QTest::keyClicks(second, "9x");
        QCOMPARE(first->text(), QString("255"));
        QCOMPARE(second->text(), QString("19"));
    }

    // Only the second point is dropped. The 2 after it is judged afresh and accepted, which gives
    // "1.52" and leaves no error behind.
    void aDecimalFieldTakesOneSeparator()
    {
        QLineEdit field;
        auto* formatter = new QUBMac_DecFormatter(&field);
        formatter->setFormat(QStringLiteral("###0.00"));
        formatter->setMaxCharsAllowed(6);
        field.setValidator(formatter);
        field.show();
        QTest::keyClicks(&field, "1.5.2");
        QCOMPARE(field.text(), QString("1.52"));
        QVERIFY(formatter->lastError().isEmpty());
        // The format fills up to two decimals, so 2.5 is written as "2.50".
        QCOMPARE(formatter->format(2.5), QString("2.50"));
    }

    void theTextFormatterRefusesAPastedLineFeed()
    {
        QLineEdit field;
        auto* formatter = new QUB_Mac_TextFormatter(&field);
        field.setValidator(formatter);
        field.show();
        QTest::keyClicks(&field, "ab");
        // Inserted as one edit, so the line feed makes the whole text fail and not even the "c"
        // gets in. A tab, as below, is allowed.
        field.insert(QStringLiteral("c\nd"));
        QCOMPARE(field.text(), QString("ab"));
        field.insert(QStringLiteral("\tc"));
        QCOMPARE(field.text(), QString("ab\tc"));
    }

    // Hyphen, plus, at sign and point all stand; only the semicolon at the end is refused.
    void theAddressFormatterTakesAddressesWithHyphensAndPlusSigns()
    {
        QLineEdit field;
        auto* formatter = new QUB_Mac_AddressFieldFormatter(&field);
        field.setValidator(formatter);
        field.show();
        QTest::keyClicks(&field, "first-last+x@y.org;");
        QCOMPARE(field.text(), QString("first-last+x@y.org"));
        QString object;
        // The conversion hands the text through unchanged and accepts a null pointer for the
        // error.
        QVERIFY(StringFormatter::getObjectValue(&object, field.text(), nullptr));
        QCOMPARE(object, field.text());
        QString error;
        // Without a target the conversion fails, and the error must hold a message and not merely
        // its identifier.
        QVERIFY(!StringFormatter::getObjectValue(nullptr, field.text(), &error));
        QVERIFY(!error.isEmpty() && error != QLatin1String("IDS_CONVERSION_TO_STRING_FAIL"));
    }

    // A step happens when the arrow key is released. At the maximum, Up changes nothing.
    void arrowKeysStepWithinTheRangeOnRelease()
    {
        TextField field;
        // The maximum comes first, then the minimum.
        field.setMaxMinVal(100, 0);
        field.setNeedsToSendAction(true);
        QSignalSpy action(&field, &TextField::stepped);
        field.show();
        field.setIntValue(100);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.intValue(), 100);
        // A value typed above the maximum is clamped first.
        field.clear();
        QTest::keyClicks(&field, "150");
        QTest::keyPress(&field, Qt::Key_Down);
        // Typing is not limited here, and the press alone changes nothing. On the release 150 is
        // first brought to 100 and then lowered by one, which gives 99.
        QCOMPARE(field.text(), QString("150"));
        QTest::keyRelease(&field, Qt::Key_Down);
        QCOMPARE(field.intValue(), 99);
        // One signal comes from Up at the maximum and one from Down, so a step that changes
        // nothing is sent as well.
        QCOMPARE(action.count(), 2);
        field.setIntValue(0);
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.intValue(), 0);
    }

    // A read-only field steps only after it has been told to respond anyway, and a disabled one
    // does not step even then. The single signal belongs to the step from 5 to 6.
    void aFieldThatMayNotStepSendsNothing()
    {
        TextField field;
        field.setMaxMinVal(10, 0);
        field.setNeedsToSendAction(true);
        QSignalSpy action(&field, &TextField::stepped);
        field.show();
        field.setIntValue(5);
        field.setReadOnly(true);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.intValue(), 5);
        field.shouldRespondIfNotEditable(true);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.intValue(), 6);
        field.setEnabled(false);
        sendWheel(&field, {0, 120});
        QCOMPARE(field.intValue(), 6);
        QCOMPARE(action.count(), 1);
    }

    // Any sideways part, here 30, makes the field ignore the turn completely. A straight turn
    // steps once for each full 120, so 240 goes from 50 to 52.
    void theWheelStepsOnlyWhenTurnedStraight()
    {
        TextField field;
        field.setMaxMinVal(100, 0);
        field.setNeedsToSendAction(true);
        QSignalSpy action(&field, &TextField::stepped);
        field.show();
        field.setIntValue(50);
        sendWheel(&field, {30, 120});
        QCOMPARE(field.intValue(), 50);
        QCOMPARE(action.count(), 0);
        sendWheel(&field, {0, 240});
        QCOMPARE(field.intValue(), 52);
        sendWheel(&field, {0, -120});
        QCOMPARE(field.intValue(), 51);
        // Less than a notch: no change, but the action goes out.
        sendWheel(&field, {0, 60});
        QCOMPARE(field.intValue(), 51);
        // The three straight turns each sent an action, the half notch included; the slanted one
        // did not.
        QCOMPARE(action.count(), 3);
        field.setIntValue(100);
        // Three notches up from the maximum stay at 100.
        sendWheel(&field, {0, 360});
        QCOMPARE(field.intValue(), 100);
        // A value set below the minimum is brought back into the range by the next turn, even when
        // that turn goes further down.
        field.setIntValue(-20);
        sendWheel(&field, {0, -120});
        QCOMPARE(field.intValue(), 0);
    }

    // The first action comes from the click itself, while the well is still red, and the second
    // from the change of colour. In between the dialog has opened with the well's own colour.
    void aColourWellActsBeforeAColourIsPicked()
    {
        ColorWell well;
        well.setColor(Qt::red);
        QSignalSpy action(&well, &ColorWell::action);
        well.show();
        QVERIFY(QTest::qWaitForWindowExposed(&well));
        QTest::mouseClick(&well, Qt::LeftButton);
        QCOMPARE(action.count(), 1);
        QColorDialog* panel = ColorWell::sharedColorPanel();
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->currentColor(), QColor(Qt::red));
        QVERIFY(well.isActive());
        // While the well is active it follows the dialog directly, without waiting for the dialog
        // to be closed.
        panel->setCurrentColor(Qt::green);
        QCOMPARE(well.color(), QColor(Qt::green));
        QCOMPARE(action.count(), 2);
        // The dialog is shared and not a member of the well, so the test deletes it and leaves no
        // open window behind.
        delete panel;
    }
};

JORV_QTEST_MAIN(NumericFieldsTest)
#include "NumericFieldsTest.moc"
