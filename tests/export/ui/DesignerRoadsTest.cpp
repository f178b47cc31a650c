// The designer's export and e-mail roads from end to end, as a user takes them: the real
// controller, page windows, composer and dialogs on an album of two pages. File > Export leads a
// disc order to its export folder and a disc image that the disc tool reads back; the toolbar's
// e-mail button hands both pages as JPEG pictures at the chosen resolution to the mail program.
#include "TestEnvironment.h"

#include "../../app/ui/RealPagesFixture.h"
#include "DiscToolFakes.h"
#include "OutsideTools.h"
#include "fakes/EmailDialogFakes.h"

#include "export/QUBMacDlgEmailController.h"
#include "export/QUBMacDlgExportController.h"
#include "export/order/OrderFolders.h"

#include "app/windows/QUBToolbarController.h"
#include "pageview/PageViewServices.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;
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

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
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
        for (const char* name :
             {"Backup/OrderingDetails.xml", "Backup/PriceList.xml", "LangCountryCodes.txt"})
            QVERIFY(QFile::copy(jorv::test::resourcesPath(name), programs + '/' + name));
        QVERIFY(m_designer->openAlbum());
    }

    void cleanup() { m_designer.reset(); }

    void exportLeadsADiscOrderToItsFolderAndADiscImage()
    {
        if (!jorv::test::requireTool("xorriso", "the disc image is made with it"))
            return;
        jorv::test::TempDir images;
        const QString iso = images.path() + "/Trip.iso";
        bool ordered = false;
        whenShown<QUBMacDlgExportController>([&](QUBMacDlgExportController& d) {
            click(d.m_pRdoBtnOrderOption->button(1));
            click(d.m_pNextButton);
            if (!d.m_pAddrVerificationView->isVisible())
                return void(d.QDialog::close());
            QTest::keyClicks(d.m_pSalutationTextField, "Mr");
            QTest::keyClicks(d.m_pFirstNameTextField, "John");
            QTest::keyClicks(d.m_pLastNameTextField, "Smith");
            QTest::keyClicks(d.m_pEmailIDTextField, "john.smith@example.com");
            QTest::keyClicks(d.m_pStreetTextField, "Main Street 1");
            QTest::keyClicks(d.m_pZipTextField, "12345");
            QTest::keyClicks(d.m_pCityTextField, "Berlin");
            d.m_pLandPopUpButton->setCurrentText("Germany");
            d.m_pLanguagePopUpButton->setCurrentText("English");
            click(d.m_pNextButton);
            if (!d.m_pCdDvdView->isVisible()
                || d.m_pDeviceNamePopUpButton->currentText() != QLatin1String("Build ISO"))
                return void(d.QDialog::close());
            whenShown<QFileDialog>([&](QFileDialog& chooser) { chooseName(chooser, iso); });
            click(d.m_pNextButton);
            // The run, the order text and the disc image end on the ordering step, which the user
            // leaves with Finish.
            ordered = QTest::qWaitFor([&] { return d.m_pOrderingView->isVisible(); }, 60000)
                && d.m_pNextButton->isEnabled()
                && d.m_pNextButton->text() == platform::Strings::localized("IDS_FINISH");
            if (ordered)
                click(d.m_pNextButton);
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

    void emailSendsBothPagesAsJpegPicturesAtTheChosenResolution()
    {
        jorv::test::email::FakeMailProgram mail;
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
        AlertTestHook alerts([](const platform::AlertRecord& record) {
            return record.request.textKey == QLatin1String("IDS_CONFIRM_SENT")
                ? Alert::AlternateReturn
                : Alert::DefaultReturn;
        });
        click(m_designer->controller().toolbarController()->otlEmailPages);
        QVERIFY(sent);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records().front().request.textKey, QStringLiteral("IDS_CONFIRM_SENT"));

        const std::vector<QStringList> calls = mail.calls();
        QCOMPARE(calls.size(), std::size_t(1));
        const QStringList files = attachments(calls[0]);
        QCOMPARE(files.size(), 2);
        QStringList expected{"--subject", "Trip", "--body", "Our pages"};
        for (const QString& file : files)
            expected << "--attach" << file;
        expected << "ann@example.com";
        QCOMPARE(calls[0], expected);

        // The pictures keep the pages' own 600 x 400 pixels and carry the chosen resolution; each
        // page shows its own canvas colour around the red shape in its middle.
        const QColor canvases[] = {Qt::blue, Qt::green};
        for (int page = 0; page < 2; ++page) {
            QFile copy(mail.attached(1, QFileInfo(files[page]).fileName()));
            QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(copy.fileName()));
            const QByteArray bytes = copy.readAll();
            QCOMPARE(bytes.left(3), QByteArray("\xFF\xD8\xFF", 3));
            const Density density = jfifDensity(bytes);
            QCOMPARE(density.unit, 1);
            QCOMPARE(density.x, 72);
            QCOMPARE(density.y, 72);
            QImage picture;
            QVERIFY(picture.loadFromData(bytes, "JPEG"));
            QCOMPARE(picture.size(), QSize(600, 400));
            QVERIFY(near(picture.pixelColor(4, 4), canvases[page]));
            QVERIFY(near(picture.pixelColor(300, 200), Qt::red));
        }
    }

private:
    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(DesignerRoadsTest)
#include "DesignerRoadsTest.moc"
