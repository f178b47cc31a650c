// The export subsystem's stand-ins for the export run: a dialog that records what it is told (and
// whether it was told on the GUI thread), a composer that writes a flat page, and the system's
// services.
#pragma once

#include "app/ExportParts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "pageview/document/QUBDocument.h"

#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QThread>

#include <atomic>
#include <mutex>
#include <set>
#include <vector>

// Replaces the dialog, the page composer and the system services, so that an export run can be
// watched without windows or real pages. The dialog notes what it is told as name and value pairs
// through one private recorder, and tests read them back by name. The composer keeps its findings
// in a block shared with the test, since composers themselves are made for the run by a factory.
// What a test sets, such as the dialog's values or the pages to leave unwritten, must be in place
// before the run starts.
class FakeExportDialog : public QObject, public IExportDialog {
public:
    QObject* dialogObject() override { return this; }
    ExportDialogFields fields() const override { return values; }

    void setProgressMaximum(int maximum) override { record("max", maximum); }
    void setStopShown(bool shown) override { record(shown ? "stop-shown" : "start-shown", 0); }
    void onUpdateExport(int w, int l) override { record("end", w * 10 + l); }
    void onUpdateProgressBar(int w, int l) override
    {
        // The second argument becomes part of the name, so a test can ask for one outcome at a
        // time: w = 2 and l = 3 is stored as progress3 with value 2. The temporary Latin-1 bytes
        // live until record returns, and record makes its own copy.
        record(QStringLiteral("progress%1").arg(l).toLatin1().constData(), w);
    }
    void onUpdateProgressBar(const ExportProgressInfo& info) override
    {
        // record takes and releases the mutex itself, so it must run before the lock below; the
        // mutex is not recursive, and calling record with it held would deadlock.
        record("page", info.nSteps);
        std::lock_guard lock(mutex);
        labels.push_back(info.strPageLabel);
        statuses.push_back(info.strStatus);
    }
    QString getExportingPageName(int index, QUBDocument*) override
    {
        record("label", index);
        return QStringLiteral("Label%1").arg(index);
    }
    int orderOptionType() const override { return orderOption; }
    void showExportCompleted() override { record("completed", 0); }
    void setNavigationEnabled(bool enabled) override { record("navigation", enabled); }
    bool discImageSelected() const override { return discImage; }
    void createISOFile() override { record("iso", 0); }
    void writeFilesToDisk() override { record("burn", 0); }
    void showLoginViewAfterExportCompleted() override { record("login", 0); }
    void closeWindow() override { record("close-window", 0); }
    void onThreadCompleteEMail(int, int) override { record("mail", 0); }
    void close() override { record("close", 0); }
    void setGenerateEnabled(bool enabled) override { record("generate", enabled); }
    void onUpdateExportLPARAM(int w, int l) override { record("slides-end", w * 10 + l); }
    void onUpdateProgressBar(int exported, const QString& status) override
    {
        record("slide", exported);
        std::lock_guard lock(mutex);
        statuses.push_back(status);
    }
    void setWindowTitle(const QString& title) override { record("title", 0), (void)title; }
    void onCancel() override { record("cancel", 0); }
    int getssMovieState() const override { return 1; }
    QString getSSPath() const override { return QStringLiteral("/shows/show.mov"); }

    // Calls of this name, in order, with their values.
    std::vector<int> calledWith(const char* name) const
    {
        std::lock_guard lock(mutex);
        std::vector<int> found;
        for (const auto& [call, value] : calls)
            if (call == name)
                found.push_back(value);
        return found;
    }
    int count(const char* name) const { return int(calledWith(name).size()); }

    ExportDialogFields values;
    int orderOption = 0;
    bool discImage = false;
    std::atomic<int> offGuiThread{0};
    mutable std::mutex mutex;
    std::vector<std::pair<QString, int>> calls;
    QStringList labels;
    QStringList statuses;

private:
    void record(const char* name, int value)
    {
        // Counts rather than fails, because this can run on a worker thread; the test compares the
        // counter with zero after the run.
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offGuiThread;
        std::lock_guard lock(mutex);
        calls.emplace_back(QString::fromLatin1(name), value);
    }
};

// Composes a flat grey page (a third of the canvas) and writes it as JPEG; pages listed in
// unwritten are left out, as a composer that fails would.
class FlatPageComposer : public IExportManager {
public:
    // Held through shared_ptr by the test and by each composer, so the results are still there
    // once a composer is gone.
    struct Shared {
        std::mutex mutex;
        std::set<int> unwritten;
        std::vector<int> pages;
        std::atomic<int> onGuiThread{0};
    };

    explicit FlatPageComposer(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    {
    }

    void exportPage(QUBDocument& document, const QString& path, const QString&, bool, bool,
                    bool split, bool) override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++m_shared->onGuiThread;
        {
            std::lock_guard lock(m_shared->mutex);
            // The page is noted before the check for unwritten, so a page that is left out still
            // shows as attempted.
            m_shared->pages.push_back(document.getPageCnt());
            if (m_shared->unwritten.count(document.getPageCnt()))
                return;
        }
        const platform::Size size = document.getCanvasSize();
        // A 600 x 300 canvas gives a 200 x 100 picture. The lower bound of 1 keeps the image valid
        // when a side is under three units.
        QImage page(std::max(1, int(size.width / 3)), std::max(1, int(size.height / 3)),
                    QImage::Format_RGB32);
        page.fill(Qt::gray);
        if (!split) {
            page.save(path, "JPG");
            return;
        }
        // Splits at the last dot, so /out/Page001_2.jpg gives Page001_2_A.jpg and Page001_2_B.jpg;
        // the path must carry an extension. Both halves hold the same picture.
        const QString stem = path.left(path.lastIndexOf('.'));
        const QString extension = path.mid(path.lastIndexOf('.'));
        page.save(stem + "_A" + extension, "JPG");
        page.save(stem + "_B" + extension, "JPG");
    }

    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(int width, int height,
                                                         const std::vector<CPaintObj*>&,
                                                         CCanvasData&, bool, bool) override
    {
        // Red above, white below, so that a slide written upside down shows.
        QImage slide(width, height, QImage::Format_RGB888);
        slide.fill(Qt::white);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the image is handed on.
        QPainter(&slide).fillRect(0, 0, width, height / 2, Qt::red);
        return QUBMacCMBitmap::initWithFocusedViewRect(
            slide, platform::Rect{0, 0, double(width), double(height)});
    }

private:
    std::shared_ptr<Shared> m_shared;
};

class FakeExportSystem : public IExportSystem {
public:
    void launchTextEditor() override { ++editorLaunches; }
    void openInTextEditor(const QString& path) override { opened.append(path); }
    void openDocument(const QString& path) override { opened.append(path); }
    void launchApplication(const QString& path) override { launched.append(path); }
    std::optional<std::uint64_t> freeBytes(const QString& folder) override
    {
        // Tests whether a value is set, not whether it is above zero: a free of 0 is reported as 0
        // bytes, and an unset one asks the base class.
        if (free)
            return free;
        return IExportSystem::freeBytes(folder);
    }

    int editorLaunches = 0;
    // Files opened in the text editor and documents opened otherwise share this list, in call
    // order.
    QStringList opened;
    QStringList launched;
    std::optional<std::uint64_t> free;
};
