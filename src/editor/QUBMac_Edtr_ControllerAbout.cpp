// The editor's Help menu, its About window and its user guide.
#include "editor/QUBMac_Edtr_Controller.h"
#include "editor/QUBMac_Edtr_ToolbarController.h"

#include "panels/widgets/AboutWindow.h"
#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

namespace editor {

namespace {

// Both the menu check and the opening ask for the path here, so they look at the same file.
QString helpDocument()
{
    return platform::Places::path(platform::Place::EditorHelp);
}

} // namespace

// Each action gets an object name beside its lambda, so it can be found by name without regard to
// its translated text.
void QUBMac_Edtr_Controller::buildHelpMenu()
{
    m_helpMenu = new QMenu(platform::Strings::localized(QStringLiteral("Help")), m_bkGnd);
    m_helpMenu
        ->addAction(platform::Strings::localized(QStringLiteral("About Jorv Editor")), this,
                    [this] { onAbout(); })
        ->setObjectName(QStringLiteral("onAbout:"));
    // The action pointer is kept because its enabled state is worked out again each time the menu
    // is about to show, not once when the menu is built.
    QAction* help = m_helpMenu->addAction(
        platform::Strings::localized(QStringLiteral("Jorv Editor Help")), this,
        [this] { onShowHelp(); });
    help->setObjectName(QStringLiteral("onShowHelp:"));
    // The guide is offered when it is shipped.
    connect(m_helpMenu, &QMenu::aboutToShow, help,
            [help] { help->setEnabled(platform::Fs::isRegularFile(helpDocument())); });
}

void QUBMac_Edtr_Controller::onShowHelp()
{
    // The file is tested again here, since it may have gone after the menu enabled the action, and
    // onShowHelp can also be called without the menu. A missing guide leaves the call without
    // effect.
    const QString help = helpDocument();
    if (platform::Fs::isRegularFile(help))
        platform::ProgramLauncher::openWithDesktop(help);
}

void QUBMac_Edtr_Controller::onAbout()
{
    if (!m_about) {
        // A window of the program above its tool window, owned by that window when there is one.
        m_about = new AboutWindow(QStringLiteral("About Jorv Editor"), m_toolbar);
        platform::WindowFrame::setLevel(m_about, platform::WindowFrame::kFloatingLevel + 1);
    }
    // Set on every call, not just when the window is made, so a reused window is filled again
    // before it is presented.
    m_about->setPicture(AboutWindow::picturePath());
    m_about->setVersion(platform::ProgramFacts::name(platform::ProgramNames::kEditor));
    m_about->present();
}

AboutWindow* QUBMac_Edtr_Controller::getAboutDialog() const
{
    return m_about;
}

// The null test comes first, so this answers false until onAbout has made the window.
bool QUBMac_Edtr_Controller::aboutIsKey() const
{
    return m_about && m_about->isVisible() && QApplication::activeWindow() == m_about;
}

// Does nothing when the window was never made or is hidden, so commands can call it without
// checking first.
void QUBMac_Edtr_Controller::closeAbout()
{
    if (m_about && m_about->isVisible())
        m_about->close();
}

} // namespace editor
