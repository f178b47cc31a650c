// A book of spreads exported as a disc order in the real designer after a spread was deleted in the
// storyboard: the album's page count follows the deletion, and every file the order text names is
// in the export folder and in the disc image. What an export writes does not depend on the page
// shown when it starts.
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "../../app/ui/NewAlbumChooser.h"
#include "../../app/ui/RealPagesFixture.h"
#include "DiscToolFakes.h"
#include "OutsideTools.h"

#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"
#include "export/order/OrderOptionMatrix.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "albumsetup/DlgAlbumPageSettingsController.h"
#include "gallery/QUBStoryBoardController.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
using platform::AlertTestHook;
namespace book = jorv::test::albummaker;

namespace {

constexpr int kPages = 20;
// The spread of pages 18 and 19: after the cover, the first page and the spreads 2-3 to 16-17.
constexpr int kSpread18 = 10;

void press(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Types the path into the file dialog's name field and accepts it.
void answerFileDialog(QFileDialog& dialog, const QString& path)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons)
        return dialog.reject();
    edit->setText(path);
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            button->click();
}

// The files an order text names, read as the lab reads them.
QStringList filesNamedIn(const QString& orderText)
{
    static const QRegularExpression line(QStringLiteral("^FILE\\d*=(.*)$"),
                                         QRegularExpression::MultilineOption);
    QStringList files;
    for (auto it = line.globalMatch(orderText); it.hasNext();)
        files << it.next().captured(1);
    return files;
}

// Every file of the export folder by its name; the order text without its date line, which says
// when it was written.
QMap<QString, QByteArray> exportedFiles(const QString& folder)
{
    static const QRegularExpression written(QStringLiteral("DATETIME=[0-9]*"));
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QByteArray bytes = jorv::test::readAll(folder + '/' + name);
        if (name == QLatin1String("order.txt"))
            bytes = QString::fromUtf8(bytes).remove(written).toUtf8();
        files[name] = bytes;
    }
    return files;
}

} // namespace

class SpreadBookOrderTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(startDesigner());
        controller().setDialogPageWidth(book::kContentWidth);
        controller().setDialogPageHeight(book::kContentHeight);
        m_albumFile = book::makeSpreadBook(m_books.path(), kPages);
        QVERIFY(!m_albumFile.isEmpty());
        QVERIFY(m_designer->openAlbum(m_albumFile));
    }
    void cleanup() { m_designer.reset(); }

    void anExportAfterDeletingASpreadNamesOnlyFilesItWrote()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        CAlbumManager& album = *controller().album();
        QCOMPARE(album.getNoOfAlbumPages(), 12);
        deleteSpread(kSpread18);
        QCOMPARE(album.noOfPages(), kPages - 2);
        QCOMPARE(album.getNoOfAlbumPages(), 11);
        QVERIFY(jorv::test::readAll(m_albumFile).contains("<NoOfPages>18</NoOfPages>"));

        jorv::test::TempDir images;
        const QString iso = images.path() + "/Trip.iso";
        QVERIFY(orderDiscImage(iso));
        const QString folder = OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
        const QString order = QString::fromUtf8(jorv::test::readAll(folder + "/order.txt"));
        QVERIFY2(order.contains("ALMAXPAGE=18"), qPrintable(order));
        const QStringList named = filesNamedIn(order);
        QCOMPARE(named.size(), kPages - 2 + 1);
        const QString listing = jorv::test::disctool::readBack(iso);
        for (const QString& file : named) {
            QVERIFY2(QFileInfo(folder + '/' + file).isFile(), qPrintable(file));
            QVERIFY2(listing.contains(file), qPrintable(file));
        }
        // One page file for each page file of the album, and nothing else.
        QCOMPARE(QDir(folder).entryList({"*.jrv"}, QDir::Files).size(), 11);
    }

    void anExportDoesNotDependOnThePageShown()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        const QString folder = OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
        jorv::test::TempDir images;
        QList<QMap<QString, QByteArray>> exports;
        // The cover, then the single first page.
        for (int shown : {0, 1}) {
            board()->postOpenPage(shown);
            QTRY_COMPARE(controller().album()->getIndex(controller().getActiveDoc()), shown);
            QVERIFY(orderDiscImage(images.path() + QStringLiteral("/Trip%1.iso").arg(shown)));
            exports << exportedFiles(folder);
        }
        QCOMPARE(exports[0].keys(), exports[1].keys());
        QVERIFY(exports[0].size() > 12);
        for (const QString& name : exports[0].keys())
            QVERIFY2(exports[0][name] == exports[1][name], qPrintable(name));
    }

    // The export's bar over the files fills once, with the last file written, whatever the shape
    // of the book.
    void theProgressRunsOverEveryFileTheExportWrites_data()
    {
        QTest::addColumn<bool>("spreads");
        QTest::addRow("a book of spreads with a cover") << true;
        QTest::addRow("a book of single pages with a cover") << false;
    }

    void theProgressRunsOverEveryFileTheExportWrites()
    {
        QFETCH(bool, spreads);
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        if (!spreads) {
            book::AlbumPages flat;
            flat.count = 5;
            flat.cover = true;
            const QString file = book::makeAlbum(m_books.path() + "/flat", flat);
            QVERIFY(!file.isEmpty());
            QVERIFY(m_designer->openAlbum(file));
            QVERIFY(!controller().album()->isPanaromic());
            QVERIFY(controller().album()->hasCoverPage());
        }
        // Every value the bar over the files takes while the run writes, with its maximum then.
        QList<QPair<int, int>> steps;
        jorv::test::TempDir images;
        QVERIFY(orderDiscImage(images.path() + "/Trip.iso", [&](QUBMacDlgExportController& d) {
            QProgressBar* bar = d.m_pPageProgressBar;
            QObject::connect(bar, &QProgressBar::valueChanged, &d, [&steps, bar](int value) {
                if (value > 0)
                    steps.append({value, bar->maximum()});
            });
        }));
        const QString folder = OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip"));
        const int files = int(QDir(folder).entryList({"*.jrv"}, QDir::Files).size());
        QCOMPARE(files, controller().album()->getNoOfAlbumPages());
        // Two steps for each file: the bar is full only when the last one is written.
        QCOMPARE(steps.size(), 2 * files);
        for (int i = 0; i < steps.size(); ++i)
            QCOMPARE(steps[i], qMakePair(i + 1, 2 * files));
    }

    // A book made with File > New Album and saved is ordered: the order leaves its pages as they
    // were, nothing to save and no page file resized, also after Album Properties was cancelled.
    void anOrderLeavesTheBooksPagesAsTheyWere_data()
    {
        QTest::addColumn<int>("propertiesCancelled");
        QTest::addRow("after the save") << 0;
        QTest::addRow("after Album Properties was cancelled twice") << 2;
    }
    void anOrderLeavesTheBooksPagesAsTheyWere()
    {
        QFETCH(int, propertiesCancelled);
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        QVERIFY(startDesigner([this](QUBController&) { m_designer->linkShippedConfiguration(); }));
        jorv::test::designerui::NewAlbumChooser chooser(
            QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"), QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        jorv::test::designerui::answerSavePanelWith(QStringLiteral("Trip"));
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Trip"));
        QVERIFY(!controller().isAlbumSaveRequired());
        const QList<QSize> before = pageFileSizes();
        QCOMPARE(before.size(), 12);
        QCOMPARE(before[2], QSize(7134, 2601));
        for (int i = 0; i < propertiesCancelled; ++i) {
            bool cancelled = false;
            whenShown<DlgAlbumPageSettingsController>([&](DlgAlbumPageSettingsController& d) {
                press(d.findChild<QPushButton*>(QStringLiteral("m_btnCancel")));
                cancelled = true;
            });
            QVERIFY(m_designer->trigger(QStringLiteral("onChangeAlbumProperties:")));
            QVERIFY(cancelled);
            QVERIFY(!controller().isAlbumSaveRequired());
        }

        jorv::test::TempDir images;
        QVERIFY(orderDiscImage(images.path() + "/Trip.iso"));
        QVERIFY(!controller().isAlbumSaveRequired());
        QCOMPARE(pageFileSizes(), before);
    }

private:
    // Starts the whole designer with the files an order reads beside it; beforeLaunch lays more.
    bool startDesigner(const std::function<void(QUBController&)>& beforeLaunch = {})
    {
        m_designer = std::make_unique<RealPagesFixture>();
        if (!m_designer->startDesigner(1, beforeLaunch))
            return false;
        const QString programs = m_designer->programs();
        QDir().mkpath(programs + "/Backup");
        for (const char* name : {"Backup/OrderingDetails.xml", "Backup/PriceList.xml",
                                 "LangCountryCodes.txt", "ORDERLINK_POS.htm"})
            if (!QFile::copy(jorv::test::resourcesPath(name), programs + '/' + name))
                return false;
        return true;
    }

    // The canvas size of every page file of the open album, read as the designer reads it.
    QList<QSize> pageFileSizes()
    {
        const CAlbumManager& album = *controller().album();
        QList<QSize> sizes;
        for (int i = 0; i < album.getNoOfAlbumPages(); ++i) {
            QUBDocument page;
            page.setCanvasData(std::make_shared<CCanvasData>());
            const QByteArray path = album.getPagePath(i, QStringLiteral(".xpg")).toUtf8();
            if (!QUBUnarchiver().unarchivePage(path.constData(), &page.archiveDocument()))
                sizes << QSize();
            else
                sizes << QSize(int(page.canvasData()->getWidth()),
                               int(page.canvasData()->getHeight()));
        }
        return sizes;
    }

    QUBController& controller() { return m_designer->controller(); }
    QUBStoryBoardController* board()
    {
        return dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
    }

    // Clicks the page in the storyboard and deletes it, answering the question with Yes.
    void deleteSpread(int index)
    {
        thumbctrl::QUBThumbListCtrl& list = *board()->pageList();
        QTest::mouseClick(list.getThumbnailMatrix(), Qt::LeftButton, {},
                          list.getItemRect(index).center());
        QCOMPARE(board()->selectedIndex(), index);
        AlertTestHook yes(platform::Alert::DefaultReturn);
        board()->deleteAction()->trigger();
        QCOMPARE(yes.count(), 1);
    }

    // File > Export as a disc order with a disc image, to its end; watch sees the dialog first.
    bool orderDiscImage(const QString& iso,
                        const std::function<void(QUBMacDlgExportController&)>& watch = {})
    {
        bool ordered = false;
        whenShown<QUBMacDlgExportController>([&](QUBMacDlgExportController& d) {
            if (watch)
                watch(d);
            // The local copy's folder is the export root's (each test has a world of its own: a
            // folder remembered from an earlier one is gone, and the disc step would ask for
            // another).
            d.writeProfileString(QStringLiteral("Preferences"),
                                 QStringLiteral("LocalCopyExportPath"),
                                 OrderFolders::defaultProjectExportFolder(QStringLiteral("Trip")));
            press(d.m_pRdoBtnOrderOption->button(1));
            press(d.m_pNextButton);
            if (!d.m_pAddrVerificationView->isVisible())
                return void(d.QDialog::close());
            // A second order finds the fields filled from the first.
            const auto type = [](QLineEdit* field, const char* text) {
                field->clear();
                QTest::keyClicks(field, text);
            };
            type(d.m_pFirstNameTextField, "John");
            type(d.m_pLastNameTextField, "Smith");
            type(d.m_pEmailIDTextField, "john.smith@example.com");
            type(d.m_pStreetTextField, "Main Street 1");
            type(d.m_pZipTextField, "12345");
            type(d.m_pCityTextField, "Berlin");
            d.m_pLandPopUpButton->setCurrentText("Germany");
            d.m_pLanguagePopUpButton->setCurrentText("English");
            press(d.m_pNextButton);
            if (!d.m_pCdDvdView->isVisible())
                return void(d.QDialog::close());
            // A local copy is kept in the export root: the export folder stays after the order.
            d.m_pLocalBackupCheckButton->setChecked(true);
            whenShown<QFileDialog>([&](QFileDialog& chooser) { answerFileDialog(chooser, iso); });
            press(d.m_pNextButton);
            ordered = QTest::qWaitFor([&] { return d.m_pOrderingView->isVisible(); }, 60000);
            if (ordered)
                press(d.m_pOkButton);
            else
                d.QDialog::close();
        });
        AlertTestHook alerts;
        if (!m_designer->trigger(QStringLiteral("onExportClick:")))
            return false;
        for (const platform::AlertRecord& alert : alerts.records())
            qWarning() << "alert:" << alert.text;
        return ordered && alerts.count() == 0;
    }

    std::unique_ptr<RealPagesFixture> m_designer;
    jorv::test::TempDir m_books;
    QString m_albumFile;
};

JORV_QTEST_MAIN(SpreadBookOrderTest)
#include "SpreadBookOrderTest.moc"
