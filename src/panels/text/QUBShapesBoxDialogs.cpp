// The shapes box's outline colour and fill commands, which run the fill-effect dialog, and the
// box's controls.
#include "panels/text/QUBShapesBoxController.h"

#include "panels/dialogs/CColourPicker.h"
#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/text/FillPriming.h"
#include "panels/text/PanelHelpers.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintShape.h"
#include "platform/Strings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kOuterOutline = EffectKey::OuterOutline;

} // namespace

// The swatch is drawn at the button's own size and the icon size set to match; otherwise Qt would
// scale the picture down to the style's default icon size.
void QUBShapesBoxController::paintOutlineButton(const platform::Color& color)
{
    m_btnOutlineColor->setIcon(textpanels::swatch(m_btnOutlineColor->size(), color));
    m_btnOutlineColor->setIconSize(m_btnOutlineColor->size());
}

// Finds a start colour, asks for a new one and writes it to the selected shapes and lines as one
// step. Cancelling writes nothing and leaves the button as it was, but the page is still redrawn.
void QUBShapesBoxController::btnOutlineClrClk()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return;
    // The last object with a colour wins: a red shape followed by a blue line opens the dialog on
    // blue. An object without a colour leaves the earlier find standing, and with none found start
    // stays empty.
    std::optional<platform::Color> start;
    for (const undo::PaintObjPtr& object : page->selection) {
        const auto* line = dynamic_cast<const CPaintLine*>(object.get());
        const std::optional<platform::Color> color = line != nullptr
            ? line->getLineColor()
            : object->getColorPropertyValue(EffectProperty::OuterOutlineColor);
        if (color)
            start = color;
    }
    if (const std::optional<platform::Color> picked = textpanels::chooseColour(
            this, 3, "Outline Color", start)) {
        const platform::Color chosen = *picked;
        effectpanels::StepStyle style;
        style.markChanged = false;
        effectpanels::writeStepOf(
            textpanels::isShapeOrLine,
            [&](CPaintObj& object) {
                // A line takes the colour through its fill pattern, other objects through their
                // outer outline, matching the two places the start colour is read from.
                if (object.isLineObject()) {
                    object.setPatternTypeForFill(0);
                    object.setPatternArgumentForFill(chosen);
                } else {
                    object.m_bValueChanged = true;
                    object.setPatternTypeForOutline(kOuterOutline, 0);
                    object.setPatternArgumentForOutline(kOuterOutline, chosen);
                }
                // Stored inside the callback, so a selection with nothing to write leaves the
                // preference and m_StartColor alone; with several objects the same value is simply
                // stored again.
                textpanels::setColorPreference(QStringLiteral("PrevOuterOutLineColor"), chosen);
                m_StartColor = chosen;
            },
            style);
        paintOutlineButton(chosen);
    }
    page->view->redraw();
}

void QUBShapesBoxController::doClickFillShapes()
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || page->selection.empty())
        return;
    // One object that is not a shape stops the command before the dialog opens, so a mixed
    // selection is left unchanged.
    for (const undo::PaintObjPtr& object : page->selection) {
        if (!object->isShape())
            return;
    }
    QUBMacColorPicker dialog(this);
    dialog.m_nObjectType = kFillShapes;
    dialog.m_szColorPickerTitle = textpanels::localized("Fill Shapes");
    textpanels::primeFill(dialog.m_dlgPickerData, textpanels::fillOf(*page->selection.front()),
                          platform::Color::white());
    if (dialog.runModal() != kResultApply) {
        page->view->makeWindowKey();
        return;
    }
    // A brush type that yields an empty title leaves the button with its earlier one.
    const QString title = textpanels::titleOfBrush(dialog.m_dlgPickerData.m_BrushType);
    if (!title.isEmpty())
        textpanels::setFillTitle(*m_btnFillColor, title);
    applyShapeFill();
}

// Takes nothing from the dialog directly: applyPreviousFill gets the object and two key names, so
// the chosen fill has to be found through those keys.
void QUBShapesBoxController::applyShapeFill()
{
    effectpanels::StepStyle style;
    style.redisplay = true;
    writeStep(
        [](CPaintObj& object) {
            textpanels::applyPreviousFill(object, QStringLiteral("SHAPES"),
                                          QStringLiteral("PrevTextureFileNameInShapes"));
            object.notifyOutline();
        },
        style);
}

void QUBShapesBoxController::buildControls()
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* tools = new QHBoxLayout;
    // The order is a contract: index i gets tag i + 1 below, so index 0 is tag 1 (selection) and
    // index 4 is tag 5 (line), and the otl accessors read m_tools by the same positions. Tag 6 is
    // left for the outline colour button.
    constexpr const char* kToolTitles[] = {"SB_Arrow", "SB_Rect", "SB_RoundRect", "SB_Ellipse",
                                           "SB_Line"};
    for (std::size_t i = 0; i < m_tools.size(); ++i) {
        m_tools[i] = new QUBuBitmapButton(this);
        m_tools[i]->setTitle(QString::fromLatin1(kToolTitles[i]));
        const int tag = int(i) + 1;
        connect(m_tools[i], &QAbstractButton::clicked, this, [this, tag] { pressShapesBtn(tag); });
        tools->addWidget(m_tools[i]);
    }
    otlReset = new QUBuBitmapButton(this);
    otlReset->setTitle(QStringLiteral("TD_Reset"));
    connect(otlReset, &QAbstractButton::clicked, this, [this] { doReset(); });
    tools->addStretch();
    tools->addWidget(otlReset);
    layout->addLayout(tools, 0, 0, 1, 3);

    m_btnFillColor = new CColourPicker(this);
    textpanels::setFillTitle(*m_btnFillColor, QStringLiteral("Fill_BG1"));
    connect(m_btnFillColor, &QPushButton::clicked, this, [this] { doClickFillShapes(); });
    m_btnOutlineColor = new QPushButton(this);
    m_btnOutlineColor->setFixedSize(40, 20);
    connect(m_btnOutlineColor, &QPushButton::clicked, this, [this] { pressShapesBtn(6); });
    auto* colours = new QHBoxLayout;
    colours->addWidget(new QLabel(textpanels::localized("Fill Color"), this));
    colours->addWidget(m_btnFillColor);
    colours->addWidget(new QLabel(textpanels::localized("Outline Color"), this));
    colours->addWidget(m_btnOutlineColor);
    colours->addStretch();
    layout->addLayout(colours, 1, 0, 1, 3);

    const auto row = [this, layout](int at, unsigned neutral, const char* label,
                                    TECustomSlider*& slider, TextField*& field) {
        effectpanels::EffectControl control;
        control.neutral = int(neutral);
        control.tooltipKey = QString::fromLatin1(label);
        control.labelKey = control.tooltipKey;
        control.group = at;
        const int index = addControl(control, layout, at);
        // The parameters slider and field hide the methods of the same names, hence this->.
        slider = this->slider(index);
        field = this->field(index);
    };
    // The order of these calls must give the indexes 0, 1 and 2, which kOpacity, kThickness and
    // kOutlineOpacity stand for.
    row(2, 0, "Shape Opacity", otlShapeOpacity, otltxtShapeOpacity);
    row(3, 0, "IDS_OUTLINE", otlOutlineThickness, otltxtOutlineThickness);
    row(4, 100, "Outline Opacity", otlOutlineOpacity, otltxtOutlineOpacity);
    // Row 5 stays empty and takes the spare height, which keeps the rows above together.
    layout->setRowStretch(5, 1);
}
