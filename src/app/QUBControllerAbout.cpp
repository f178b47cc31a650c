// The about box: version, album configuration version and the about picture.
#include "app/QUBController.h"
#include "app/QUBDummyWindowController.h"

#include "platform/Places.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

// Builds the about dialog on the first call, keeps it in m_aboutWindow, and on each call fills it
// again, centres it and brings it to the front. The labels are found by object name, so the names
// given while building must match those looked up below. Missing program facts or a missing
// picture leave their label as it was, and the box still opens.
void QUBController::showAboutDlg()
{
    if (!m_aboutWindow) {
        auto* window = new QDialog(m_backdrop ? m_backdrop->window() : nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        window->setObjectName(QStringLiteral("QUBMacAboutDlg"));
        // Closing only hides the dialog, so the next call can reuse it with its labels.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->setWindowTitle(platform::Strings::localized(QStringLiteral("About Jorv Designer")));
        auto* layout = new QVBoxLayout(window);
        auto* image = new QLabel(window);
        image->setObjectName(QStringLiteral("otlAboutImage"));
        auto* version = new QLabel(window);
        version->setObjectName(QStringLiteral("otlVersion"));
        auto* configVersion = new QLabel(window);
        configVersion->setObjectName(QStringLiteral("otlConfigVer"));
        layout->addWidget(image);
        layout->addWidget(version);
        layout->addWidget(configVersion);
        m_aboutWindow = window;
    }
    QWidget& window = *m_aboutWindow;
    if (const auto facts = platform::ProgramFacts::forBundle(QStringLiteral("Jorv Designer.app")))
        window.findChild<QLabel*>(QStringLiteral("otlVersion"))->setText(QStringLiteral("Ver ") + facts->version);
    window.findChild<QLabel*>(QStringLiteral("otlConfigVer"))->setText(m_parts.dialogs->jorvVerNo());
    // The file name comes from the localized strings, so the picture can differ by language.
    const QString imageName = platform::Strings::localized(QStringLiteral("ABT_FILE_PATH"));
    const QPixmap picture(platform::Places::path(platform::Place::Resources) + QLatin1Char('/') + imageName);
    if (!picture.isNull())
        window.findChild<QLabel*>(QStringLiteral("otlAboutImage"))->setPixmap(picture);
    // The size must be settled before centring, which uses it: a 400 x 300 window on a 1920 x 1080
    // area at the origin moves to (760, 390).
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.raise();
    window.activateWindow();
}
