// A designer controller with its windows and real page windows on the offscreen screen, the
// small test album written for it, and the menu as a user reaches it.
#pragma once

#include "../AlbumMaker.h"
#include "HeadlessController.h"

#include "app/controller/DesignerAssembly.h"
#include "app/windows/DesignerAlbumDialogs.h"
#include "pageview/view/QUBDrawView.h"
#include "platform/Fs.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace jorv::test::designerui {

// Runs work on the first shown top-level window of the type, once it is shown (a modal dialog
// runs its own event loop; the work drives it from there).
template <class Window>
void whenShown(std::function<void(Window&)> work)
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shown = qobject_cast<Window*>(widget);
            if (shown && shown->isVisible()) {
                timer->stop();
                timer->deleteLater();
                work(*shown);
                return;
            }
        }
    });
    timer->start(10);
}

// Answers the next save panel that shows with the name typed into its name field and Save.
inline void answerSavePanelWith(const QString& name)
{
    whenShown<QFileDialog>([name](QFileDialog& panel) {
        panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(name);
        panel.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Save)
            ->click();
    });
}

// A small photo of one colour written at path; answers the path.
inline QString plainPhotoAt(const QString& path, Qt::GlobalColor colour)
{
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(colour);
    picture.save(path);
    return path;
}

// The picture files of the page's photo objects (names only), in the page's object order.
inline QStringList photoFilesOf(const QUBDocument& page)
{
    QStringList files;
    for (const undo::PaintObjPtr& object : page.getObjects())
        if (object->isPhotoOfType0())
            files << QFileInfo(object->getPhotoFileName()).fileName();
    return files;
}

class RealPagesFixture {
public:
    // The designer ends before its album's files go.
    ~RealPagesFixture() { stop(); }

    // Starts the designer's controller (launch steps included) and writes the album of the
    // pages; false on failure. A test that installs parts of its own does it in beforeLaunch.
    bool start(int pages = 1, const std::function<void(QUBController&)>& beforeLaunch = {})
    {
        if (!makeFixture())
            return false;
        if (!m_fixture->start(options()))
            return false;
        if (beforeLaunch)
            beforeLaunch(controller());
        controller().applicationWillFinishLaunching();
        controller().applicationDidFinishLaunching();
        return writeAlbum(pages);
    }
    // The same with the whole designer as the program assembles it (composer, category lists,
    // export, e-mail and slide-show dialogs).
    bool startDesigner(int pages = 1, const std::function<void(QUBController&)>& beforeLaunch = {})
    {
        if (!makeFixture())
            return false;
        m_designer = std::make_unique<DesignerAssembly>(m_fixture->completed(options()));
        if (!m_designer->init())
            return false;
        if (beforeLaunch)
            beforeLaunch(controller());
        m_designer->launch();
        return writeAlbum(pages);
    }
    void stop()
    {
        m_designer.reset();
        m_fixture.reset();
    }

    QUBController& controller()
    {
        return m_designer ? m_designer->controller() : *m_fixture->controller;
    }
    QString programs() const { return m_fixture->programs(); }
    // Where the designer looks for its sibling programs' locks and sockets.
    QString runtime() const
    {
        return listens ? platform::Fs::scratchFolder() : m_fixture->runtime();
    }
    QString albumsFolder() const { return m_albums.path(); }

    // Opens the album file through the open-album dialog's own step and waits for its page.
    bool openAlbum(const QString& file)
    {
        auto* dialogs = dynamic_cast<DesignerAlbumDialogs*>(controller().parts().dialogs.get());
        if (!dialogs || !dialogs->openAlbum(file) || !pageView())
            return false;
        return QTest::qWaitForWindowExposed(pageView()->window());
    }
    bool openAlbum() { return openAlbum(albumFile); }

    QUBDrawView* pageView()
    {
        IDesignerView* view = controller().currentView();
        return view ? qobject_cast<QUBDrawView*>(view->viewObject()) : nullptr;
    }

    // The page view's widget point of a page point, in whole pixels.
    QPoint widgetPoint(const platform::Point& page)
    {
        const platform::Point w = pageView()->toWidget(page);
        return {int(std::lround(w.x)), int(std::lround(w.y))};
    }

    QAction* menuItem(const QString& selector)
    {
        return controller().getMainMenu()->findChild<QAction*>(selector);
    }

    // The item's state as opening its menu shows it.
    bool menuItemEnabled(const QString& selector)
    {
        QAction* action = menuItem(selector);
        if (!action)
            return false;
        for (QAction* menu : controller().getMainMenu()->actions())
            if (menu->menu() && menu->menu()->actions().contains(action))
                emit menu->menu()->aboutToShow();
        return action->isEnabled();
    }

    // Validates the menu item as opening its menu would and triggers it; false when disabled.
    bool trigger(const QString& selector)
    {
        if (!menuItemEnabled(selector))
            return false;
        menuItem(selector)->trigger();
        return true;
    }

    // The album configuration the designer ships, with its pictures, in the folder of the
    // programs (for start's beforeLaunch).
    void linkShippedConfiguration()
    {
        for (const char* name : {"AlbumConfiguration.txt", "config_files", "BarCode"})
            QFile::link(jorv::test::resourcesPath(name), programs() + QLatin1Char('/') + name);
    }

    // The whole designer with what an installation lays beside it: the gallery content and
    // templates, the album configuration and the placeholder pictures of empty template frames.
    bool startDesignerAsInstalled()
    {
        withShippedContent = true;
        return startDesigner(1, [this](QUBController&) {
            linkShippedConfiguration();
            for (const char* name : {"H.jpg", "V.jpg"})
                QFile::link(jorv::test::resourcesPath(name), programs() + QLatin1Char('/') + name);
        });
    }

    QString albumFile;
    // The designer listens for its sibling programs in the user's runtime folder, where the
    // programs it starts meet it (its notifications, "is program X running").
    bool listens = false;
    // The designer starts with the gallery content and templates the build lays beside the
    // programs (copied there before it starts, as a new user's installation has them).
    bool withShippedContent = false;
    // The folder of the programs; a temporary one when empty.
    QString programsFolder;

private:
    QUBController::Options options() const
    {
        QUBController::Options options;
        options.listen = listens;
        if (listens)
            options.runtimeFolder = platform::Fs::scratchFolder();
        return options;
    }

    bool makeFixture()
    {
        m_fixture = std::make_unique<jorv::test::ControllerFixture>(programsFolder);
        m_fixture->withWindows = true;
        return !withShippedContent || jorv::test::copyShippedContent(m_fixture->programs());
    }

    bool writeAlbum(int pages)
    {
        albumFile = jorv::test::albummaker::makeAlbum(m_albums.path(), pages);
        return !albumFile.isEmpty();
    }

    jorv::test::TempDir m_albums;
    std::unique_ptr<jorv::test::ControllerFixture> m_fixture;
    std::unique_ptr<DesignerAssembly> m_designer;
};

} // namespace jorv::test::designerui
