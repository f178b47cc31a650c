// The file commands' modal panels.
#include "viewer/FilePanel.h"

#include "platform/Strings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace viewer {

FilePanel::FilePanel(const QString& objectName, const QString& promptKey, const QString& checkKey,
                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_VIEWER")));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    setPalette(grey);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(platform::Strings::localized(promptKey), this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setMinimumWidth(280);
    column->addWidget(m_field);
    // Without a key m_check stays null, so checkBox() must be tested before use.
    if (!checkKey.isEmpty()) {
        m_check = new QCheckBox(platform::Strings::localized(checkKey), this);
        m_check->setObjectName(QStringLiteral("btnOrgName"));
        column->addWidget(m_check);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(platform::Strings::localized(QStringLiteral("OK")),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(platform::Strings::localized(QStringLiteral("Cancel")),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    column->addWidget(buttons);
    // OK only emits okPressed and leaves the panel open, so the controller can refuse the input;
    // Cancel ends it directly.
    connect(ok, &QPushButton::clicked, this, &FilePanel::okPressed);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setModal(true);
}

void FilePanel::place()
{
    // The size must be settled before the centring below reads width() and height().
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize visible = screen->availableGeometry().size();
        // A 300 by 120 panel on a visible area of 1920 by 1040 goes to 810, 460.
        move(visible.width() / 2 - width() / 2, visible.height() / 2 - height() / 2);
    }
}

void FilePanel::done(int result)
{
    // Cleared before the base class hides the window: the hiding can itself deactivate the panel,
    // and changeEvent would then call reject() and enter done() a second time.
    m_hadFocus = false;
    QDialog::done(result);
}

void FilePanel::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only a panel that really had the focus ends when it loses it (offscreen tests never
    // activate windows).
    // An alert over the panel takes the focus without ending it; another program taking it does.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible() && m_hadFocus
        && !QApplication::activeWindow())
        reject();
    // Set only on a real activation and cleared by done(), so a panel shown again must first gain
    // the focus anew before losing it can end it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_hadFocus = true;
}

} // namespace viewer
