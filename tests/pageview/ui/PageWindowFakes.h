// The designer around a page window: the designer's controller (also the document's host) with a
// real open album in a temporary project folder, the album's host, the toolbar, the page dialogs
// and the program registry of fakes/PageviewFakes.h; and helpers that put objects on a page.
#pragma once

#include "pageview/DocumentServices.h"
#include "pageview/NullPanels.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/tools/CDrawTool.h"
#include "pageview/view/QUBDrawView.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "UndoManager/core/CArrayOfActionNums.h"
#include "UndoManager/core/CUndoManager.h"
#include "effects/AppServices.h"

#include "fakes/EffectsFakes.h"
#include "fakes/PageviewFakes.h"
#include "fakes/QUBArchivingFakes.h"
#include "fakes/UndoManagerFakes.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Alert.h"
#include "platform/Document.h"
#include "platform/Fs.h"
#include "platform/Strings.h"

#include <QHash>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>
#include <vector>

namespace platform {
// Rectangles in Qt Test's failure messages.
inline char* toString(const Rect& r)
{
    return QTest::toString(
        QStringLiteral("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
}
} // namespace platform

namespace jorv::test::pagewin {

// A tool for shape 0 that records the presses it gets and otherwise selects and moves as the
// plain selection tool does.
class RecordingTool : public CDrawTool {
public:
    RecordingTool()
        : CDrawTool(kSelect)
    {
    }
    void onLButtonDown(QUBDrawView* view, const pageview::ViewMouseEvent& event,
                       const platform::Point& point) override
    {
        ++presses;
        CDrawTool::onLButtonDown(view, event, point);
    }
    int presses = 0;
};

// An album of 600 x 400 pixels at 300 DPI in a temporary project folder, the fakes installed
// and the global undo manager made; alerts are answered by their default button and recorded.
class Environment {
public:
    Environment()
    {
        CUndoManager::createGlobal();
        album.setProjPath(dir.path());
        album.setProjName(QStringLiteral("Holiday"));
        album.setAlbumType(QStringLiteral("Photo Book"));
        album.setAlbumWidth(600);
        album.setAlbumHeight(400);
        album.setDPI(300);
        QDir(dir.path()).mkpath(QStringLiteral("Holiday"));
        designer->album = &album;
        // The album's host follows the designer's template mode and panel flag, whichever
        // designer a test installs in place of the plain one.
        albumHost->templateMode = [this] { return designer->templateMode; };
        albumHost->onFlagOpen = [this](bool open) { designer->setFlagOpen(open); };
        AppServices::install(designer);
        DocumentServices::installHost(designer);
        PageViewServices::installDesigner(designer);
        PageViewHostServices::install(designer);
        AlbumHostServices::install(albumHost);
        PageServices::installDocumentController(documents);
        undoRoute->current = [documents = documents] {
            return static_cast<IUndoPageDocument*>(QUBDocument::fromPage(documents->current));
        };
        UndoPageServices::installDocumentRoute(undoRoute);
        PanelServices::installToolbarController(toolbar);
        PageViewServices::installToolbar(toolbar);
        PageViewServices::installDialogs(dialogs);
        PageViewServices::installProgramRegistry(programs);
        QUBDrawWindowController::installAsPageWindow();
        CDrawTool::setDrawShape(CDrawTool::kSelect);
    }
    ~Environment()
    {
        PageViewServices::reset();
        AlbumHostServices::install(nullptr);
        PageViewHostServices::install(nullptr);
        PanelServices::installToolbarController(nullptr);
        PageServices::installDocumentController(nullptr);
        UndoPageServices::installDocumentRoute(nullptr);
        DocumentServices::installHost(nullptr);
        AppServices::install(nullptr);
        CUndoManager::destroyGlobal();
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    QTemporaryDir dir;
    CAlbumManager album;
    std::shared_ptr<jorv::test::FakeDesigner> designer
        = std::make_shared<jorv::test::FakeDesigner>();
    std::shared_ptr<jorv::test::FakeAlbumHost> albumHost
        = std::make_shared<jorv::test::FakeAlbumHost>();
    std::shared_ptr<jorv::test::FakeDocuments> documents
        = std::make_shared<jorv::test::FakeDocuments>();
    std::shared_ptr<jorv::test::FakeUndoDocumentRoute> undoRoute
        = std::make_shared<jorv::test::FakeUndoDocumentRoute>();
    std::shared_ptr<jorv::test::FakeDesignerToolbar> toolbar
        = std::make_shared<jorv::test::FakeDesignerToolbar>();
    std::shared_ptr<jorv::test::FakePageDialogs> dialogs
        = std::make_shared<jorv::test::FakePageDialogs>();
    std::shared_ptr<jorv::test::FakePrograms> programs
        = std::make_shared<jorv::test::FakePrograms>();
    platform::AlertTestHook alerts;
};

// A new page in its window, shown on the offscreen screen.
struct PageWindow {
    explicit PageWindow(Environment& environment)
    {
        document = std::make_unique<QUBDocument>();
        // The page path and the new-page choice travel to the window as the designer passes them.
        document->makeWindowControllers(
            pageview::PageOpening{environment.designer->docPath, environment.designer->newPage});
        controller = dynamic_cast<QUBDrawWindowController*>(document->getWindowController());
        environment.documents->current = document.get();
        controller->window()->resize(800, 600);
        controller->showWindow();
        view = controller->drawView();
    }
    ~PageWindow()
    {
        if (document)
            document->close();
    }

    std::unique_ptr<QUBDocument> document;
    QUBDrawWindowController* controller = nullptr;
    QUBDrawView* view = nullptr;
};

// A shape filled with one colour, at the rectangle (page coordinates).
inline std::shared_ptr<CPaintShape> colouredShape(const platform::Rect& rect,
                                                  const platform::Color& colour)
{
    auto shape = std::make_shared<CPaintShape>(rect, false);
    shape->setPatternTypeForFill(0);
    shape->setPatternArgumentForFill(colour);
    shape->setProperty(EffectProperty::Opacity, 100);
    return shape;
}

// The number of undo steps recorded for the page.
inline int undoSteps(const QUBDocument& document)
{
    return CArrayOfActionNums::getUndoStackObject(&document)->getStackSize();
}

inline QKeyEvent keyEvent(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return QKeyEvent(QEvent::KeyPress, key, modifiers);
}

} // namespace jorv::test::pagewin
