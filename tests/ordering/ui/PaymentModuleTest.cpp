// The payment steps' module as the designer loads it when an order begins: a module that is
// missing, no library, no payment module, damaged (cut short, a pipe in its place, its loader
// tables or its code changed in place) or of another build gives the alert that names it at
// once, nothing crashes or waits, and the wizard then offers no online order.
#include "TestEnvironment.h"

#include "ordering/wizard/OrderingWizard.h"
#include "ordering/wizard/PaymentStepsModule.h"
#include "platform/Alert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// The module this build made (the test's environment names it).
QString builtModule()
{
    return qEnvironmentVariable("JORV_TEST_PAYMENT_MODULE");
}

// The module's bytes with the first byte of its stamp changed: a module of another build.
QByteArray withOtherStamp(QByteArray module)
{
    // The stamp note's header: name size 5, its stamp's size, type 1, the name "Jorv" padded.
    const QByteArray head = QByteArray::fromHex("050000002000000001000000")
        + QByteArray("Jorv\0\0\0\0", 8);
    const qsizetype at = module.indexOf(head);
    if (at >= 0)
        module[at + head.size()] = module[at + head.size()] == 'x' ? 'y' : 'x';
    return module;
}

// The module's bytes damaged in place, its shape kept: the dynamic segment's address moved, or
// 1000 bytes of its code inverted.
QByteArray damagedInPlace(QByteArray module, const QString& how)
{
    Elf64_Ehdr header;
    std::memcpy(&header, module.constData(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        const qsizetype at = qsizetype(header.e_phoff + i * sizeof(Elf64_Phdr));
        Elf64_Phdr segment;
        std::memcpy(&segment, module.constData() + at, sizeof segment);
        if (how == u"dynamic" && segment.p_type == PT_DYNAMIC) {
            segment.p_vaddr += 0x1000;
            std::memcpy(module.data() + at, &segment, sizeof segment);
            return module;
        }
        if (how == u"code" && segment.p_type == PT_LOAD && (segment.p_flags & PF_X)
            && segment.p_filesz > 2000) {
            for (qsizetype byte = 0; byte < 1000; ++byte)
                module[qsizetype(segment.p_offset + segment.p_filesz / 2) + byte] ^= char(0xff);
            return module;
        }
    }
    return {};
}

} // namespace

class PaymentModuleTest : public QObject {
    Q_OBJECT

private slots:
    void aModuleThatCannotBeLoadedIsNamedInAnAlertAndNoOnlineOrderIsOffered_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("cut");
        QTest::addColumn<QString>("textKey");
        const QString notLoaded = QStringLiteral("IDS_PAYMENT_MODULE_NOT_LOADED");
        QTest::newRow("missing") << QString() << 0LL
                                 << QStringLiteral("IDS_PAYMENT_MODULE_MISSING");
        QTest::newRow("not a library") << QStringLiteral("text") << 0LL << notLoaded;
        QTest::newRow("empty file") << QStringLiteral("empty") << 0LL << notLoaded;
        QTest::newRow("another module") << QStringLiteral("other") << 0LL << notLoaded;
        QTest::newRow("cut to 1 KiB") << QStringLiteral("cut") << 1024LL << notLoaded;
        QTest::newRow("cut to 4 KiB") << QStringLiteral("cut") << 4096LL << notLoaded;
        QTest::newRow("cut to 64 KiB") << QStringLiteral("cut") << 65536LL << notLoaded;
        QTest::newRow("cut in half") << QStringLiteral("cut") << -2LL << notLoaded;
        QTest::newRow("one byte short") << QStringLiteral("cut") << -1LL << notLoaded;
        QTest::newRow("of another build") << QStringLiteral("stamp") << 0LL << notLoaded;
        QTest::newRow("its dynamic segment moved") << QStringLiteral("dynamic") << 0LL << notLoaded;
        QTest::newRow("1000 bytes of its code inverted")
            << QStringLiteral("code") << 0LL << notLoaded;
        QTest::newRow("a named pipe") << QStringLiteral("pipe") << 0LL << notLoaded;
    }
    void aModuleThatCannotBeLoadedIsNamedInAnAlertAndNoOnlineOrderIsOffered()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, cut);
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
        } else if (kind == u"cut" || kind == u"stamp" || kind == u"dynamic" || kind == u"code") {
            QFile built(builtModule());
            QVERIFY2(built.open(QIODevice::ReadOnly), qPrintable(builtModule()));
            QByteArray bytes = built.readAll();
            if (kind == u"stamp") {
                const QByteArray other = withOtherStamp(bytes);
                QVERIFY2(other != bytes, "the built module carries a stamp note");
                bytes = other;
            } else if (kind == u"dynamic" || kind == u"code") {
                bytes = damagedInPlace(bytes, kind);
                QVERIFY2(!bytes.isEmpty(), "the built module has the segment to damage");
            } else {
                bytes.truncate(cut == -2 ? bytes.size() / 2 : cut == -1 ? bytes.size() - 1 : cut);
            }
            QFile file(module);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(bytes), bytes.size());
        } else if (kind == u"pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(module).constData(), 0600), 0);
        }
        // A reader that waits for the pipe's writer is let go after a while, so that a designer
        // that waits shows as having waited instead of holding the test.
        std::thread writer;
        std::atomic<bool> writerCame{false};
        if (kind == u"pipe")
            writer = std::thread([path = QFile::encodeName(module), &writerCame] {
                std::this_thread::sleep_for(std::chrono::seconds(5));
                writerCame = true;
                const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            });

        platform::AlertTestHook alerts;
        std::unique_ptr<ordering::IPaymentSteps> steps = ordering::loadPaymentSteps(
            programs.path());
        const bool waitedForTheWriter = writerCame;
        if (writer.joinable())
            writer.join();
        QVERIFY(!steps);
        QVERIFY2(!waitedForTheWriter, "the check waited for a writer of the piped module");
        QCOMPARE(alerts.count(), 1);
        const platform::AlertRecord alert = alerts.records().front();
        QCOMPARE(alert.request.titleKey, QStringLiteral("Error"));
        QCOMPARE(alert.request.textKey, textKey);
        QVERIFY2(alert.text.contains(module), qPrintable(alert.text));
        QVERIFY2(alert.text != alert.request.textKey, "the key has a text in the table");
        // A damaged module never reaches the loader (which would map it as it is): the alert
        // says what is wrong with the file, not what the loader made of it.
        if (!kind.isEmpty() && kind != u"text" && kind != u"empty" && kind != u"other") {
            const std::optional<QString> problem = ordering::paymentModuleProblem(module);
            QVERIFY(problem);
            QVERIFY2(alert.text.contains(*problem), qPrintable(alert.text));
        }

        ordering::OrderingWizard wizard(std::move(steps));
        for (int option : {2, 3, 4})
            QVERIFY(!wizard.offers(option));
    }

    // The module this build made passes every check; only the loader may still refuse it (here,
    // in a process that is not the designer, for the designer's symbols it needs).
    void theModuleOfThisBuildPassesTheChecks()
    {
        QVERIFY(!builtModule().isEmpty());
        const std::optional<QString> problem = ordering::paymentModuleProblem(builtModule());
        QVERIFY2(!problem, qPrintable(problem.value_or(QString())));
    }
};

JORV_QTEST_MAIN(PaymentModuleTest)
#include "PaymentModuleTest.moc"
