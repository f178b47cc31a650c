// The page window of one page document: a top-level window above the designer's backdrop with
// a scroll view, its rulers and the page view. Loading the window fills the document.
#pragma once

#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"

#include "platform/ScrollView.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QUBDocument;
class QMenu;
class QWidget;

// Made by the document (makeWindowControllers) and alive as long as it; the controller owns its
// window, which owns the scroll view, the rulers, the page view and the two context menus. GUI
// thread only.
class QUBDrawWindowController : public QObject, public IDrawWindowController {
    Q_OBJECT
public:
    // init: the window of the interface "QUBDocument" (not yet loaded), m_bFirstResize YES.
    // The window reads the page the opening names into the document when it loads.
    explicit QUBDrawWindowController(QUBDocument* document, pageview::PageOpening opening = {},
                                     QObject* parent = nullptr);
    // Makes QUBDocument's makeWindowControllers create page windows of this class.
    static void installAsPageWindow();
    ~QUBDrawWindowController() override;

    QUBDocument* document() const { return m_document; }
    QUBDrawView* drawView() override;
    platform::ScrollView* scrollView() const { return otlScrollView; }
    // The window, made and loaded on first request (windowDidLoad runs then).
    QWidget* window();
    bool isWindowLoaded() const { return m_window != nullptr; }
    bool firstResizePending() const { return m_bFirstResize; }

    // Makes this page the one the designer shows: the window shown in front and key, the page
    // current and its view activated at once (a window system activates windows when it gets to
    // it, or not at all), the window main. Outside the dual-page view the other page windows are
    // hidden: only the page the user sees can take an activation or the keyboard.
    void showWindow();
    // makeKeyAndOrderFront: for a shown window: in front, asked to take the keyboard, and its
    // page current at once; nothing for a hidden window.
    void makeKeyAndOrderFront();

    void windowDidLoad();
    void awakeFromNib();
    void windowDidResize();
    void windowDidBecomeKey();
    void windowDidResignKey();
    void windowDidBecomeMain();
    void initializeRulers();
    // "%@ : %@ -- %@": project name, the page's display name and the album type.
    QString windowTitleForDocumentDisplayName(const QString& displayName) const;
    // Reads the frames of its own window and of the gallery and template windows; changes
    // nothing.
    void positionWindow() const {}
    // Sets the window's title from windowTitleForDocumentDisplayName.
    void synchronizeWindowTitleWithDocumentName();
    // The document closes: the window goes.
    void close() override;
    // The window's close button (windowShouldClose:): the designer asks the document; this
    // controller may be gone when the call returns.
    void windowShouldClose();

    // Every page window alive, oldest first (the Window menu lists them).
    static const std::vector<QUBDrawWindowController*>& allControllers();
    // The page window the document shows itself in (QUBDocument::getWindowController), or null.
    static QUBDrawWindowController* of(const QUBDocument* document);
    // The page window that is key (made key last and not resigned since), or null.
    static QUBDrawWindowController* keyWindow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    // Hides every other page window, unless the dual-page view shows two.
    void hideOtherPageWindows();
    void buildContextMenus();

    QUBDocument* m_document;
    // The page the window reads when it loads.
    pageview::PageOpening m_opening;
    std::unique_ptr<QWidget> m_window;
    QPointer<QUBDrawView> m_pDrawView;
    QPointer<platform::ScrollView> otlScrollView;
    bool m_bFirstResize = true;
};
