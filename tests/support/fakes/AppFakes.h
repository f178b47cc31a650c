// The stand-ins the application floor's tests and benchmarks share: a page window's view as the
// controller drives it, the page windows, and the export run's dialog, page composer, system services and page
// opener.
#pragma once

#include "app/DesignerParts.h"
#include "app/InformationParts.h"
#include "export/DesktopExportSystem.h"
#include "export/ExportParts.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "UndoManager/IUsedFileLists.h"
#include "UndoManager/UndoPageServices.h"
#include "effects/PageServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"

#include "NullAppController.h"
#include "fakes/EffectsFakes.h"
#include "fakes/SettingsFakes.h"

#include "platform/Document.h"
#include "platform/Fs.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace jorv::test {

class FakeExportDialog : public QObject, public IExportDialog {
public:
    QObject* dialogObject() override { return this; }
    exportlib::ExportDialogFields fields() const override { return values; }

    void setProgressMaximum(int maximum) override { record("max", maximum); }
    void setStopShown(bool shown) override { record(shown ? "stop-shown" : "start-shown", 0); }
    void onUpdateExport(int w, int l) override { record("end", w * 10 + l); }
    void onUpdateProgressBar(int w, int l) override
    {
        record(QStringLiteral("progress%1").arg(l).toLatin1().constData(), w);
    }
    void onUpdateProgressBar(const ExportProgressInfo& info) override
    {
        record("page", info.nSteps);
        std::lock_guard lock(mutex);
        labels.push_back(info.strPageLabel);
        statuses.push_back(info.strStatus);
    }
    void onUpdateProgressStatus(int, int) override {}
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
    void playBundle(const QString&) override {}
    bool slideShowWritten() const override { return true; }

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

    exportlib::ExportDialogFields values;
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
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offGuiThread;
        std::lock_guard lock(mutex);
        calls.emplace_back(QString::fromLatin1(name), value);
    }
};

// Composes a flat grey page (a third of the canvas), or the picture draw makes of the canvas size
// where a benchmark gives it, and writes it as JPEG of the quality given (-1 the writer's own);
// pages listed in unwritten are left out, as a composer that fails would.
class FlatPageComposer : public IExportManager {
public:
    using Draw = std::function<QImage(const platform::Size&)>;

    struct Shared {
        std::mutex mutex;
        std::set<int> unwritten;
        std::vector<int> pages;
        std::atomic<int> onGuiThread{0};
    };

    explicit FlatPageComposer(std::shared_ptr<Shared> shared = std::make_shared<Shared>(),
                              Draw draw = {}, int quality = -1)
        : m_shared(std::move(shared))
        , m_draw(std::move(draw))
        , m_quality(quality)
    {
    }

    void setCount() override {}
    void setRunHooks(exportlib::ExportRunHooks) override {}
    void setPageFacts(const exportlib::ExportPageFacts&) override {}
    void exportPage(QUBDocument& document, const QString& path, const QString&, bool, bool,
                    bool split, bool) override
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            ++m_shared->onGuiThread;
        {
            std::lock_guard lock(m_shared->mutex);
            m_shared->pages.push_back(document.getPageCnt());
            if (m_shared->unwritten.count(document.getPageCnt()))
                return;
        }
        const QImage page = m_draw ? m_draw(document.getCanvasSize())
                                   : greyThird(document.getCanvasSize());
        if (!split) {
            page.save(path, "JPG", m_quality);
            return;
        }
        const QString stem = path.left(path.lastIndexOf('.'));
        const QString extension = path.mid(path.lastIndexOf('.'));
        page.save(stem + "_A" + extension, "JPG", m_quality);
        page.save(stem + "_B" + extension, "JPG", m_quality);
    }

    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(int width, int height,
                                                         const std::vector<CPaintObj*>&,
                                                         CCanvasData&, bool, bool) override
    {
        // Red above, white below, so that a slide written upside down shows.
        QImage slide(width, height, QImage::Format_RGB888);
        slide.fill(Qt::white);
        QPainter(&slide).fillRect(0, 0, width, height / 2, Qt::red);
        return QUBMacCMBitmap::initWithFocusedViewRect(
            slide, platform::Rect{0, 0, double(width), double(height)});
    }

private:
    static QImage greyThird(const platform::Size& size)
    {
        QImage page(std::max(1, int(size.width / 3)), std::max(1, int(size.height / 3)),
                    QImage::Format_RGB32);
        page.fill(Qt::gray);
        return page;
    }

    std::shared_ptr<Shared> m_shared;
    Draw m_draw;
    int m_quality;
};

class FakeExportSystem : public IExportSystem {
public:
    void launchTextEditor() override { ++editorLaunches; }
    void openInTextEditor(const QString& path) override { opened.append(path); }
    void openDocument(const QString& path) override { opened.append(path); }
    void launchApplication(const QString& path) override { launched.append(path); }
    std::optional<std::uint64_t> freeBytes(const QString& folder) override
    {
        if (free)
            return free;
        return desktop.freeBytes(folder);
    }

    int editorLaunches = 0;
    QStringList opened;
    QStringList launched;
    std::optional<std::uint64_t> free;
    // The real free space where the test gives none.
    DesktopExportSystem desktop;
};

// Opens a page file into a new page document of its own (the album's temporary documents), as
// the designer does for pages that are not open.
class PageFileFactory : public IPageDocumentFactory {
public:
    std::unique_ptr<IPageDocument> openPageDocument(const QString& path) override
    {
        auto document = std::make_unique<QUBDocument>();
        document->setCanvasData(std::make_shared<CCanvasData>());
        QUBUnarchiver reader;
        if (!reader.unarchivePage(QFile::encodeName(path).constData(),
                                  &document->archiveDocument()))
            return nullptr;
        return document;
    }
};

// A page window's page view as the controller and the panels drive it. It answers from public
// fields and records the commands it is sent by name (performed), the titles, the redrawn
// objects and the information panel's geometries. Made with Window::Own it has a frameless page
// window of its own; otherwise it has none.
class FakeDesignerView : public QObject, public IDesignerView {
public:
    enum class Window { None, Own };

    explicit FakeDesignerView(IPageDocument* shown, Window made = Window::None)
        : document(shown)
    {
        if (made == Window::Own) {
            window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
            window->resize(600, 400);
        }
    }

    bool performAction(const QString& action) override
    {
        performed.push_back(action);
        return true;
    }
    bool validate(const QString& action) const override
    {
        return std::find(validActions.begin(), validActions.end(), action) != validActions.end();
    }
    // How often the view was sent the command of that name.
    int count(const QString& action) const
    {
        return int(std::count(performed.begin(), performed.end(), action));
    }

    QObject* viewObject() override { return this; }
    IPageDocument* qubDocument() override { return document; }
    std::vector<CPaintObj*> selection() const override { return selected; }
    int objectCount() const override { return objects; }
    int backgroundFillType() const override { return fillType; }
    UMTarget* getActionTarget() override { return target; }
    QWidget* pageWindow() override { return window.get(); }

    void invalObj(CPaintObj*) override { ++invalidated; }
    void onUpdatePhoto(const pageview::InfoPanelGeometry& geometry) override
    {
        appliedGeometries.push_back(geometry);
        if (onApplied)
            onApplied(geometry);
    }
    void setRulersVisible(bool visible) override { rulersVisible = visible; }
    void setAcceptsMouseMovedEvents(bool accept) override { tracksMouse = accept; }
    void setWindowTitle(const QString& text) override { title = text; }
    // The hand-over hands the selection over; the answer replaces the file of those photos.
    bool onOpenWithXOLEditor() override
    {
        handedOver = selected;
        return !selected.empty();
    }
    std::vector<PhotoReplacement> replaceHandedOverPhotos(
        const std::vector<PhotoReplacement>& replacements) override
    {
        std::vector<PhotoReplacement> applied;
        for (const auto& [original, saved] : replacements) {
            bool used = false;
            for (CPaintObj* object : handedOver) {
                auto* photo = dynamic_cast<CPaintPhoto*>(object);
                if (photo && photo->getPhotoFileName() == original) {
                    replacePhotoFile(*photo, saved);
                    used = true;
                }
            }
            if (used)
                applied.emplace_back(original, saved);
        }
        if (!applied.empty() && document)
            document->updateChangeCount(platform::ChangeDone);
        return applied;
    }
    bool awaitsEditor() const override { return !handedOver.empty(); }
    // The enhancement tool gets the last selected object; its answer replaces that photo's file.
    bool onLassoMode() override
    {
        if (selected.empty())
            return false;
        atEnhancement = selected.back();
        return true;
    }
    bool awaitsEnhancement() const override { return atEnhancement != nullptr; }
    std::optional<PhotoReplacement> replaceEnhancedPhoto(const QString& savedPath) override
    {
        auto* photo = dynamic_cast<CPaintPhoto*>(std::exchange(atEnhancement, nullptr));
        if (!photo || savedPath.isEmpty())
            return std::nullopt;
        PhotoReplacement answer{photo->getPhotoFileName(), savedPath};
        replacePhotoFile(*photo, savedPath);
        if (document)
            document->updateChangeCount(platform::ChangeDone);
        return answer;
    }

    // The photo takes the file as a page edit does: its undo action books the files in the
    // album's list of used files.
    static void replacePhotoFile(CPaintPhoto& photo, const QString& path)
    {
        const std::unique_ptr<CPaintObj> before = photo.Clone1();
        photo.setPhotoFileName(path);
        photo.m_bValueChanged = true;
        if (IUsedFileLists* lists = UndoPageServices::fileLists())
            lists->updateFilListFromUndoManager(before.get(), &photo, false);
    }

    IPageDocument* document;
    std::vector<CPaintObj*> handedOver;
    CPaintObj* atEnhancement = nullptr;
    std::unique_ptr<QWidget> window;
    std::vector<CPaintObj*> selected;
    UMTarget* target = nullptr;
    int objects = 0;
    int fillType = 0;
    // The commands validate answers enabled; every other one is disabled.
    std::vector<QString> validActions;

    std::vector<QString> performed;
    QString title;
    int invalidated = 0;
    // The geometry each onUpdatePhoto was given to apply; also handed to onApplied, which can
    // outlive the view.
    std::vector<pageview::InfoPanelGeometry> appliedGeometries;
    std::function<void(const pageview::InfoPanelGeometry&)> onApplied;
    bool rulersVisible = false;
    bool tracksMouse = false;
};

// The page windows over fake page documents (1200 x 900 pages) and their FakeDesignerViews: the
// open documents, the first added current (or external, a current document of the test's own,
// where set), the paths asked to be opened and the documents closed recorded.
// Recorded: documents without page windows, edited as the designer's page documents are
// (FakeDocument::Edits::Designer); a closed one leaves the windows but stays alive in
// closedDocuments, so a test can still look at what was done to it.
// Shown: each view with a page window of its own, 300 DPI pages shown in their own FakeView
// (steps, recording the lock state before each edit step) whose edited state stays as a test
// sets it; closing one only records it.
class FakePageWindows : public IPageWindows {
public:
    enum class Pages { Recorded, Shown };
    using View = FakeDesignerView;

    explicit FakePageWindows(Pages kind = Pages::Recorded)
        : m_kind(kind)
    {
    }

    // A new open document with its view; the first becomes current.
    FakeDocument* addDocument()
    {
        auto document = std::make_unique<FakeDocument>();
        FakeDocument* raw = document.get();
        raw->canvas = {1200, 900};
        if (m_kind == Pages::Shown) {
            raw->dpi = 300;
            raw->edits = FakeDocument::Edits::Fixed;
            raw->view = &raw->steps;
            raw->steps.stateBefore = [](const CPaintObj& object) { return object.m_bLock; };
        } else {
            raw->edits = FakeDocument::Edits::Designer;
        }
        views[raw] = std::make_unique<View>(
            raw, m_kind == Pages::Shown ? View::Window::Own : View::Window::None);
        open.push_back(std::move(document));
        if (!current)
            current = raw;
        return raw;
    }
    View* view(IPageDocument* document) { return views[document].get(); }

    IPageDocument* currentDocument() override
    {
        return external ? external : static_cast<IPageDocument*>(current);
    }
    IDesignerView* viewOf(IPageDocument* document) override
    {
        const auto it = views.find(document);
        return it == views.end() ? nullptr : it->second.get();
    }
    std::vector<IPageDocument*> documents() override
    {
        std::vector<IPageDocument*> list;
        for (const auto& d : open)
            list.push_back(d.get());
        return list;
    }
    IPageDocument* openDocument(const QString& path) override
    {
        opened.push_back(path);
        return nullptr;
    }
    void closeDocument(IPageDocument* document) override
    {
        closed.push_back(document);
        if (m_kind == Pages::Shown)
            return;
        if (current == document)
            current = nullptr;
        views.erase(document);
        for (auto& d : open) {
            if (d.get() == document)
                closedDocuments.push_back(std::move(d));
        }
        std::erase_if(open, [](const auto& d) { return !d; });
    }
    void windowShouldClose(IPageDocument*) override {}
    std::vector<CPaintObj*> objectsOf(IPageDocument*) override { return {}; }

    FakeDocument* current = nullptr;
    IPageDocument* external = nullptr;
    std::vector<std::unique_ptr<FakeDocument>> open;
    std::map<IPageDocument*, std::unique_ptr<View>> views;
    std::vector<QString> opened;
    std::vector<IPageDocument*> closed;
    std::vector<std::unique_ptr<FakeDocument>> closedDocuments;

private:
    Pages m_kind;
};

// The open panel of the missing-file search: answers the files queued in order, then Cancel (an
// empty path); records what it was set up with.
class FakeMissingFilePanel : public IMissingFilePanel {
public:
    QString runModal(const app::MissingFilePanelRequest& request) override
    {
        requests.push_back(request);
        if (answers.isEmpty())
            return {};
        return answers.takeFirst();
    }
    QStringList answers;
    std::vector<app::MissingFilePanelRequest> requests;
};

// The album's information panel: the texts it was last shown (name, path, pages, description,
// photos, size, dimensions, DPI), in a list shared with the test, which outlives the panel.
class FakeProjectInfoPanel : public IProjectInfoPanel {
public:
    explicit FakeProjectInfoPanel(std::shared_ptr<QStringList> shown)
        : m_shown(std::move(shown))
    {
    }
    void showProjectInfo(const QString& name, const QString& path, const QString& pages,
                         const QString& description, const QString& photos, const QString& size,
                         const QString& dimensions, const QString& dpi) override
    {
        *m_shown = {name, path, pages, description, photos, size, dimensions, dpi};
    }

private:
    std::shared_ptr<QStringList> m_shown;
};

// The picture's information panel: everything it was shown appended to a list shared with the
// test ("alpha:<file>", "frame:<file>", then path, dimensions and DPI).
class FakeImageInfoPanel : public IImageInfoPanel {
public:
    explicit FakeImageInfoPanel(std::shared_ptr<QStringList> shown)
        : m_shown(std::move(shown))
    {
    }
    void setAlpha(const QString& file) override { m_shown->append("alpha:" + file); }
    void setFrameData(const QString& file) override { m_shown->append("frame:" + file); }
    void showImageInfo(const QString& path, const QString& dimensions, const QString& dpi) override
    {
        m_shown->append(path);
        m_shown->append(dimensions);
        m_shown->append(dpi);
    }

private:
    std::shared_ptr<QStringList> m_shown;
};

} // namespace jorv::test
