// The designer's export and e-mail roads from end to end, as a user takes them: the real
// controller, page windows, composer and dialogs on an album of two pages. File > Export leads a
// disc order to its export folder and a disc image that the disc tool reads back; the toolbar's
// e-mail button hands both pages as JPEG pictures at the chosen resolution to the mail program,
// pages of 24 MP photos too.
#include "TestEnvironment.h"

#include "../../app/ui/RealPagesFixture.h"
#include "AlertKeys.h"
#include "DiscToolFakes.h"
#include "MailRoadSteps.h"
#include "OutsideTools.h"
#include "fakes/AppFakes.h"
#include "fakes/EmailDialogFakes.h"

#include "export/QUBMacDlgEmailController.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderOptionMatrix.h"

#include "app/windows/QUBToolbarController.h"
#include "pageview/PageViewServices.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

using jorv::test::alertKeys;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
using jorv::test::mailroad::click;
using jorv::test::mailroad::noFurtherMail;
using platform::Alert;
using platform::AlertTestHook;

namespace {

// Types the name into the file dialog's name field and presses its accept button.
void chooseName(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons) {
        dialog.reject();
        return;
    }
    edit->setText(name);
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->click();
}

// The JFIF header's density unit and horizontal and vertical densities, or {-1, -1, -1}.
struct Density {
    int unit = -1;
    int x = -1;
    int y = -1;
};

Density jfifDensity(const QByteArray& bytes)
{
    auto byteAt = [&](int i) { return int(quint8(bytes.at(i))); };
    if (bytes.size() < 18 || bytes.mid(2, 2) != QByteArray("\xFF\xE0", 2)
        || bytes.mid(6, 5) != QByteArray("JFIF\0", 5))
        return {};
    return {byteAt(13), byteAt(14) << 8 | byteAt(15), byteAt(16) << 8 | byteAt(17)};
}

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 16 && std::abs(a.green() - b.green()) <= 16
        && std::abs(a.blue() - b.blue()) <= 16;
}

// A 24 MP photo (6000 x 4000) as a camera makes it, its colours a smooth gradient from red on the
// left to blue on the right.
bool writeGradientPhoto(const QString& path)
{
    QImage photo(6000, 4000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, photo.width(), 0);
    gradient.setColorAt(0, QColor(255, 0, 0));
    gradient.setColorAt(1, QColor(0, 0, 255));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    return photo.save(path, "JPG", 90);
}

// The attached files of a recorded mail program call, in order.
QStringList attachments(const QStringList& call)
{
    QStringList files;
    for (int i = 0; i + 1 < call.size(); ++i)
        if (call[i] == QLatin1String("--attach"))
            files << call[i + 1];
    return files;
}

} // namespace

class DesignerRoadsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(2));
        // The ordering files and the language and country list ship beside the programs.
        const QString programs = m_designer->programs();
        QDir().mkpath(programs + "/Backup");
        for (const char* name : {"Backup/OrderingDetails.xml", "Backup/PriceList.xml",
                                 "LangCountryCodes.txt", "ORDERLINK_POS.htm"})
            QVERIFY(QFile::copy(jorv::test::resourcesPath(name), programs + '/' + name));
        QVERIFY(m_designer->openAlbum());
        // The local copy of a disc order goes where a first order puts it, whatever an earlier
        // test's order chose (the profile outlives the data folder of each test).
        m_designer->controller().writeProfileString(QStringLiteral("Preferences"),
                                                    QStringLiteral("LocalCopyExportPath"),
                                                    m_designer->controller().getApplicationPath());
    }

    void cleanup() { m_designer.reset(); }

    // Next and Start on the disc step both ask for the image's name and make the order.
    void exportLeadsADiscOrderToItsFolderAndADiscImage_data()
    {
        QTest::addColumn<bool>("start");
        QTest::newRow("Next") << false;
        QTest::newRow("Start") << true;
    }
    void exportLeadsADiscOrderToItsFolderAndADiscImage()
    {
        QFETCH(bool, start);
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        jorv::test::TempDir images;
        const QString iso = images.path() + "/Trip.iso";
        bool ordered = false;
        whenShown<QUBMacDlgExportController>([&](QUBMacDlgExportController& d) {
            if (!toDiscStep(d) || !d.m_pStartExportButton->isVisible())
                return void(d.QDialog::close());
            // A local copy is kept: the export folder stays after the order.
            d.m_pLocalBackupCheckButton->setChecked(true);
            whenShown<QFileDialog>([&](QFileDialog& chooser) { chooseName(chooser, iso); });
            click(start ? d.m_pStartExportButton : d.m_pNextButton);
            // The run, the order text and the disc image end on the ordering step, which the user
            // leaves with OK.
            ordered = QTest::qWaitFor([&] { return d.m_pOrderingView->isVisible(); }, 60000)
                && d.m_pOkButton->isVisible() && d.m_pOkButton->isEnabled();
            if (ordered)
                click(d.m_pOkButton);
            else
                d.QDialog::close();
        });
        AlertTestHook alerts;
        QVERIFY(m_designer->trigger(QStringLiteral("onExportClick:")));
        QVERIFY(ordered);
        QCOMPARE(alerts.count(), 0);

        const QString folder = OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Page001.jrv", "Page002.jrv", "order.txt"}));
        QFile order(folder + "/order.txt");
        QVERIFY(order.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(order.readAll());
        QVERIFY2(text.contains("Smith") && text.contains("Berlin"), qPrintable(text));
        const QString listing = jorv::test::disctool::readBack(iso);
        QVERIFY2(listing.contains("Volume Id    : Jorv Order"), qPrintable(listing));
        for (const char* name : {"Page001.jrv", "Page002.jrv", "order.txt"})
            QVERIFY2(listing.contains(QLatin1String(name)), name);
    }

    // An image that cannot be made is named with the reason, in the alert and in the export
    // log; the pages and their order text stay for another try from the disc step.
    void aDiscImageThatCannotBeMadeIsNamedWithItsReasonAndLogged()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        jorv::test::TempDir images;
        const QString iso = images.path() + "/Trip.iso";
        bool failed = false;
        whenShown<QUBMacDlgExportController>([&](QUBMacDlgExportController& d) {
            if (!toDiscStep(d))
                return void(d.QDialog::close());
            whenShown<QFileDialog>([&](QFileDialog& chooser) { chooseName(chooser, iso); });
            click(d.m_pStartExportButton);
            // A folder takes the image's name while the pages are written.
            QDir().mkpath(iso);
            failed = QTest::qWaitFor([&] { return d.m_pCdDvdView->isVisible(); }, 60000)
                && d.m_pNextButton->isEnabled();
            // Cancel ends the window whatever the run's last steps on its thread still do.
            click(d.m_pCancelButton);
        });
        AlertTestHook alerts;
        QVERIFY(m_designer->trigger(QStringLiteral("onExportClick:")));
        QVERIFY(failed);
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_DISC_TOOL_FAILED"});
        const QString told = alerts.records().front().text;
        QVERIFY2(told.contains(iso) && told.contains(QString::fromLocal8Bit(strerror(EISDIR))),
                 qPrintable(told));
        QFile log(platform::Places::path(platform::Place::ExportLog));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY2(logged.contains(told), qPrintable(logged));
        const QString folder = OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Page001.jrv", "Page002.jrv", "order.txt"}));
    }

    void emailSendsBothPagesAsJpegPicturesAtTheChosenResolution()
    {
        jorv::test::email::FakeMailProgram mail;
        mailBothPagesAt72Dpi();
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        const QStringList files = attachments(calls[0]);
        QCOMPARE(files.size(), 2);
        QStringList expected{"--subject", "Trip", "--body", "Our pages"};
        for (const QString& file : files)
            expected << "--attach" << file;
        expected << "ann@example.com";
        QCOMPARE(calls[0], expected);

        // The pictures have the pages' 600 x 400 pixels at 300 DPI brought to the chosen 72 DPI
        // (144 x 96) and carry that resolution; each page shows its own canvas colour around the
        // red shape in its middle.
        const QColor canvases[] = {Qt::blue, Qt::green};
        for (int page = 0; page < 2; ++page) {
            const QImage picture = mailedPicture(mail, files[page], 72);
            QCOMPARE(picture.size(), QSize(144, 96));
            QVERIFY(near(picture.pixelColor(4, 4), canvases[page]));
            QVERIFY(near(picture.pixelColor(72, 48), Qt::red));
        }
    }

    // Pages of a 30 x 30 cm album, each one 24 MP photo: at 72 DPI each page is mailed at 850 x
    // 850 pixels, so both go in one mail (at the album's 300 DPI each page alone came near the
    // mail's 5 MB limit).
    void emailSendsTwoPhotoPagesOfASquareAlbumInOneMailAt72Dpi()
    {
        jorv::test::TempDir photos;
        openPhotoAlbum(photos.path());
        if (QTest::currentTestFailed())
            return;

        jorv::test::email::FakeMailProgram mail;
        mailBothPagesAt72Dpi();
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        const QStringList files = attachments(calls[0]);
        QCOMPARE(files.size(), 2);
        for (const QString& file : files) {
            const QImage picture = mailedPicture(mail, file, 72);
            QCOMPARE(picture.size(), QSize(850, 850));
            // The photo's gradient runs from red on the left to blue on the right.
            QVERIFY(near(picture.pixelColor(10, 425), QColor(255, 0, 0)));
            QVERIFY(near(picture.pixelColor(839, 425), QColor(0, 0, 255)));
        }
    }

    // Of three pages, the first and the third are chosen: only they are mailed. The list shows
    // the pages in their order by their names, also after the first and the third changed places
    // (their files keep their names), and the pictures are named and made as the list says.
    void emailSendsOnlyTheChosenPagesListedInPageOrder()
    {
        jorv::test::albummaker::AlbumPages plan;
        plan.count = 3;
        reopenAlbum(jorv::test::albummaker::makeAlbum(m_designer->albumsFolder(), plan));
        if (QTest::currentTestFailed())
            return;
        // Page 3 (grey) moved to the front: the page files are now Page003, Page002, Page001.
        CAlbumManager* album = m_designer->controller().album();
        album->swapDocument(2, 0, true);
        QCOMPARE(QFileInfo(album->getPagePath(0, ".xpg")).fileName(),
                 QStringLiteral("Page003.xpg"));

        jorv::test::email::FakeMailProgram mail;
        QStringList listed;
        bool sent = false;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            for (int i = 0; i < d.m_ctrl->count(); ++i)
                listed << d.m_ctrl->item(i)->text();
            // The second page is left out: a click on it takes it off the chosen pages.
            QListWidgetItem* second = d.m_ctrl->item(1);
            if (!second)
                return void(d.close());
            QTest::mouseClick(d.m_ctrl->viewport(), Qt::LeftButton, {},
                              d.m_ctrl->visualItemRect(second).center());
            QTest::keyClicks(d.otlTo, "ann@example.com");
            QTest::keyClicks(d.otlSubject, "Trip");
            QTest::keyClicks(d.otlNotes, "Our pages");
            click(d.m_pDPIButtons[1]);
            click(d.m_pStartExportButton);
            sent = true;
        });
        AlertTestHook alerts(noFurtherMail);
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QVERIFY(sent);
        QCOMPARE(listed, (QStringList{"Page001", "Page002", "Page003"}));
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_CONFIRM_SENT"});
        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        const QStringList files = attachments(calls[0]);
        QStringList names;
        for (const QString& file : files)
            names << QFileInfo(file).fileName();
        QCOMPARE(names, (QStringList{"Page001.jpg", "Page003.jpg"}));
        // Page 1 is the moved grey page, page 3 the blue one.
        QVERIFY(near(mailedPicture(mail, files[0], 72).pixelColor(4, 4), QColor(128, 128, 128)));
        QVERIFY(near(mailedPicture(mail, files[1], 72).pixelColor(4, 4), Qt::blue));
    }

    // While the pages are made the dialog shows how far it got: the bar over the pages fills up to
    // its end, and the bar within a page reaches its end for each page, its text at "100%" when
    // the page is done; both stay full once the mail has gone.
    void emailShowsTheProgressOfThePagesBeingMade()
    {
        jorv::test::email::FakeMailProgram mail;
        QList<int> pages;
        int pagesMaximum = 0;
        QStringList pageDone;
        QList<int> within;
        QString textsAtTheEnd = "not reached";
        bool sent = false;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            QProgressBar* pageBar = d.m_pPageProgressBar;
            QObject::connect(pageBar, &QProgressBar::valueChanged, &d, [&, pageBar](int v) {
                pages << v;
                pagesMaximum = std::max(pagesMaximum, pageBar->maximum());
                pageDone << d.m_pTotalProgressText->text();
            });
            QObject::connect(d.m_pTotalProgressBar, &QProgressBar::valueChanged, &d,
                             [&](int v) { within << v; });
            QTest::keyClicks(d.otlTo, "ann@example.com");
            QTest::keyClicks(d.otlSubject, "Trip");
            click(d.m_pDPIButtons[1]);
            click(d.m_pStartExportButton);
            m_designer->controller().waitForExport();
            QCoreApplication::processEvents();
            textsAtTheEnd = d.m_pPageProgressText->text() + d.m_pTotalProgressText->text();
            sent = true;
            if (d.isVisible())
                click(d.m_pCancelButton);
        });
        AlertTestHook alerts(noFurtherMail);
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QVERIFY(sent);
        QCOMPARE(mail.calls().size(), std::size_t(1));
        // Two pages, each counted as it begins and once written: the bar moves at the first page
        // already and is full when the last one is written, and stays so.
        QCOMPARE(pagesMaximum, 4);
        QCOMPARE(pages.mid(pages.indexOf(1)), (QList<int>{1, 2, 3, 4}));
        // The bar within the page is full each time a page is written.
        for (const int written : {2, 4})
            QCOMPARE(pageDone.value(pages.indexOf(written)), QStringLiteral("100%"));
        QVERIFY(within.count(0) >= 2);
        QCOMPARE(textsAtTheEnd, QStringLiteral("100%"));
    }

    // A book of spreads lists its cover, single pages and spreads as the storyboard names them.
    void emailListsTheSpreadsOfABookByTheirNames()
    {
        reopenAlbum(jorv::test::albummaker::makeSpreadBook(m_designer->albumsFolder(), 6));
        if (QTest::currentTestFailed())
            return;
        QStringList listed;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            for (int i = 0; i < d.m_ctrl->count(); ++i)
                listed << d.m_ctrl->item(i)->text();
            click(d.m_pCancelButton);
        });
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QCOMPARE(
            listed,
            (QStringList{"Cover", "Page001", "Page002 - Page003", "Page004 - Page005", "Page006"}));
    }

    // The dated folder of the rendered pages goes whichever way the mail ends: sent, or the run
    // stopped by the user, by a full disk or by closing the dialog; nothing is mailed then.
    void noRenderStaysWhateverWayTheMailEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("sent") << "sent";
        QTest::newRow("stopped") << "stopped";
        QTest::newRow("closed during the run") << "closed";
        QTest::newRow("disk full") << "disk full";
    }
    void noRenderStaysWhateverWayTheMailEnds()
    {
        QFETCH(QString, end);
        jorv::test::TempDir photos;
        // Pages of 24 MP photos take long enough to compose for a stop to come within the run.
        if (end == QLatin1String("stopped") || end == QLatin1String("closed"))
            openPhotoAlbum(photos.path());
        if (QTest::currentTestFailed())
            return;
        auto system = std::make_shared<jorv::test::FakeExportSystem>();
        if (end == QLatin1String("disk full"))
            system->free = 1;
        m_designer->controller().exportParts().system = system;
        const QString email = platform::Places::path(platform::Place::Email);
        QVERIFY(!email.isEmpty());

        jorv::test::email::FakeMailProgram mail;
        QStringList leftAtTheEnd{"not reached"};
        bool composing = true;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            QTest::keyClicks(d.otlTo, "ann@example.com");
            QTest::keyClicks(d.otlSubject, "Trip");
            click(d.m_pDPIButtons[1]);
            click(d.m_pStartExportButton);
            if (end == QLatin1String("stopped") || end == QLatin1String("closed")) {
                // Once the first page is being composed.
                composing = QTest::qWaitFor(
                    [&] { return !d.m_pPageProgressText->text().isEmpty(); }, 60000);
                if (end == QLatin1String("stopped"))
                    click(d.m_pStopExportButton);
                else
                    d.close();
            }
            m_designer->controller().waitForExport();
            QCoreApplication::processEvents();
            leftAtTheEnd = QDir(email).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            // The user closes the dialog: its cancel button.
            if (d.isVisible())
                click(d.m_pCancelButton);
        });
        AlertTestHook alerts(noFurtherMail);
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QVERIFY(composing);
        const QStringList keys = alertKeys(alerts);
        if (end == QLatin1String("sent")) {
            QCOMPARE(keys, QStringList{"IDS_CONFIRM_SENT"});
            QCOMPARE(mail.calls().size(), std::size_t(1));
        } else {
            QVERIFY2(mail.calls().empty(), qPrintable(keys.join(", ")));
            QCOMPARE(leftAtTheEnd, QStringList());
        }
        if (end == QLatin1String("disk full"))
            QCOMPARE(keys, QStringList{"IDS_DISKSPACE_FULL"});
        QCOMPARE(QDir(email).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

private:
    // Closes the open album and opens the album file.
    // The first step's disc order, its address typed, on to the disc step with "Build ISO";
    // Start is offered on no step before it.
    static bool toDiscStep(QUBMacDlgExportController& d)
    {
        if (d.m_pStartExportButton->isVisible())
            return false;
        click(d.m_pRdoBtnOrderOption->button(1));
        if (d.m_pStartExportButton->isVisible())
            return false;
        click(d.m_pNextButton);
        if (!d.m_pAddrVerificationView->isVisible() || d.m_pStartExportButton->isVisible())
            return false;
        // The fields hold the address of an earlier order: it is typed anew.
        const std::pair<QLineEdit*, const char*> address[] = {
            {d.m_pSalutationTextField, "Mr"},
            {d.m_pFirstNameTextField, "John"},
            {d.m_pLastNameTextField, "Smith"},
            {d.m_pEmailIDTextField, "john.smith@example.com"},
            {d.m_pStreetTextField, "Main Street 1"},
            {d.m_pZipTextField, "12345"},
            {d.m_pCityTextField, "Berlin"}};
        for (const auto& [field, text] : address) {
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
        }
        d.m_pLandPopUpButton->setCurrentText("Germany");
        d.m_pLanguagePopUpButton->setCurrentText("English");
        click(d.m_pNextButton);
        return d.m_pCdDvdView->isVisible()
            && d.m_pDeviceNamePopUpButton->currentText() == QLatin1String("Build ISO");
    }

    void reopenAlbum(const QString& album)
    {
        QVERIFY(!album.isEmpty());
        {
            AlertTestHook alerts(Alert::DefaultReturn);
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        }
        QVERIFY(m_designer->openAlbum(album));
    }

    // Closes the open album and opens one of two pages of a 30 x 30 cm album, each one 24 MP
    // photo written into the folder.
    void openPhotoAlbum(const QString& folder)
    {
        const QString photo = folder + "/photo.jpg";
        QVERIFY(writeGradientPhoto(photo));
        jorv::test::albummaker::AlbumPages plan;
        plan.count = 2;
        plan.size = {3543, 3543};
        plan.photos = {photo};
        plan.name = QStringLiteral("Square");
        reopenAlbum(jorv::test::albummaker::makeAlbum(m_designer->albumsFolder(), plan));
    }

    // The open album's two pages mailed through the toolbar's e-mail button as JPEG pictures at
    // 72 DPI to ann@example.com, with the subject "Trip" and the body "Our pages"; no mail after.
    void mailBothPagesAt72Dpi()
    {
        bool sent = false;
        whenShown<QUBMacDlgEmailController>([&](QUBMacDlgEmailController& d) {
            QTest::keyClicks(d.otlTo, "ann@example.com");
            QTest::keyClicks(d.otlSubject, "Trip");
            QTest::keyClicks(d.otlNotes, "Our pages");
            click(d.m_pDPIButtons[1]);
            d.m_pExportFileTypeButton->setCurrentIndex(0);
            emit d.m_pExportFileTypeButton->activated(0);
            click(d.m_pStartExportButton);
            sent = true;
        });
        // No further mail: the dialog closes once the mail has gone.
        AlertTestHook alerts(noFurtherMail);
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QVERIFY(sent);
        const QStringList keys = alertKeys(alerts);
        QCOMPARE(keys, QStringList{"IDS_CONFIRM_SENT"});
    }

    // The JPEG picture the mail program was handed as the file, checked to carry the resolution.
    static QImage mailedPicture(const jorv::test::email::FakeMailProgram& mail, const QString& file,
                                int dpi)
    {
        QFile copy(mail.attached(1, QFileInfo(file).fileName()));
        if (!copy.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = copy.readAll();
        const Density density = jfifDensity(bytes);
        if (bytes.left(3) != QByteArray("\xFF\xD8\xFF", 3) || density.unit != 1 || density.x != dpi
            || density.y != dpi)
            return {};
        QImage picture;
        picture.loadFromData(bytes, "JPEG");
        return picture;
    }

    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(DesignerRoadsTest)
#include "DesignerRoadsTest.moc"
