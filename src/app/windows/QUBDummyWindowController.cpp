// The backdrop window: closing it is the quit command.
#include "app/windows/QUBDummyWindowController.h"

#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowStacking.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Borderless: the window system draws no title bar over the menu bar, and the backdrop is not
// a window the user moves or closes on its own.
class BackdropWindow : public QMainWindow {
public:
    explicit BackdropWindow(app::BackdropHost host)
        : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
        , m_host(std::move(host))
    {
    }

protected:
    // A click on the backdrop brings the current page window to the front (the panels stay in
    // front of it).
    void mousePressEvent(QMouseEvent* event) override
    {
        platform::WindowFrame::orderFront(m_host.currentPageWindow());
        QMainWindow::mousePressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Closing the backdrop asks the same questions as the quit command.
        if (m_host.quit())
            event->accept();
        else
            event->ignore();
    }

private:
    app::BackdropHost m_host;
};

} // namespace

QUBDummyWindowController::QUBDummyWindowController(app::BackdropHost host, QMenuBar* menuBar)
    : m_window(new BackdropWindow(std::move(host)))
    , m_menuBar(menuBar)
{
    m_window->setObjectName(QStringLiteral("QUBDummyWindow"));
    m_window->setWindowTitle(platform::Strings::localized(QStringLiteral("Jorv Designer")));
    m_menuPanel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_menuPanel->setObjectName(QStringLiteral("QUBDummyMenuPanel"));
    m_menuPanel->setWindowTitle(m_window->windowTitle());
    auto* column = new QVBoxLayout(m_menuPanel);
    column->setContentsMargins(0, 0, 0, 0);
    if (menuBar)
        column->setMenuBar(menuBar);
    platform::WindowStacking::makePanel(m_menuPanel);
    auto* backdrop = new QLabel(m_window);
    backdrop->setObjectName(QStringLiteral("backdrop"));
    backdrop->setAutoFillBackground(true);
    QPalette palette = backdrop->palette();
    palette.setColor(QPalette::Window, QUBDummyWindowController::backdropGrey());
    backdrop->setPalette(palette);
    m_window->setCentralWidget(backdrop);
    // Behind the page windows and the panels, also when a click on its menu bar raises it.
    platform::WindowFrame::setLevel(m_window, platform::WindowFrame::kBackdropLevel);
}

QUBDummyWindowController::~QUBDummyWindowController()
{
    delete m_menuPanel.data();
    delete m_window.data();
}

QColor QUBDummyWindowController::backdropGrey()
{
    return QColor::fromRgbF(0.549f, 0.549f, 0.549f, 1.0f);
}

void QUBDummyWindowController::showWindow()
{
    if (!m_window)
        return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        if (!m_window->isVisible())
            m_window->setGeometry(screen->availableGeometry());
    m_window->show();
    // The backdrop stays behind the panels and page windows, whoever keeps the stacking order.
    m_window->lower();
    placeMenuPanel();
    if (m_menuPanel && m_menuBar && !m_menuBar->isHidden())
        platform::WindowFrame::orderFront(m_menuPanel);
}

void QUBDummyWindowController::placeMenuPanel()
{
    if (!m_menuPanel || !m_window)
        return;
    // Along the backdrop's top, as tall as the menu bar.
    const QRect backdrop = m_window->geometry();
    const int height = m_menuBar ? m_menuBar->sizeHint().height() : 0;
    m_menuPanel->setGeometry(backdrop.x(), backdrop.y(), backdrop.width(), height);
}

void QUBDummyWindowController::setMenuBarVisible(bool visible)
{
    if (!m_menuBar || !m_menuPanel)
        return;
    m_menuBar->setVisible(visible);
    if (visible && m_window && m_window->isVisible()) {
        placeMenuPanel();
        platform::WindowFrame::orderFront(m_menuPanel);
    } else if (!visible) {
        m_menuPanel->hide();
    }
}

// ---- The dual backdrop ----

namespace {

class DualBackdropWindow : public QWidget {
public:
    explicit DualBackdropWindow(app::BackdropHost host)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
        , m_host(std::move(host))
    {
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        platform::WindowFrame::orderFront(m_host.currentPageWindow());
        QWidget::mousePressEvent(event);
    }

private:
    app::BackdropHost m_host;
};

} // namespace

QUBDummyDualWindowController::QUBDummyDualWindowController(app::BackdropHost host)
    : m_window(std::make_unique<DualBackdropWindow>(std::move(host)))
{
    m_window->setObjectName(QStringLiteral("QUBDummyDualWindow"));
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QUBDummyWindowController::backdropGrey());
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
}

QUBDummyDualWindowController::~QUBDummyDualWindowController() = default;

void QUBDummyDualWindowController::showWindow()
{
    m_window->show();
}
