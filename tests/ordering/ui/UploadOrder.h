// What the upload tests share: an album exported and ordered up to the terms step against the
// local order server, the pages as the export writes them, and what the server recorded since
// the terms (its requests, page forms and orders).
#pragma once

#include "TestEnvironment.h"

#include "AlertKeys.h"
#include "GuiLatency.h"
#include "LocalOrderAccount.h"
#include "LocalOrderServer.h"
#include "StandInPaymentSteps.h"
#include "TestFiles.h"
#include "WindowShots.h"
#include "fakes/ExportDialogFakes.h"

#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "QUBArchiving/CAlbumManager.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/ExportUnits.h"
#include "export/order/OrderFolders.h"
#include "ordering/transport/OrderServerClient.h"
#include "ordering/upload/PageUploadJob.h"
#include "ordering/upload/UploadJobs.h"
#include "ordering/wizard/OrderingWizard.h"
#include "platform/Alert.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>

namespace jorv::test::upload {

using jorv::test::alertKeys;
using jorv::test::LocalOrderServer;
using jorv::test::StandInPaymentSteps;
using jorv::test::exportdialog::FakeExportHost;
using ordering::OrderingWizard;
using Step = ordering::OrderingWizard::Step;
using ordering::UploadState;

inline constexpr int kUploadWaitMs = 60000;

// The same name serves as the exported file, the form's filename, the step's label and the key of
// a server fault, so a test that spells a page any other way matches none of them.
inline QString pageName(int n)
{
    return ExportUnits::unitFileName(platform::Strings::localized(QStringLiteral("Page")), n);
}

// Page n: its own bytes, with line ends and the boundary's figures inside.
inline QByteArray pageBytes(int n, int size)
{
    // The figures follow a line end but lack the two leading dashes of a real delimiter, so a
    // parser must take them as page data and not end the part there.
    QByteArray seed = pageName(n).toUtf8() + "\r\n0455152039979408096967944958--\n\r\x00\xff";
    // The name and this byte make one page's bytes differ from another's, so swapped pages fail a
    // comparison even at equal length.
    seed.append(char(n));
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += seed;
    return bytes.left(size);
}

// The form as the order server must receive it, written out here independently.
inline QByteArray expectedForm(const QString& uplid, const QString& name, const QByteArray& page)
{
    // These figures also stand in the seed of pageBytes and in the header that splitByEmailPackage
    // puts before a form; change them together.
    const QByteArray b = "0455152039979408096967944958";
    // The upload id comes before the file, and the line end after the page belongs to the closing
    // delimiter, not to the page's bytes.
    return "--" + b + "\r\nContent-Disposition: form-data; name=\"uplid\"\r\n\r\n" + uplid.toUtf8()
        + "\r\n--" + b + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
        + name.toUtf8() + "\"\r\n\r\n" + page + "\r\n--" + b + "--\r\n";
}

// The request's root element as the server read it, with the upload action or end-session mode.
inline QString rootOf(const QJsonObject& entry)
{
    const QString text = entry.value(QStringLiteral("text")).toString();
    QString name = entry.value(QStringLiteral("root")).toString();
    // Whatever lacks "bulk_stop" counts as a start. The request for the upload list and the
    // closing question whether all pages arrived both read ":start", so a complete upload shows
    // two of them.
    if (name == u"uploadctrl_request")
        name += text.contains(QStringLiteral("bulk_stop")) ? u":stop" : u":start";
    if (name == u"endsession_request")
        name += text.contains(QStringLiteral("\"abort\"")) ? u":abort" : u":normal";
    return name;
}

// An exported page as the export writes it (JRV with the first password): red above, blue below
// and its number, drawn upright.
inline bool writeJrvPage(const QString& path, int n)
{
    const int w = 620;
    const int h = 877;
    QImage drawn(w, h, QImage::Format_RGB888);
    QPainter painter(&drawn);
    painter.fillRect(0, 0, w, h / 2, QColor(200, 30, 30));
    // The height is odd: 877 / 2 gives 438 rows of red, and the subtraction gives blue the other
    // 439. A plain h / 2 would leave the last row with whatever the new image's memory held.
    painter.fillRect(0, h / 2, w, h - h / 2, QColor(30, 60, 200));
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(220);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, w, h / 2), Qt::AlignCenter, QString::number(n));
    // Painting has to end before the pixels are read below.
    painter.end();
    CPicture page(std::uint32_t(w), std::uint32_t(h), 24u, 0u);
    // The image library keeps its rows bottom up, blue first.
    for (int r = 0; r < h; ++r) {
        std::uint8_t* row = page.GetBits(std::uint32_t(r));
        const uchar* source = drawn.constScanLine(h - 1 - r);
        for (int x = 0; x < w; ++x) {
            // Red and blue change places: the upper colour (200, 30, 30) is stored as 30, 30, 200.
            row[3 * x] = source[3 * x + 2];
            row[3 * x + 1] = source[3 * x + 1];
            row[3 * x + 2] = source[3 * x];
        }
    }
    page.info.nSaveOption = 1;
    page.info.encption = 1;
    return page.Save(QFile::encodeName(path).constData(),
                     OwnFormatKeys::firstFormatPassword().c_str(), 1, PICTURE_FORMAT_JRV);
}

// Base for the upload test classes, whose init and cleanup call start and finish. A test then runs
// openOrder, sets its server faults, and calls acceptTerms and waitForTheUpload; the readers
// further down ask the server anew at each call, so they can also be polled while an upload runs.
// Helpers that use QVERIFY return void because the macro leaves with a bare return.
class UploadOrder {
protected:
    void start()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.error()));
        // The tests decode the body of logged page requests, so bodies are switched on before
        // anything is sent.
        QVERIFY(m_server
                    .post(QStringLiteral("/control/options"), R"({"page_bodies": true})",
                          "application/json")
                    .status
                == 200);
        m_host.m_programs = platform::Fs::programsFolder();
        // All tests export to this one folder, so pages left by an earlier test go first.
        OrderFolders::removeExportFolder(OrderFolders::defaultProjectExportFolder("Trip"));
    }
    void finish()
    {
        // Jobs must have ended before the window, the wizard and the server they work with are
        // taken down. The dialog goes before the wizard it was given, and the server stops last.
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, kUploadWaitMs);
        m_host.cancelExport();
        m_dialog.reset();
        m_wizard.reset();
        m_server.stop();
    }

    // An album of `pages` pages with a cover, exported with pages of about `size` bytes, the
    // wizard at its terms step for an upload sent by mail.
    void openOrder(int pages, int size, int option = 4)
    {
        m_host.makeAlbum(pages, false, true, false);
        m_host.album()->setAlbumCode(QStringLiteral("SQ30HC"));
        m_wizard = std::make_shared<OrderingWizard>(std::make_unique<StandInPaymentSteps>());
        m_dialog = std::make_unique<QUBMacDlgExportController>(m_host, nullptr, m_wizard);
        m_dialog->awakeFromNib();
        m_dialog->m_iOrderOptionType = option;
        m_dialog->m_iInputSource = 0;
        // Option 3 is collection at a shop and gets delivery type 0; any other value, such as the
        // default 4, takes the mail path with 1.
        m_dialog->m_iDeliveryType = option == 3 ? 0 : 1;
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        m_host.makeExportUpToDate();
        const QDir folder(OrderFolders::defaultProjectExportFolder("Trip"));
        // The cover adds one file: 20 pages give names 1 to 21. With size 2000 they hold 2001 to
        // 2021 bytes, so no two are equally long. Writing comes after makeExportUpToDate so that
        // these bytes are what the upload finds.
        for (int n = 1; n <= pages + 1; ++n)
            jorv::test::writeAll(folder.filePath(pageName(n)), pageBytes(n, size + n));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        // Visibility is checked without waiting, here and at the later steps, so a click on Next
        // must have changed the step by the time it returns.
        QVERIFY(m_wizard->view(Step::Login)->isVisible());
        m_wizard->m_login.email->setText(jorv::test::kAccountEmail);
        m_wizard->m_login.password->setText(jorv::test::kAccountPassword);
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::UserInformation)->isVisible());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        // Collection has one more step, where a shop must be chosen; the search has to fill the
        // table before its first row can be selected.
        if (option == 3) {
            QVERIFY(m_wizard->view(Step::SearchLocation)->isVisible());
            m_wizard->m_search.allLocations->setChecked(true);
            m_wizard->m_search.search->click();
            m_wizard->m_search.table->selectRow(0);
            QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        }
        // Payment is not clicked through: the method is set, the price list read and the total
        // worked out directly, in that order, before the price step is shown.
        m_dialog->setPaymentMethodID(1);
        m_wizard->model().readPriceListXMLFile(ordering::albumCode(*m_host.album()));
        m_wizard->calculateAlbumPriceWithDiscount();
        m_dialog->showStep(m_wizard->view(Step::UpdatedPrice));
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
        QVERIFY(m_wizard->view(Step::Terms)->isVisible());
        // Must stay last: requests made on the way here, such as the login, lie below this index
        // and are left out by pageRequests and exchanges.
        m_logStart = m_server.requestLog().size();
    }
    // The server holds page n until released: what the test does next comes while it is in
    // transit.
    void holdPage(int n)
    {
        // Call this before acceptTerms, or the page may already be gone. It stays in transit until
        // the test calls m_server.release() or the upload gives it up.
        QVERIFY(m_server.setFaults(
            QJsonArray{QJsonObject{{"upload", pageName(n)}, {"action", "hold"}}}));
    }
    // Waits until the uploading step names page n as the page being sent.
    void waitUntilSending(int n)
    {
        // The label can change before the request reaches the server; a test that needs the page
        // there also waits for the count of pageRequests.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_wizard->m_uploading.m_pUpLodgStatusTextField->text().endsWith(pageName(n)),
            kUploadWaitMs);
    }
    void acceptTerms()
    {
        // The click toggles the box, so it must be unchecked on entry. An upload that fails
        // returns to the terms with it cleared, which lets a test call this a second time.
        m_wizard->m_terms.acceptance->click();
        QVERIFY(m_dialog->m_pNextButton->isEnabled());
        QTest::mouseClick(m_dialog->m_pNextButton, Qt::LeftButton);
    }
    void waitForTheUpload()
    {
        // Counts jobs rather than looking at the window, since a cancelled upload goes on talking
        // to the server after its window has closed. Waiting keeps the event loop running.
        QTRY_COMPARE_WITH_TIMEOUT(ordering::uploadjobs::running(), 0, kUploadWaitMs);
        QVERIFY(!m_wizard->uploading());
    }
    // The requests since the terms step, with page bodies.
    QJsonArray log()
    {
        // The whole log comes back, earlier requests included; callers skip the first m_logStart
        // entries. An answer that is not JSON yields an empty array.
        const LocalOrderServer::Answer answer = m_server.get(
            QStringLiteral("/control/log?pages=full"));
        return QJsonDocument::fromJson(answer.body)
            .object()
            .value(QStringLiteral("requests"))
            .toArray();
    }
    QJsonArray pageRequests()
    {
        QJsonArray pages;
        const QJsonArray all = log();
        // A page sent again after a dropped connection is a second entry: losing page 2 once gives
        // pages 1, 2, 2. A page the server still holds is already listed.
        for (int i = m_logStart; i < all.size(); ++i)
            if (all[i].toObject().value(QStringLiteral("page")).toBool())
                pages.append(all[i]);
        return pages;
    }
    // The file name each page request carried, in order.
    QStringList pageNames()
    {
        QStringList names;
        static const QRegularExpression filename(QStringLiteral("filename=\"([^\"]*)\""));
        for (const QJsonValue& page : pageRequests()) {
            const QByteArray body = QByteArray::fromBase64(
                page.toObject().value(QStringLiteral("body")).toString().toLatin1());
            // The part headers stand at the front, so the first 400 bytes are enough, and Latin-1
            // turns any byte into a character without failing. No match gives an empty name.
            names << filename.match(QString::fromLatin1(body.left(400))).captured(1);
        }
        return names;
    }
    QStringList exchanges()
    {
        QStringList roots;
        const QJsonArray all = log();
        // The complement of pageRequests. A normal start gives the declaration and the first
        // ":start", so mid(2) in a test is what followed them.
        for (int i = m_logStart; i < all.size(); ++i)
            if (!all[i].toObject().value(QStringLiteral("page")).toBool())
                roots << rootOf(all[i].toObject());
        return roots;
    }
    static QString header(const QJsonObject& entry, const char* name)
    {
        // Headers are logged as pairs of name and value. Names compare without regard to case, as
        // HTTP requires; the first match wins, and a missing header gives an empty string.
        for (const QJsonValue& pair : entry.value(QStringLiteral("headers")).toArray())
            if (pair.toArray().at(0).toString().compare(QLatin1String(name), Qt::CaseInsensitive)
                == 0)
                return pair.toArray().at(1).toString();
        return {};
    }
    QJsonObject order()
    {
        const QJsonArray orders = m_server.serverState().value(QStringLiteral("orders")).toArray();
        // The latest order counts. With none yet the object is empty, so receivedPages is empty
        // too and the status reads as an empty string.
        return orders.isEmpty() ? QJsonObject() : orders.last().toObject();
    }
    QStringList receivedPages()
    {
        QStringList names;
        for (const QJsonValue& file : order().value(QStringLiteral("files")).toArray())
            if (file.toObject().value(QStringLiteral("received")).toBool())
                names << file.toObject().value(QStringLiteral("name")).toString();
        return names;
    }
    int orderFinishes() { return int(exchanges().count(QStringLiteral("orderfinish_request"))); }
    // Every declared page arrived, and the server keeps exactly the exported bytes.
    void everyPageHeldOnce(int files)
    {
        const QJsonObject o = order();
        const QJsonArray list = o.value(QStringLiteral("files")).toArray();
        // The count includes the cover: an album of 20 pages must give 21.
        QCOMPARE(list.size(), files);
        const QDir kept(m_server.stateFolder() + "/orders/" + o.value("ord_id").toString());
        const QDir exported(OrderFolders::defaultProjectExportFolder("Trip"));
        for (const QJsonValue& value : list) {
            const QString name = value.toObject().value(QStringLiteral("name")).toString();
            QVERIFY2(value.toObject().value(QStringLiteral("received")).toBool(), qPrintable(name));
            // Compares with the files in the export folder as they are now, so a test must not
            // change them after the upload.
            QCOMPARE(jorv::test::readAll(kept.filePath(name)),
                     jorv::test::readAll(exported.filePath(name)));
        }
    }
    // Each form split by Python's e-mail package: the part names in order, the upload id, the
    // file's name and bytes.
    QJsonArray splitByEmailPackage(const QJsonArray& forms)
    {
        // A raw string, so the backslashes reach Python and are resolved there. A form alone does
        // not name its boundary, so a header is put in front; file bytes return as base64 because
        // JSON cannot carry them raw.
        static const char* script = R"(
import base64, json, sys
from email import policy
from email.parser import BytesParser
out = []
for form in json.load(sys.stdin):
    body = base64.b64decode(form['body'])
    head = b'MIME-Version: 1.0\r\nContent-Type: multipart/form-data; boundary=0455152039979408096967944958\r\n\r\n'
    message = BytesParser(policy=policy.HTTP).parsebytes(head + body)
    parts = list(message.iter_parts())
    names = [p.get_param('name', header='content-disposition') for p in parts]
    data = {'names': names}
    for p in parts:
        if p.get_param('name', header='content-disposition') == 'uplid':
            data['uplid'] = p.get_payload(decode=True).decode('utf-8')
        else:
            data['filename'] = p.get_filename()
            data['file'] = base64.b64encode(p.get_payload(decode=True)).decode('ascii')
    out.append(data)
json.dump(out, sys.stdout)
)";
        QProcess python;
        python.start(jorv::test::orderServerPython(),
                     {QStringLiteral("-c"), QString::fromLatin1(script)});
        if (!python.waitForStarted(30000))
            return {};
        python.write(QJsonDocument(forms).toJson(QJsonDocument::Compact));
        // The script reads its input to the end before it parses; with the channel left open it
        // would wait until the timeout.
        python.closeWriteChannel();
        python.waitForFinished(60000);
        const QByteArray out = python.readAllStandardOutput();
        if (python.exitCode() != 0)
            qWarning().noquote() << python.readAllStandardError();
        // Missing or broken output becomes an empty array, which the caller's check of the size
        // turns into a failure.
        return QJsonDocument::fromJson(out).array();
    }

    // Members are destroyed from the last to the first, so the dialog goes before the wizard, and
    // both before the host the dialog refers to.
    LocalOrderServer m_server;
    FakeExportHost m_host;
    std::shared_ptr<OrderingWizard> m_wizard;
    std::unique_ptr<QUBMacDlgExportController> m_dialog;
    qsizetype m_logStart = 0;
};

} // namespace jorv::test::upload
