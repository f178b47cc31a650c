// The slide-show maker's host for tests: an album of pages in memory, a profile and preferences
// of its own, a folder of the programs with a real copy of the player folder, and an export run
// the test drives page by page as the controller's run calls the dialog.
#pragma once

#include "fakes/ExportDialogFakes.h"

#include "SlideShow/CDlgSlideShow.h"
#include "SlideShow/SlideShowBundle.h"
#include "SlideShow/SlideShowHost.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/CAlbumManager.h"
#include "settings/CCategoryInfoGrp.h"

#include "TestEnvironment.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>

#include <memory>

namespace jorv::test::slideshowfakes {

class FakeSlideShowHost final : public exportdialog::FakeExportHostBase<slideshow::ISlideShowHost> {
public:
    FakeSlideShowHost()
    {
        m_programs = root.path();
        slideshow::copyFolder(jorv::test::resourcesPath(QStringLiteral("Jorv SlideShow.app")),
                              m_programs + QStringLiteral("/Jorv SlideShow.app"));
        QDir().mkpath(m_programs + QStringLiteral("/Projects"));
    }
    void exportPages(IExportDialog* dialog) override
    {
        ++runsStarted;
        m_dialog = dialog;
        running = true;
    }
    // The run stops between pages and tells the dialog (1, 1), as the controller's run does.
    void cancelExport() override
    {
        if (!running)
            return;
        ++cancels;
        running = false;
        if (m_dialog)
            m_dialog->onUpdateExportLPARAM(1, 1);
    }
    bool exportOn() override { return running; }
    bool abortFlag() override { return false; }
    void forgetDialog(IExportDialog* dialog) override
    {
        if (m_dialog == dialog)
            m_dialog = nullptr;
    }
    void launchViewer() override {}
    void setWaterMark(bool on) override { waterMark = on; }
    CCategoryInfoGrp* slideShowCategories() override { return &categories; }
    std::unique_ptr<QUBMacCMBitmap> pageThumbnail(int page) override
    {
        thumbnailPages.append(page);
        QImage square(100, 100, QImage::Format_RGB888);
        square.fill(QColor(0, 0, 255));
        return slideshow::thumbnailBitmap(square);
    }
    platform::Size activeCanvasSize() override { return {800, 600}; }

    // The run writes the frames and page reports of the selected pages into the dialog's frame
    // folder and reports each; then it ends.
    void writePages(slideshow::CDlgSlideShow& dialog, int pages)
    {
        for (int i = 0; i < pages && running; ++i) {
            const QString name = m_album->getPageNameForDisplay(i);
            QImage frame(1024, 768, QImage::Format_RGB888);
            frame.fill(QColor::fromHsv(i * 90, 200, 220));
            frame.save(dialog.frameFolder() + '/' + name + QStringLiteral(".jpg"), "JPEG", 75);
            QFile report(dialog.frameFolder() + '/' + name + QStringLiteral(".inf"));
            if (report.open(QIODevice::WriteOnly))
                report.write("Page report " + name.toUtf8());
            dialog.onUpdateProgressBar(i + 1, QStringLiteral("Preparing slide ") + name);
        }
    }
    void finish(slideshow::CDlgSlideShow& dialog)
    {
        dialog.onUpdateExportLPARAM(0, 0);
        running = false;
    }

    jorv::test::TempDir root;
    CCategoryInfoGrp categories;
    QList<int> thumbnailPages;
    bool running = false;
    bool waterMark = false;
    int runsStarted = 0;
    int cancels = 0;

private:
    IExportDialog* m_dialog = nullptr;
};

} // namespace jorv::test::slideshowfakes
