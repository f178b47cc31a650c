// The editor's number field as the user steps it: arrow keys by the step within the range, the
// wheel by its own delta, the action sent after every step; the integer formatter refusing a
// letter typed into the field.
#include "TestEnvironment.h"

#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

namespace {

void wheel(QWidget& widget, QPoint angle)
{
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(), angle,
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

class EditorFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void arrowKeysStepWithinTheRange()
    {
        QUBMac_Edtr_TextField field;
        field.setMyState(0, 255, 1, false);
        field.setText(QStringLiteral("255"));
        field.show();
        QSignalSpy actions(&field, &QUBMac_Edtr_TextField::action);
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), QStringLiteral("255"));
        QCOMPARE(actions.count(), 1);
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), QStringLiteral("254"));
        QCOMPARE(actions.count(), 2);
        // Other keys do not step; a read-only field does not either.
        QTest::keyClick(&field, Qt::Key_Left);
        QCOMPARE(actions.count(), 2);
        field.setReadOnly(true);
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), QStringLiteral("254"));
        QCOMPARE(actions.count(), 2);
    }

    void theWheelStepsByItsDelta()
    {
        QUBMac_Edtr_TextField field;
        field.setMyState(0, 255, 1, false);
        field.setText(QStringLiteral("254"));
        field.show();
        QSignalSpy actions(&field, &QUBMac_Edtr_TextField::action);
        wheel(field, QPoint(0, 60));
        QCOMPARE(field.text(), QStringLiteral("254"));
        QCOMPARE(actions.count(), 1);
        wheel(field, QPoint(0, 360));
        QCOMPARE(field.text(), QStringLiteral("255"));
        QCOMPARE(actions.count(), 2);
        // A sideways wheel does nothing at all.
        wheel(field, QPoint(120, 120));
        QCOMPARE(actions.count(), 2);
        field.setMyState(0, 10, 0.5f, true);
        field.setText(QStringLiteral("2.5"));
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), QStringLiteral("2"));
    }

    void theIntegerFormatterRefusesALetter()
    {
        QLineEdit field;
        auto* formatter = new QUBMac_Edtr_IntFormatter(&field);
        formatter->attachTo(&field);
        field.show();
        QTest::keyClicks(&field, QStringLiteral("12a3"));
        QCOMPARE(field.text(), QStringLiteral("123"));
    }
};

JORV_QTEST_MAIN(EditorFieldsTest)
#include "EditorFieldsTest.moc"
