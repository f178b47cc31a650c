// The template-name dialog run modally as the template windows run it: an empty or unusable name
// is refused with an alert and the dialog stays open, OK with a name answers YES, Cancel and the
// window's close control NO, and the field keeps its text for the next run.
#include "gallery/QUBSaveTemplateController.h"

#include "TestEnvironment.h"

#include "platform/Alert.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs work once the dialog is the modal window.
void whenNameDialogShows(QUBSaveTemplateController& dialog, std::function<void()> work)
{
    QTimer::singleShot(0, &dialog, [&dialog, work = std::move(work)] {
        QTRY_VERIFY(dialog.isVisible());
        work();
    });
}

// Types the name, presses OK, notes whether the dialog stayed open, then cancels it; answers
// what the run returned.
bool okThenCancel(QUBSaveTemplateController& dialog, const QString& typed, bool* stillOpen)
{
    whenNameDialogShows(dialog, [&dialog, typed, stillOpen] {
        dialog.textField()->setText(typed);
        dialog.okButton()->click();
        *stillOpen = dialog.isVisible();
        dialog.cancelButton()->click();
    });
    return dialog.runModal();
}

} // namespace

class SaveTemplateDialogTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyNameIsRefusedAndTheDialogStaysOpen()
    {
        QUBSaveTemplateController dialog;
        platform::AlertTestHook alerts;
        bool stillOpen = false;
        QVERIFY(!okThenCancel(dialog, QString(), &stillOpen));
        QVERIFY(stillOpen);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey,
                 QStringLiteral("IDS_ALDATA_ISEMPTYMSG_ADDTOFAV"));
        QCOMPARE(alerts.records().front().request.titleKey, QStringLiteral("Error"));
    }

    void namesThatAreNotOnePlainFileNameAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("folder") << QStringLiteral("a/b");
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("hidden") << QStringLiteral(".hidden");
        QTest::newRow("escape") << QStringLiteral("../../x");
    }
    void namesThatAreNotOnePlainFileNameAreRefused()
    {
        QFETCH(QString, typed);
        QUBSaveTemplateController dialog;
        platform::AlertTestHook alerts;
        bool stillOpen = false;
        QVERIFY(!okThenCancel(dialog, typed, &stillOpen));
        QVERIFY(stillOpen);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_TEMPLATE_BADNAME"));
        QVERIFY(dialog.templateName().isEmpty());
    }

    void theCloseControlAnswersNo()
    {
        QUBSaveTemplateController dialog;
        whenNameDialogShows(dialog, [&] {
            dialog.textField()->setText(QStringLiteral("Summer"));
            dialog.close();
        });
        QVERIFY(!dialog.runModal());
        QVERIFY(!dialog.isVisible());
    }

    void okGivesTheNameAndTheNextRunShowsIt()
    {
        auto dialog = std::make_shared<QUBSaveTemplateController>();
        SaveTemplateNameDialog asked(dialog);
        whenNameDialogShows(*dialog, [&] {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Add to Favourites"));
            QTest::keyClicks(dialog->textField(), QStringLiteral("Summer 2"));
            dialog->okButton()->click();
        });
        QString name;
        QVERIFY(asked.runModal(QStringLiteral("Add to Favourites"), &name));
        QCOMPARE(name, QStringLiteral("Summer 2"));
        // A name of spaces is a name.
        QString shown;
        whenNameDialogShows(*dialog, [&] {
            shown = dialog->textField()->text();
            dialog->textField()->setText(QStringLiteral("   "));
            dialog->okButton()->click();
        });
        QVERIFY(asked.runModal(QStringLiteral("New Favourite Category"), &name));
        QCOMPARE(shown, QStringLiteral("Summer 2"));
        QCOMPARE(name, QStringLiteral("   "));
        // Cancel leaves the caller's name alone and the last accepted one in the dialog.
        whenNameDialogShows(*dialog, [&] { dialog->cancelButton()->click(); });
        QString untouched = QStringLiteral("before");
        QVERIFY(!asked.runModal(QStringLiteral("New Favourite Category"), &untouched));
        QCOMPARE(untouched, QStringLiteral("before"));
        QCOMPARE(dialog->templateName(), QStringLiteral("   "));
    }
};

JORV_QTEST_MAIN(SaveTemplateDialogTest)
#include "SaveTemplateDialogTest.moc"
