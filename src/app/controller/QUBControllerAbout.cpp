// The about box: the program's picture at its own size, its name, its version and the album
// configuration's version.
#include "app/controller/QUBController.h"
#include "app/windows/QUBDummyWindowController.h"

#include "panels/widgets/AboutWindow.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds the whole window once. The name and configuration version labels get object names, and
// showAboutDlg finds the latter again by its name, so that string must stay the same in both
// places.
AboutWindow* makeAboutWindow(QWidget* parent)
{
    auto* window = new AboutWindow(QStringLiteral("About Jorv Designer"), parent);
    window->setObjectName(QStringLiteral("QUBMacAboutDlg"));
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    // The program's name stands between the picture and the version.
    auto* name = new QLabel(platform::Strings::localized(QStringLiteral("Jorv Designer")), window);
    name->setObjectName(QStringLiteral("otlName"));
    name->setAlignment(Qt::AlignHCenter);
    QFont bold = name->font();
    bold.setBold(true);
    // Scales from the label's own font, so a 10-point default gives a 14-point name.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    // The cast is unchecked: AboutWindow has to keep a vertical box as its top layout.
    auto* layout = static_cast<QVBoxLayout*>(window->layout());
    // Inserting at the version label's index pushes that label down one place, which puts the name
    // directly above it.
    layout->insertWidget(layout->indexOf(window->otlVersion), name);
    auto* configVersion = new QLabel(window);
    configVersion->setObjectName(QStringLiteral("otlConfigVer"));
    configVersion->setAlignment(Qt::AlignHCenter);
    window->rows().addWidget(configVersion);
    return window;
}

} // namespace

void QUBController::showAboutDlg()
{
    // Built on the first call and reused while the pointer holds; the texts and picture below are
    // refreshed on each call.
    if (!m_aboutWindow)
        m_aboutWindow = makeAboutWindow(m_backdrop ? m_backdrop->window() : nullptr);
    AboutWindow& window = *m_aboutWindow;
    window.setVersion(platform::ProgramFacts::name(platform::ProgramNames::kDesigner));
    auto* configVersion = window.findChild<QLabel*>(QStringLiteral("otlConfigVer"));
    configVersion->setText(m_parts.dialogs->jorvVerNo());
    // An empty version hides the label.
    configVersion->setVisible(!configVersion->text().isEmpty());
    window.setPicture(AboutWindow::picturePath());
    window.present();
}

QWidget* QUBController::aboutWindow() const
{
    return m_aboutWindow;
}
