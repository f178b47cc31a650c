// The backdrop window: closing it is the quit command.
#include "app/QUBDummyWindowController.h"

#include "app/QUBController.h"

#include "platform/Strings.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>

namespace {

// Keeps only a reference to the controller, which must therefore outlive the window.
class BackdropWindow : public QMainWindow {
public:
    explicit BackdropWindow(QUBController& controller) : m_controller(controller) {}

protected:
    // Once the controller is terminating, the close is accepted without calling terminate() again;
    // before that its answer decides, and false keeps the window open.
    void closeEvent(QCloseEvent* event) override
    {
        // Closing the backdrop asks the same questions as the quit command.
        if (m_controller.isTerminating() || m_controller.terminate())
            event->accept();
        else
            event->ignore();
    }

private:
    QUBController& m_controller;
};

} // namespace

QUBDummyWindowController::QUBDummyWindowController(QUBController& controller, QMenuBar* menuBar)
    : m_window(new BackdropWindow(controller))
{
    m_window->setObjectName(QStringLiteral("QUBDummyWindow"));
    m_window->setWindowTitle(platform::Strings::localized(QStringLiteral("Jorv Designer")));
    m_window->setMenuBar(menuBar);
    auto* backdrop = new QLabel(m_window);
    backdrop->setObjectName(QStringLiteral("backdrop"));
    // A plain label does not paint its own background, so without this the palette's Window colour
    // set below would not fill it.
    backdrop->setAutoFillBackground(true);
    QPalette palette = backdrop->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    backdrop->setPalette(palette);
    m_window->setCentralWidget(backdrop);
}

QUBDummyWindowController::~QUBDummyWindowController()
{
    // The window takes its menu bar and central label with it. If Qt has already destroyed the
    // window, the QPointer reads null and the delete does nothing.
    delete m_window.data();
}

void QUBDummyWindowController::showWindow()
{
    if (!m_window)
        return;
    // Without a primary screen the window keeps whatever geometry it has and is still shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_window->setGeometry(screen->availableGeometry());
    m_window->show();
    m_window->raise();
}
