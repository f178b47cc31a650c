#include "panels/widgets/QUBuBitmapButton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

BitmapButtonBuild& programBuild()
{
    static BitmapButtonBuild build = BitmapButtonBuild::designer();
    return build;
}

} // namespace

QUBuBitmapButton::QUBuBitmapButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_build(programBuild())
{
    // The check state carries the on/off state; which clicks change it is the kind's business.
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // An owner that sets the state directly gets the look of it too (a disabled button keeps
    // look 1).
    connect(this, &QAbstractButton::toggled, this, [this] {
        if (m_enabled)
            showStateLook();
    });
}

void QUBuBitmapButton::setBuild(BitmapButtonBuild build)
{
    programBuild() = std::move(build);
}

const BitmapButtonBuild& QUBuBitmapButton::build()
{
    return programBuild();
}

void QUBuBitmapButton::setButtonType(std::uint16_t kind)
{
    m_kind = kind;
}

void QUBuBitmapButton::setStrip(std::shared_ptr<const BitmapStrip> strip)
{
    m_strip = std::move(strip);
    updateGeometry();
    update();
}

void QUBuBitmapButton::setTitle(const QString& title)
{
    m_title = title;
    setStrip(BitmapStrips::named(title));
    showPushLook();
}

void QUBuBitmapButton::setImages(const QPixmap& off, const QPixmap& on)
{
    setStrip(BitmapStrip::composed(off.toImage(), on.toImage()));
    if (m_enabled)
        useBitmapImageType(isChecked() ? On : Normal);
    else
        useBitmapImageType(Disabled);
}

void QUBuBitmapButton::showPushLook()
{
    if (m_kind == PushButton)
        useBitmapImageType(m_enabled ? Normal : Disabled);
}

void QUBuBitmapButton::showStateLook()
{
    useBitmapImageType(isChecked() ? On : Normal);
}

void QUBuBitmapButton::setState(int state)
{
    if (!m_enabled || (m_kind != ToggleButton && m_kind != RadioButton))
        return;
    setChecked(state != 0);
    showStateLook();
}

void QUBuBitmapButton::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Qt's flag follows, so that clicks from code, shortcuts and focus agree with the button.
    QWidget::setEnabled(enabled);
    if (enabled) {
        useBitmapImageType(m_kind == RadioButton && isChecked() ? On : Normal);
        return;
    }
    useBitmapImageType(Disabled);
    // Straight to off: the state's own look would replace look 1.
    if (m_kind == ToggleButton)
        setChecked(false);
}

void QUBuBitmapButton::setBorder(bool border)
{
    if (!m_enabled || m_kind != RadioButton)
        return;
    m_showBorder = border;
    // A button whose picture was composed (setImages) has no strips by title: it keeps its own.
    if (auto strip = BitmapStrips::named(border ? m_alternateTitle : m_title))
        setStrip(std::move(strip));
    showStateLook();
}

void QUBuBitmapButton::useBitmapImageType(int look)
{
    if (!m_strip || m_strip->band(look).isNull())
        return;
    if (look == m_look)
        return;
    m_look = look;
    update();
}

QImage QUBuBitmapButton::shownImage() const
{
    return m_strip ? m_strip->band(m_look) : QImage();
}

QSize QUBuBitmapButton::sizeHint() const
{
    return m_strip ? m_strip->bandSize().toSize() : QSize(24, 24);
}

void QUBuBitmapButton::paintEvent(QPaintEvent*)
{
    const QImage picture = shownImage();
    if (picture.isNull())
        return;
    QPainter painter(this);
    const QSizeF size = m_strip->bandSize();
    painter.drawImage(
        QRectF(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size),
        picture);
}
