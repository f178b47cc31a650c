// The payment steps' module as the designer loads it when an order begins: a module that is
// missing, no library, or no payment module gives the alert that names it, nothing crashes, and
// the wizard then offers no online order.
#include "TestEnvironment.h"

#include "ordering/wizard/OrderingWizard.h"
#include "ordering/wizard/PaymentStepsModule.h"
#include "platform/Alert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class PaymentModuleTest : public QObject {
    Q_OBJECT

private slots:
    void aModuleThatCannotBeLoadedIsNamedInAnAlertAndNoOnlineOrderIsOffered_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("textKey");
        const QString notLoaded = QStringLiteral("IDS_PAYMENT_MODULE_NOT_LOADED");
        QTest::newRow("missing") << QString() << QStringLiteral("IDS_PAYMENT_MODULE_MISSING");
        QTest::newRow("not a library") << QStringLiteral("text") << notLoaded;
        QTest::newRow("empty file") << QStringLiteral("empty") << notLoaded;
        QTest::newRow("another module") << QStringLiteral("other") << notLoaded;
    }
    void aModuleThatCannotBeLoadedIsNamedInAnAlertAndNoOnlineOrderIsOffered()
    {
        QFETCH(QString, kind);
        QFETCH(QString, textKey);
        QTemporaryDir programs;
        QVERIFY(programs.isValid());
        const QString module
            = QDir(programs.path()).filePath(QString::fromLatin1(ordering::kPaymentStepsModule));
        if (kind == u"text" || kind == u"empty") {
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (kind == u"text")
                file.write("#!/bin/sh\necho not a library\n");
        } else if (kind == u"other") {
            const QString other = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("module_without_entry.so"));
            QVERIFY2(QFile::copy(other, module), qPrintable(other));
        }

        platform::AlertTestHook alerts;
        std::unique_ptr<ordering::IPaymentSteps> steps = ordering::loadPaymentSteps(
            programs.path());
        QVERIFY(!steps);
        QCOMPARE(alerts.count(), 1);
        const platform::AlertRecord alert = alerts.records().front();
        QCOMPARE(alert.request.titleKey, QStringLiteral("Error"));
        QCOMPARE(alert.request.textKey, textKey);
        QVERIFY2(alert.text.contains(module), qPrintable(alert.text));
        QVERIFY2(alert.text != alert.request.textKey, "the key has a text in the table");

        ordering::OrderingWizard wizard(std::move(steps));
        for (int option : {2, 3, 4})
            QVERIFY(!wizard.offers(option));
    }
};

JORV_QTEST_MAIN(PaymentModuleTest)
#include "PaymentModuleTest.moc"
