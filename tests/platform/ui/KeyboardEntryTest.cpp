// The text entry the user runs in a field: from the click into the field until Return, leaving
// the field or a press elsewhere, the program's own requests to make another of its windows key
// are only orders to the front, so the keys the user types go to the field clicked.
#include "TestEnvironment.h"

#include "platform/KeyboardEntry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <memory>

using platform::KeyboardEntry;

class KeyboardEntryTest : public QObject {
    Q_OBJECT

    // A panel of two fields and a button beside the page window the program makes key.
    struct Windows {
        std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
        std::unique_ptr<QWidget> panel = std::make_unique<QWidget>();
        QLineEdit* first = new QLineEdit(panel.get());
        QLineEdit* second = new QLineEdit(panel.get());
        QPushButton* button = new QPushButton(QStringLiteral("Reset"), panel.get());

        Windows()
        {
            auto* column = new QVBoxLayout(panel.get());
            column->addWidget(first);
            column->addWidget(second);
            column->addWidget(button);
            page->resize(300, 200);
            page->show();
            panel->show();
        }
        // A press as the window system delivers it: to the panel's window, at the widget.
        void pressOn(QWidget* widget)
        {
            const QPoint at = widget->mapTo(panel.get(), widget->rect().center());
            QTest::mouseClick(panel->windowHandle(), Qt::LeftButton, {}, at);
        }
    };

private slots:
    void initTestCase() { KeyboardEntry::install(); }

    // The field typed into that ends its entry as the click leaves it asks for the page: the
    // field clicked keeps the keyboard.
    void theFieldClickedKeepsTheKeysUntilTheEntryEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("Return") << "Return";
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("focus leaves the field") << "focus";
        QTest::newRow("press on a button") << "button";
    }
    void theFieldClickedKeepsTheKeysUntilTheEntryEnds()
    {
        QFETCH(QString, end);
        Windows windows;
        QVERIFY(QTest::qWaitForWindowExposed(windows.panel.get()));
        windows.pressOn(windows.first);
        QTRY_VERIFY(windows.first->hasFocus());
        QTest::keyClicks(windows.first, QStringLiteral("12"));
        std::optional<bool> pageMayBeKey;
        connect(windows.first, &QLineEdit::editingFinished, this,
                [&] { pageMayBeKey = KeyboardEntry::mayActivate(windows.page.get()); });

        windows.pressOn(windows.second);
        QCOMPARE(KeyboardEntry::field(), windows.second);
        QVERIFY(pageMayBeKey.has_value());
        QVERIFY(!*pageMayBeKey);
        QVERIFY(!KeyboardEntry::mayActivate(windows.page.get()));
        QVERIFY(KeyboardEntry::mayActivate(windows.panel.get()));
        QVERIFY(KeyboardEntry::mayActivate(nullptr));

        if (end == QLatin1String("Return"))
            QTest::keyClick(windows.second, Qt::Key_Return);
        else if (end == QLatin1String("Enter"))
            QTest::keyClick(windows.second, Qt::Key_Enter);
        else if (end == QLatin1String("focus"))
            windows.first->setFocus();
        else
            windows.pressOn(windows.button);
        QCOMPARE(KeyboardEntry::field(), nullptr);
        QVERIFY(KeyboardEntry::mayActivate(windows.page.get()));
    }
};

JORV_QTEST_MAIN(KeyboardEntryTest)
#include "KeyboardEntryTest.moc"
