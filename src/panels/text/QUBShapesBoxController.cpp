#include "panels/text/QUBShapesBoxController.h"

#include "panels/QUB_Mac_TextFieldFormatter.h"
#include "panels/QUBuBitmapButton.h"
#include "panels/TECustomSlider.h"
#include "panels/TextField.h"
#include "panels/dialogs/CColourPicker.h"
#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/text/FillPriming.h"
#include "panels/text/PanelPage.h"
#include "panels/text/TextPanelServices.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/view/QUBDrawView.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

const QString kPreferences = QStringLiteral("Preferences");

} // namespace

QUBShapesBoxController::QUBShapesBoxController(QWidget* parent)
    : QWidget(parent)
{
    buildControls();
    awakeFromNib();
}

QUBShapesBoxController::~QUBShapesBoxController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void QUBShapesBoxController::awakeFromNib()
{
    for (QUBuBitmapButton* tool : m_tools)
        tool->setButtonType(QUBuBitmapButton::RadioButton);
    otlReset->setButtonType(QUBuBitmapButton::PushButton);
    // A drawing tool that is on can be clicked again.
    for (std::size_t i = 1; i < m_tools.size(); ++i)
        m_tools[i]->setRespondFlag(true);

    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    const std::array<std::pair<TECustomSlider*, float>, 3> sliders{
        {{otlShapeOpacity, 0.0f}, {otlOutlineThickness, 0.0f}, {otlOutlineOpacity, 100.0f}}};
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    for (const auto& [slider, cutoff] : sliders) {
        slider->setRange(0, 100);
        slider->setSliderAttributes(red, red, cutoff);
        center.addObserver(
            this, QString::fromLatin1(TECustomSlider::kMouseUpNotification),
            [this](const QObject* sender) { onSliderMouseUp(sender); }, slider);
    }
    connect(otlShapeOpacity, &TECustomSlider::action, this, [this] { doShapeOpacity(); });
    connect(otlOutlineThickness, &TECustomSlider::action, this, [this] { doOutLineThickness(); });
    connect(otlOutlineOpacity, &TECustomSlider::action, this, [this] { doOutLineOpacity(); });

    for (TextField* field : {otltxtShapeOpacity, otltxtOutlineThickness, otltxtOutlineOpacity}) {
        auto* formatter = new QUB_Mac_TextFieldFormatter(field);
        formatter->setFormat(QStringLiteral("##0"));
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(3);
        formatter->setMinAndMaxVal(0, 100);
        field->setValidator(formatter);
        field->setMaxMinVal(100, 0);
    }
    connect(otltxtShapeOpacity, &TextField::editingFinished, this, [this] { doShapeOpacityTxt(); });
    connect(otltxtOutlineThickness, &TextField::editingFinished, this,
            [this] { doOutLineThicknessTxt(); });
    connect(otltxtOutlineOpacity, &TextField::editingFinished, this,
            [this] { doOutLineOpacityTxt(); });

    otlShapeOpacity->setToolTip(textpanels::localized("Shape Opacity"));
    otlOutlineThickness->setToolTip(textpanels::localized("IDS_OUTLINE"));
    otlOutlineOpacity->setToolTip(textpanels::localized("Outline Opacity"));
    m_btnOutlineColor->setToolTip(textpanels::localized("Outline Color"));
    m_btnFillColor->setToolTip(textpanels::localized("Fill Color"));
    constexpr const char* kToolTips[] = {"Selection Tool <Esc>", "Rectangle", "Rounded Rectangle",
                                         "Ellipse", "Line"};
    for (std::size_t i = 0; i < m_tools.size(); ++i)
        m_tools[i]->setToolTip(textpanels::localized(kToolTips[i]));
    otlReset->setToolTip(textpanels::localized("Reset"));

    paintOutlineButton(platform::Color::white());
    setInitialValues();
}

// ---- Tools ----

void QUBShapesBoxController::pressShapesBtn(int tag)
{
    if (tag == 6) {
        btnOutlineClrClk();
    } else if (tag >= 1 && tag <= 5) {
        TextPanelServices::host().setToolFlags(tag != 1, tag == 1);
        if (tag == 1) {
            setCheck(0);
            otlArrow()->setState(1);
        }
    }
    auto* view = dynamic_cast<QUBDrawView*>(textpanels::currentPage().view);
    if (view == nullptr)
        return;
    switch (tag) {
    case 1: view->onDrawSelect(); break;
    case 2: view->onDrawRect(); break;
    case 3: view->onDrawRoundRect(); break;
    case 4: view->onDrawEllipse(); break;
    case 5: view->onDrawLine(); break;
    default: break;
    }
    view->makeWindowKey();
}

void QUBShapesBoxController::setCheck(int state)
{
    for (QUBuBitmapButton* tool : m_tools)
        tool->setState(state);
}

// ---- Sliders and fields ----

void QUBShapesBoxController::liveSlider(TECustomSlider* slider, TextField* field,
                                        std::int32_t& value, const char* key)
{
    value = slider->value();
    field->setIntValue(value);
    AppServices::writeProfileInt(kPreferences, QString::fromLatin1(key), value);
}

void QUBShapesBoxController::doShapeOpacity()
{
    liveSlider(otlShapeOpacity, otltxtShapeOpacity, m_nTransparency, "ShapeOpacity");
}

void QUBShapesBoxController::doOutLineThickness()
{
    liveSlider(otlOutlineThickness, otltxtOutlineThickness, m_nPenSize, "OutLineThickness");
}

void QUBShapesBoxController::doOutLineOpacity()
{
    liveSlider(otlOutlineOpacity, otltxtOutlineOpacity, m_nOutlineOpacity, "OutLineOpacity");
}

void QUBShapesBoxController::onSliderMouseUp(const QObject* slider)
{
    if (slider == otlShapeOpacity)
        commonFunctionForSliders(kShapeOpacitySlider);
    else if (slider == otlOutlineThickness)
        commonFunctionForSliders(kThicknessSlider);
    else if (slider == otlOutlineOpacity)
        commonFunctionForSliders(kOutlineOpacitySlider);
}

bool QUBShapesBoxController::editToSlider(int id, int min, int max, TECustomSlider* slider,
                                          TextField* field, std::int32_t& value)
{
    const int entered = field->intValue();
    const char* key = id == kShapeOpacityField ? "ShapeOpacity"
        : id == kThicknessField                ? "OutLineThickness"
                                               : "OutLineOpacity";
    AppServices::writeProfileInt(kPreferences, QString::fromLatin1(key), entered);
    if (entered < 0 || entered < min || entered > max)
        return false;
    value = entered;
    slider->setValue(entered);
    return true;
}

void QUBShapesBoxController::finishField(int fieldId, int sliderId, TECustomSlider* slider,
                                         TextField* field, std::int32_t& value)
{
    if (editToSlider(fieldId, 0, 100, slider, field, value))
        commonFunctionForSliders(sliderId);
}

void QUBShapesBoxController::doShapeOpacityTxt()
{
    finishField(kShapeOpacityField, kShapeOpacitySlider, otlShapeOpacity, otltxtShapeOpacity,
                m_nTransparency);
}

void QUBShapesBoxController::doOutLineThicknessTxt()
{
    finishField(kThicknessField, kThicknessSlider, otlOutlineThickness, otltxtOutlineThickness,
                m_nPenSize);
}

void QUBShapesBoxController::doOutLineOpacityTxt()
{
    finishField(kOutlineOpacityField, kOutlineOpacitySlider, otlOutlineOpacity,
                otltxtOutlineOpacity, m_nOutlineOpacity);
}

void QUBShapesBoxController::commonFunctionForSliders(int id)
{
    const textpanels::PanelPage page = textpanels::currentPage();
    if (!page.hasView())
        return;
    const undo::PaintObjList selection = page.selection();
    textpanels::editStep(*page.view, selection, textpanels::isShapeOrLine,
                         [this, id](CPaintObj& object) {
                             const bool line = object.isLineObject();
                             if (id == kThicknessSlider)
                                 object.setProperty(line ? EffectProperty::LineSize
                                                         : EffectProperty::OuterOutlineWidth,
                                                    m_nPenSize);
                             else if (id == kOutlineOpacitySlider)
                                 object.setProperty(line ? EffectProperty::LineOpacity
                                                         : EffectProperty::OuterOutlineOpacity,
                                                    m_nOutlineOpacity);
                             else if (id == kShapeOpacitySlider)
                                 object.setProperty(EffectProperty::Opacity, m_nTransparency);
                         });
    textpanels::reselect(selection, textpanels::isShapeOrLine);
    page.view->redraw();
    page.view->makeWindowKey();
}

// ---- Showing values ----

void QUBShapesBoxController::setInitialValues()
{
    m_nTransparency = AppServices::getProfileInt(kPreferences, QStringLiteral("ShapeOpacity"), 0);
    m_nPenSize = AppServices::getProfileInt(kPreferences, QStringLiteral("OutLineThickness"), 0);
    m_nOutlineOpacity = AppServices::getProfileInt(kPreferences, QStringLiteral("OutLineOpacity"),
                                                   100);
    refreshSliders();
}

void QUBShapesBoxController::refreshSliders()
{
    otlShapeOpacity->setValue(m_nTransparency);
    otltxtShapeOpacity->setIntValue(m_nTransparency);
    otlOutlineThickness->setValue(m_nPenSize);
    otltxtOutlineThickness->setIntValue(m_nPenSize);
    otlOutlineOpacity->setValue(m_nOutlineOpacity);
    otltxtOutlineOpacity->setIntValue(m_nOutlineOpacity);
}

void QUBShapesBoxController::refreshSlidersForLine()
{
    refreshSliders();
    otlShapeOpacity->setValue(0);
}

void QUBShapesBoxController::setValue(const CPaintObj* object)
{
    if (object == nullptr)
        return;
    if (object->isLineObject()) {
        m_nPenSize = object->getIntPropertyValue(EffectProperty::LineSize);
        m_nOutlineOpacity = object->getIntPropertyValue(EffectProperty::LineOpacity);
        refreshSliders();
        return;
    }
    m_nTransparency = object->getIntPropertyValue(EffectProperty::Opacity);
    m_nPenSize = object->getIntPropertyValue(EffectProperty::OuterOutlineWidth);
    m_nOutlineOpacity = object->getIntPropertyValue(EffectProperty::OuterOutlineOpacity);
    refreshSliders();
    const QString title = textpanels::titleOfFillType(textpanels::fillOf(*object).type);
    if (!title.isEmpty())
        textpanels::setFillTitle(*m_btnFillColor, title);
}

void QUBShapesBoxController::setControls(bool enable)
{
    for (QWidget* control : std::initializer_list<QWidget*>{
             otlShapeOpacity, otlOutlineThickness, otlOutlineOpacity, otltxtShapeOpacity,
             otltxtOutlineThickness, otltxtOutlineOpacity, m_btnFillColor, m_btnOutlineColor})
        control->setEnabled(enable);
    otlReset->setEnabled(enable);
    const textpanels::PanelPage page = textpanels::currentPage();
    for (const undo::PaintObjPtr& object : page.selection()) {
        if (!textpanels::isShapeOrLine(*object))
            continue;
        if (const auto color = object->getColorPropertyValue(EffectProperty::OuterOutlineColor))
            paintOutlineButton(*color);
    }
}

void QUBShapesBoxController::enableControls(bool enable)
{
    setControls(enable);
    for (QUBuBitmapButton* tool : m_tools)
        tool->setEnabled(enable);
}

void QUBShapesBoxController::fillColorForShape(bool enable)
{
    m_btnFillColor->setEnabled(enable);
    otltxtShapeOpacity->setEnabled(enable);
    otlShapeOpacity->setEnabled(enable);
}

int QUBShapesBoxController::getSelectedObjsPosition() const
{
    (void)textpanels::currentPage().selection();
    return 0;
}

// ---- Reset ----

void QUBShapesBoxController::doReset()
{
    const textpanels::PanelPage page = textpanels::currentPage();
    if (!page.hasView())
        return;
    const undo::PaintObjList selection = page.selection();
    textpanels::editStep(
        *page.view, selection, textpanels::isShapeOrLine, [this](CPaintObj& object) {
            object.m_bValueChanged = true;
            if (object.isLineObject()) {
                object.setProperty(EffectProperty::LineSize, 2);
                object.setProperty(EffectProperty::LineOpacity, 100);
            } else {
                m_nTransparency = 0;
                m_nPenSize = 1;
                m_nOutlineOpacity = 100;
                object.setProperty(EffectProperty::Opacity, m_nTransparency);
                object.setProperty(EffectProperty::OuterOutlineWidth, m_nPenSize);
                object.setProperty(EffectProperty::OuterOutlineOpacity, m_nOutlineOpacity);
            }
            refreshSliders();
        });
    textpanels::reselect(selection, textpanels::isShapeOrLine);
    page.view->makeWindowKey();
    page.view->redraw();
}
