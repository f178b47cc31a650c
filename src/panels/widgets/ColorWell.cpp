#include "panels/widgets/ColorWell.h"

#include "platform/Strings.h"

#include <QColorDialog>
#include <QPainter>
#include <QPointer>

namespace {

QPointer<QColorDialog>& sharedPanel()
{
    static QPointer<QColorDialog> panel;
    return panel;
}

// The well the shared panel works for; null when none.
QPointer<ColorWell>& activeWell()
{
    static QPointer<ColorWell> well;
    return well;
}

} // namespace

ColorWell::ColorWell(QWidget* parent)
    : QAbstractButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] { activate(true); });
}

QColorDialog* ColorWell::sharedColorPanel()
{
    if (!sharedPanel()) {
        sharedPanel() = new QColorDialog;
        sharedPanel()->setOption(QColorDialog::DontUseNativeDialog);
        sharedPanel()->setOption(QColorDialog::NoButtons);
        sharedPanel()->setAttribute(Qt::WA_DeleteOnClose, false);
        sharedPanel()->setWindowTitle(
            platform::Strings::localized(QStringLiteral("IDS_COLOUR_PANEL_TITLE")));
        QObject::connect(sharedPanel(), &QColorDialog::currentColorChanged, [](const QColor& c) {
            if (ColorWell* well = activeWell()) {
                well->setColor(c);
                emit well->action();
            }
        });
    }
    return sharedPanel();
}

void ColorWell::setPanelHost(QWidget* host)
{
    QColorDialog* panel = sharedColorPanel();
    if (panel->parentWidget() == host)
        return;
    panel->hide();
    // Owned by a host, the panel is a tool window that stays above it and that the host's
    // modality does not block.
    panel->setParent(host, host ? Qt::Tool : Qt::Dialog);
}

void ColorWell::setColor(const QColor& color)
{
    m_color = color;
    update();
}

bool ColorWell::isActive() const
{
    return activeWell() == this;
}

void ColorWell::activate(bool)
{
    // One panel serves one well at a time: activating a well makes it the only active one.
    activeWell() = this;
    QColorDialog* panel = sharedColorPanel();
    {
        const QSignalBlocker quiet(panel);
        panel->setCurrentColor(m_color);
    }
    panel->show();
    panel->raise();
    emit action();
}

void ColorWell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    painter.setPen(isActive() ? palette().highlight().color() : palette().mid().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(rect().adjusted(4, 4, -4, -4), m_color);
}
