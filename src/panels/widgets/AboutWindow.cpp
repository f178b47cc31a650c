// The programs' About window: picture, version, the program's own rows.
#include "panels/widgets/AboutWindow.h"

#include "platform/Fs.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

// Sets up the frame with no picture and no version text. setPicture, setVersion and the program's
// own rows fill it, and present comes last because it centres the window by the size its contents
// then need.
AboutWindow::AboutWindow(const QString& titleKey, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("otlAbout"));
    setWindowTitle(platform::Strings::localized(titleKey));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->setSpacing(6);
    // The picture fills the top edge to edge; the texts stand centred below it.
    otlAboutImage = new QLabel(this);
    otlAboutImage->setObjectName(QStringLiteral("otlAboutImage"));
    otlAboutImage->setAlignment(Qt::AlignCenter);
    // A hidden label takes no room in the layout, so without a picture the window starts at the
    // version.
    otlAboutImage->hide();
    layout->addWidget(otlAboutImage);
    otlVersion = new QLabel(this);
    otlVersion->setObjectName(QStringLiteral("otlVersion"));
    otlVersion->setAlignment(Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(otlVersion);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(16, 0, 16, 0);
    m_rows->setSpacing(6);
    layout->addLayout(m_rows);
    // The window keeps the size its contents need; it is never squeezed below the picture.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString AboutWindow::picturePath()
{
    // No separator is put between the two parts, so the folder or the localized value has to bring
    // it.
    return platform::Fs::programsFolder()
        + platform::Strings::localized(QStringLiteral("ABT_FILE_PATH"));
}

void AboutWindow::setPicture(const QString& path)
{
    const QPixmap picture(path);
    // Set on both paths, so a failed load also hides a picture shown earlier.
    otlAboutImage->setVisible(!picture.isNull());
    if (picture.isNull())
        return;
    otlAboutImage->setPixmap(picture);
    // Measured in logical pixels: 400 x 200 pixels at a device ratio of 2 take 200 x 100.
    otlAboutImage->setFixedSize(picture.deviceIndependentSize().toSize());
}

void AboutWindow::setVersion(const QString& bundleName)
{
    if (const auto facts = platform::ProgramFacts::forBundle(bundleName))
        otlVersion->setText(QStringLiteral("Ver ") + facts->version);
}

void AboutWindow::present()
{
    // The size must be settled before centring, which uses rect(). A 400 x 300 window on a 1920 x
    // 1080 area goes to (959 - 199, 539 - 149) = (760, 390).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}
