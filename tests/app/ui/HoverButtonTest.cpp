// The hover button: widening by 10 units to the left once, narrowing back, and the bezel that
// follows the pointer over its current area while it is enabled.
#include "ArrangementTestMain.h"

#include "app/windows/QUBButton.h"

#include <QWidget>

class HoverButtonTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(300, 120);
        m_button = new QUBButton(QRect(100, 40, 60, 30), "Title", m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The pointer starts away from the button.
        QTest::mouseMove(m_window.get(), QPoint(5, 5));
    }
    void cleanup()
    {
        // The pointer leaves for the corner, so the next window does not open under it.
        QTest::mouseMove(m_window.get(), QPoint(5, 5));
        m_window.reset();
    }

    void increaseWidthTwiceWidensOnce()
    {
        QCOMPARE(m_button->iClicked(), 0);
        m_button->increaseWidth();
        m_button->increaseWidth();
        QCOMPARE(m_button->geometry(), QRect(90, 40, 70, 30));
        QCOMPARE(m_button->iClicked(), 1);
        // The right edge stays where it was.
        QCOMPARE(m_button->geometry().right(), QRect(100, 40, 60, 30).right());
        m_button->decreaseWidth();
        QCOMPARE(m_button->geometry(), QRect(100, 40, 60, 30));
        QCOMPARE(m_button->iClicked(), 0);
    }

    void decreaseWidthOfANarrowButtonDoesNothing()
    {
        m_button->decreaseWidth();
        QCOMPARE(m_button->geometry(), QRect(100, 40, 60, 30));
        QCOMPARE(m_button->iClicked(), 0);
        // setClicked: the flag alone decides.
        m_button->setClicked(1);
        m_button->increaseWidth();
        QCOMPARE(m_button->geometry(), QRect(100, 40, 60, 30));
    }

    void theBezelFollowsThePointer()
    {
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kThickSquareBezel));
        QTest::mouseMove(m_window.get(), QPoint(130, 55));
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kShadowlessSquareBezel));
        QTest::mouseMove(m_window.get(), QPoint(250, 100));
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kThickSquareBezel));
    }

    void aDisabledButtonKeepsItsBezel()
    {
        m_button->setEnabled(false);
        QTest::mouseMove(m_window.get(), QPoint(130, 55));
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kThickSquareBezel));
    }

    void theHoverAreaFollowsTheFrame()
    {
        const int tag = m_button->qubTrackingTag();
        QVERIFY(tag != 0);
        m_button->setGeometry(200, 40, 60, 30);
        QVERIFY(m_button->qubTrackingTag() != 0);
        QVERIFY(m_button->qubTrackingTag() != tag);
        // The old area no longer switches the bezel; the new one does.
        QTest::mouseMove(m_window.get(), QPoint(130, 55));
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kThickSquareBezel));
        QTest::mouseMove(m_window.get(), QPoint(230, 55));
        QCOMPARE(m_button->bezelStyle(), int(QUBButton::kShadowlessSquareBezel));
    }

    void theFirstClickOfAnInactiveWindowCounts()
    {
        int clicks = 0;
        connect(m_button, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(m_button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

private:
    std::unique_ptr<QWidget> m_window;
    QUBButton* m_button = nullptr;
};

JORV_QTEST_MAIN_1280(HoverButtonTest)
#include "HoverButtonTest.moc"
