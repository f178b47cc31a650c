// The about box: the program's picture at its own size, its name, its version and the album
// configuration's version.
#include "app/controller/QUBController.h"
#include "app/windows/QUBDummyWindowController.h"

#include "platform/Places.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* addLabel(QWidget& window, QVBoxLayout& layout, const char* name)
{
    auto* label = new QLabel(&window);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignHCenter);
    layout.addWidget(label);
    return label;
}

QDialog* makeAboutWindow(QWidget* parent)
{
    auto* window = new QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("QUBMacAboutDlg"));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(platform::Strings::localized(QStringLiteral("About Jorv Designer")));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(6);
    // The picture fills the top edge to edge; the texts stand centred below it.
    QLabel* image = addLabel(*window, *layout, "otlAboutImage");
    image->setAlignment(Qt::AlignCenter);
    layout->addSpacing(6);
    QLabel* name = addLabel(*window, *layout, "otlName");
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    name->setText(platform::Strings::localized(QStringLiteral("Jorv Designer")));
    addLabel(*window, *layout, "otlVersion");
    addLabel(*window, *layout, "otlConfigVer");
    // The box keeps the size its contents need; it is never squeezed below the picture.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return window;
}

} // namespace

void QUBController::showAboutDlg()
{
    if (!m_aboutWindow)
        m_aboutWindow = makeAboutWindow(m_backdrop ? m_backdrop->window() : nullptr);
    QWidget& window = *m_aboutWindow;
    if (const auto facts = platform::ProgramFacts::forBundle(
            platform::ProgramFacts::name(platform::ProgramNames::kDesigner)))
        window.findChild<QLabel*>(QStringLiteral("otlVersion"))
            ->setText(QStringLiteral("Ver ") + facts->version);
    auto* configVersion = window.findChild<QLabel*>(QStringLiteral("otlConfigVer"));
    configVersion->setText(m_parts.dialogs->jorvVerNo());
    configVersion->setVisible(!configVersion->text().isEmpty());
    const QString imageName = platform::Strings::localized(QStringLiteral("ABT_FILE_PATH"));
    const QPixmap picture(platform::Places::path(platform::Place::Resources) + QLatin1Char('/')
                          + imageName);
    if (!picture.isNull()) {
        auto* image = window.findChild<QLabel*>(QStringLiteral("otlAboutImage"));
        image->setPixmap(picture);
        image->setFixedSize(picture.deviceIndependentSize().toSize());
    }
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.raise();
    window.activateWindow();
}
