// Page files written by the designer's export run with the installed composer: one JRV file per
// page carrying the album's sections, a page that cannot be written ends the run in the error,
// and a stop during a page writes nothing and is no error.
#include "AlbumSectionsGolden.h"
#include "FileFaults.h"
#include "HeadlessController.h"
#include "fakes/AppFakes.h"

#include "export/AlbumSections.h"
#include "export/ExportInstall.h"

#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"

#include "PictureLib/picture/CPicture.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace jorv::test::exporttest;

namespace {

class PageFileRun : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    void SetUp() override
    {
        jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows>::SetUp();
        if (HasFatalFailure())
            return;
        auto fakeSystem = std::make_shared<jorv::test::FakeExportSystem>();
        system = fakeSystem.get();
        controller().exportParts().system = fakeSystem;
        PageServices::installDocumentFactory(std::make_shared<jorv::test::PageFileFactory>());
        QDir().mkpath(output());
        dialog.values.filePath = output();
        dialog.values.szExt = "jrv";
        dialog.values.m_szFileType = "image/jrv";
        dialog.values.m_nDPI = 300;
    }

    void TearDown() override
    {
        controller().cancelExport();
        controller().waitForExport();
        controller().setAlbumData(nullptr);
        PageServices::installDocumentFactory(nullptr);
        exportlib::uninstallExport();
    }

    QString output() const { return out.path() + "/export"; }

    static std::unique_ptr<QUBDocument> pageDocument(int index)
    {
        auto document = std::make_unique<QUBDocument>();
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({300, 200});
        canvas->setDPI(100);
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(platform::Color(0.2f, 0.4f, 0.8f, 1));
        document->setCanvasData(canvas);
        auto shape = std::make_shared<CPaintShape>(platform::Rect(-100 + 40 * index, -50, 80, 60),
                                                   false);
        shape->setPatternTypeForFill(0);
        shape->setPatternArgumentForFill(platform::Color(0.9f, 0.8f, 0.1f, 1));
        document->Add(shape, false);
        return document;
    }

    // A three-page album with the sections of albumFacts(); page 0 is open, the others are
    // read from their files. Then the designer's composer is installed.
    void makeAlbum()
    {
        const exportlib::ExportPageFacts facts = albumFacts();
        auto album = std::make_unique<CAlbumManager>();
        album->setProjPath(saved.path());
        album->setProjName("Trip");
        album->setAlbumSize({300, 200});
        album->setDPI(100);
        album->setAlbumTopMargin(facts.albumTopMargin);
        album->setAlbumLeftMargin(facts.albumLeftMargin);
        album->setCenterMargin(facts.centerMargin);
        album->setCoverPageTopMargin(facts.coverPageTopMargin);
        album->setCoverPageLeftMargin(facts.coverPageLeftMargin);
        album->setSpineWidth(facts.spineWidth);
        album->setBindWidth(facts.bindWidth);
        album->setIsPanaromic(facts.panoramic);
        album->setHasCoverPage(facts.hasCoverPage);
        album->setAlbumFirstPgPosition(facts.firstPageRight);
        QDir().mkpath(saved.path() + "/Trip");
        for (int i = 0; i < 3; ++i) {
            auto document = pageDocument(i);
            if (i == 0) {
                album->addActiveDoc(document.get(), i);
                pages->external = document.get();
                openDocument = std::move(document);
            } else {
                album->addActiveDoc(nullptr, i);
                ASSERT_TRUE(document->onSaveDocument(album->getPagePath(i, ".xpg")));
            }
        }
        controller().setAlbumData(std::move(album));
        // Installed once the page files are saved: they are saved without a thumbnail.
        exportlib::installExport(controller().exportParts());
    }

    void run(IExportDialog& caller)
    {
        controller().exportState().m_nDlgForExport = app::ExportMode::Export;
        controller().exportState().m_Exporthwnd = &caller;
        controller().exportPages(&caller);
        controller().waitForExport();
    }

    QStringList exported() const
    {
        return QDir(output()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                        QDir::Name);
    }

    jorv::test::FakeExportSystem* system = nullptr;
    jorv::test::FakeExportDialog dialog;
    std::unique_ptr<QUBDocument> openDocument;
    jorv::test::TempDir saved;
    jorv::test::TempDir out;
};

} // namespace

TEST_F(PageFileRun, EveryPageIsAJrvFileWithTheAlbumSections)
{
    makeAlbum();
    platform::AlertTestHook alerts;
    run(dialog);
    EXPECT_EQ(alerts.count(), 0);
    ASSERT_EQ(exported(), QStringList({"Page001.jrv", "Page002.jrv", "Page003.jrv"}));
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = QFile::encodeName(output() + '/' + exported()[i]);
        CPicture loaded(name.constData(), "", 1, false, false);
        ASSERT_NE(loaded.GetBits(0), nullptr) << i << loaded.info.szLastError;
        EXPECT_EQ(loaded.info.dwType, std::uint32_t(PICTURE_FORMAT_JRV));
        EXPECT_EQ(loaded.head.biWidth, 300);
        EXPECT_EQ(loaded.head.biHeight, 200);
        EXPECT_EQ(loaded.info.xDPI, 300);
        EXPECT_EQ(loaded.info.yDPI, 300);
        // Section 1 is the page's index, 12 the album's pages minus 1, in every file.
        CCustomFileStructure expected = exportlib::albumSections(i, albumFacts());
        EXPECT_EQ(writtenNode(loaded.m_stCFS), writtenNode(expected)) << i;
        if (i == 1) {
            EXPECT_EQ(writtenNode(loaded.m_stCFS), kGoldenSections);
        }
    }
    EXPECT_FALSE(controller().album()->getReExportFlag());
}

TEST_F(PageFileRun, APageThatCannotBeWrittenEndsTheRunInTheError)
{
    makeAlbum();
    platform::AlertTestHook alerts;
    {
        // A disk that is full beyond 4 KB: no page file fits.
        const jorv::test::FileSizeLimit full(4096);
        run(dialog);
    }
    EXPECT_EQ(exported(), QStringList());
    ASSERT_EQ(alerts.count(), 1);
    // The alert names the files that could not be written.
    EXPECT_EQ(alerts.records()[0].request.textKey, "IDS_EXPORT_WRITE_ERROR");
    for (const char* page : {"/Page001.jrv", "/Page002.jrv", "/Page003.jrv"})
        EXPECT_TRUE(alerts.records()[0].text.contains(output() + page)) << page;
    QFile log(fixture.data() + "/Export.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).count("could not be exported"), 3);
    // Nothing follows: no disc, image or upload, and the album still needs exporting.
    EXPECT_EQ(dialog.count("login") + dialog.count("iso") + dialog.count("burn"), 0);
    EXPECT_TRUE(controller().album()->getReExportFlag());
}

TEST_F(PageFileRun, AStopDuringAPageWritesNothingMoreAndIsNoError)
{
    makeAlbum();
    platform::AlertTestHook alerts;
    // The stop arrives while the second page's label is asked for, before it is composed.
    class StoppingDialog : public jorv::test::FakeExportDialog {
    public:
        QString getExportingPageName(int index, QUBDocument* document) override
        {
            if (index == 1)
                QUBController::shared()->cancelExport();
            return jorv::test::FakeExportDialog::getExportingPageName(index, document);
        }
    } stopping;
    stopping.values = dialog.values;
    run(stopping);
    EXPECT_EQ(exported(), QStringList({"Page001.jrv"}));
    EXPECT_EQ(alerts.count(), 0);
    EXPECT_EQ(stopping.count("end"), 1);
    EXPECT_EQ(system->opened, QStringList());
}
