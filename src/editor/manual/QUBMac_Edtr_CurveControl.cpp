#include "editor/manual/QUBMac_Edtr_CurveControl.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/manual/BSPCurve.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ManualCorrections.h"
#include "editor/manual/ToolWidgets.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

namespace {

// What the position fields show when there is no position.
const QString kNoPosition = QString(23, QLatin1Char(' '));

} // namespace

QUBMac_Edtr_CurveControl::QUBMac_Edtr_CurveControl(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QUBMac_Edtr_CurveControl"));
    // Clicks on the curves focus the tool, which hands keys to the visible curve.
    setFocusPolicy(Qt::ClickFocus);
    auto* column = new QVBoxLayout(this);
    // The tab page is narrow: the curve view needs its full 256 points.
    column->setContentsMargins(0, 4, 0, 4);
    m_otlSelection = tool::makePopup(this, QStringLiteral("otlSelection"),
                                     {"Master", "Red", "Green", "Blue"});
    connect(m_otlSelection, &QComboBox::activated, this, [this] { onSelectionChanged(); });
    column->addWidget(m_otlSelection);
    m_otlCurve = new QFrame(this);
    m_otlCurve->setObjectName(QStringLiteral("otlCurve"));
    auto* host = new QVBoxLayout(m_otlCurve);
    host->setContentsMargins(0, 0, 0, 0);
    const QColor colours[] = {Qt::black, Qt::red, Qt::green, Qt::blue};
    for (std::size_t k = 0; k < m_views.size(); ++k) {
        auto* view = new BSPCurve(m_otlCurve);
        view->setObjectName(QStringLiteral("BSPCurve%1").arg(k));
        view->setViewColor(colours[k]);
        view->setShowPos([this](int x, int y) { ShowPos(x, y); });
        view->setUpdateImage([this] { UpdateImage(); });
        host->addWidget(view);
        view->setVisible(k == 0);
        m_views[k] = view;
    }
    column->addWidget(m_otlCurve, 0, Qt::AlignHCenter);
    auto* texts = new QHBoxLayout;
    m_otlInputText = new QLineEdit(kNoPosition, this);
    m_otlInputText->setObjectName(QStringLiteral("otlInputText"));
    m_otlOutputText = new QLineEdit(kNoPosition, this);
    m_otlOutputText->setObjectName(QStringLiteral("otlOutputText"));
    for (QLineEdit* text : {m_otlInputText, m_otlOutputText}) {
        text->setReadOnly(true);
        text->setFrame(false);
        text->setFocusPolicy(Qt::NoFocus);
        texts->addWidget(text);
    }
    column->addLayout(texts);
    tool::addResetButtons(
        this, column, m_otlReset, m_otlResetAll, [this] { onReset(); }, [this] { onResetAll(); });
}

void QUBMac_Edtr_CurveControl::setControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_otlInputText, m_otlOutputText, m_otlReset, m_otlResetAll, m_otlSelection})
        control->setEnabled(enabled);
}

void QUBMac_Edtr_CurveControl::showView(int k)
{
    for (std::size_t i = 0; i < m_views.size(); ++i)
        m_views[i]->setVisible(int(i) == k);
    m_iCurrentView = k;
}

void QUBMac_Edtr_CurveControl::onSelectionChanged()
{
    const int k = m_otlSelection->currentIndex();
    if (k < 0 || k >= int(m_views.size()))
        return;
    showView(k);
    // A display index left past the points (they were removed since) shows no position.
    if (const auto shown = m_views[std::size_t(k)]->curve().displayPosition())
        ShowPos(shown->first, shown->second);
    else
        clearTexts();
}

void QUBMac_Edtr_CurveControl::ShowPos(int x, int y)
{
    m_otlInputText->setText(
        QStringLiteral("%1 %2").arg(platform::Strings::localized(QStringLiteral("Input:"))).arg(x));
    m_otlOutputText->setText(QStringLiteral("%1 %2")
                                 .arg(platform::Strings::localized(QStringLiteral("Output:")))
                                 .arg(y));
}

void QUBMac_Edtr_CurveControl::clearTexts()
{
    m_otlInputText->setText(kNoPosition);
    m_otlOutputText->setText(kNoPosition);
}

void QUBMac_Edtr_CurveControl::onReset()
{
    clearTexts();
    BSPCurve* view = m_views[std::size_t(m_iCurrentView)];
    view->reset();
    view->changed();
}

void QUBMac_Edtr_CurveControl::doReset()
{
    clearTexts();
    for (BSPCurve* view : m_views)
        view->reset();
    m_otlSelection->setCurrentIndex(0);
    showView(0);
}

void QUBMac_Edtr_CurveControl::onResetAll()
{
    if (!tool::askResetAll())
        return;
    doReset();
    m_views[0]->changed();
}

ChannelTables QUBMac_Edtr_CurveControl::tables() const
{
    return ChannelTables::compose(m_views[0]->LUT().data(), m_views[1]->LUT().data(),
                                  m_views[2]->LUT().data(), m_views[3]->LUT().data());
}

void QUBMac_Edtr_CurveControl::UpdateImage()
{
    if (m_apply) {
        m_apply(tables());
        return;
    }
    QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::current();
    if (!document)
        return;
    std::array<SplineCurve, 4> curves;
    for (std::size_t k = 0; k < m_views.size(); ++k)
        curves[k] = m_views[k]->curve();
    document->setCurves(curves, tables());
}

void QUBMac_Edtr_CurveControl::showCorrections(const ManualCorrections& corrections)
{
    for (std::size_t k = 0; k < m_views.size(); ++k) {
        SplineCurve& curve = m_views[k]->curve();
        curve = corrections.curves[k];
        // No press, drag or chosen point carries over from where the curve was last edited.
        curve.mouseUp();
        curve.mouseExited();
        curve.takeChanged();
        m_views[k]->update();
    }
    onSelectionChanged();
}

void QUBMac_Edtr_CurveControl::keyDown(QKeyEvent* event)
{
    const int k = m_otlSelection->currentIndex();
    if (k >= 0 && k < int(m_views.size()))
        m_views[std::size_t(k)]->keyDown(event);
}

void QUBMac_Edtr_CurveControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        keyDown(event);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace editor
