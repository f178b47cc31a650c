// The text dialog's controls and how they are wired to its actions.
#include "panels/text/QUBDlgText.h"

#include "panels/text/PanelHelpers.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"
#include "panels/widgets/XOLTextView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The title is a picture name and is not translated, while the tooltip goes through localized().
// Without a tooltip argument none is set, as for the compass buttons. The parent widget owns the
// button.
QUBuBitmapButton* pictureButton(QWidget* parent, const char* title, const char* tooltip = nullptr)
{
    auto* button = new QUBuBitmapButton(parent);
    button->setTitle(QString::fromLatin1(title));
    if (tooltip != nullptr)
        button->setToolTip(textpanels::localized(tooltip));
    return button;
}

} // namespace

// Widgets are created with the dialog as parent, so Qt deletes them with it. Members are assigned
// before the code that connects or places them, an order to keep when adding controls.
void QUBDlgText::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    m_editText = new XOLTextView(this);
    m_editText->setFixedHeight(48);
    // Applies straight from the text box, without regard to whether the Apply button is enabled.
    // An empty box can therefore be applied, and that is what lets an emptied text delete the
    // selection.
    connect(m_editText, &XOLTextView::applyText, this, [this] { applyText(); });
    // textDidChange uses the New, Apply, fill and alignment buttons, which are built further down,
    // so the box must not be given text before this method is through.
    connect(m_editText, &XOLTextView::textChanged, this, [this] { textDidChange(); });
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(m_editText, 1);
    otlNewText = pictureButton(this, "TD_New", "IDS_NEW_TEXT");
    otlApplyText = pictureButton(this, "TD_Apply", "IDS_APPLY_TEXT");
    connect(otlNewText, &QAbstractButton::clicked, this, [this] { btnNewLineClk(); });
    connect(otlApplyText, &QAbstractButton::clicked, this, [this] { applyText(); });
    auto* textButtons = new QVBoxLayout;
    textButtons->addWidget(otlNewText);
    textButtons->addWidget(otlApplyText);
    textRow->addLayout(textButtons);
    layout->addLayout(textRow);

    m_FontName = new QComboBox(this);
    m_FontStyle = new QComboBox(this);
    // QComboBox sends activated on a choice by the user, not when code changes the index, so
    // showing another text's font does not write it back.
    connect(m_FontName, &QComboBox::activated, this, [this] { onSelchangeTextCmbFName(); });
    connect(m_FontStyle, &QComboBox::activated, this, [this] { onSelchangeTextCmbFStyle(); });
    m_editFontSize = new TextField(this);
    m_editFontSize->setFixedWidth(44);
    // The formatter limits the field to three characters without a minus sign and to values from 1
    // to 255. It is a child of the field and so lives as long as it does.
    auto* sizeFormatter = new QUB_Mac_TextFieldFormatter(m_editFontSize);
    sizeFormatter->setFormat(QStringLiteral("##0"));
    sizeFormatter->hasNegative(false);
    sizeFormatter->setMaxCharsAllowed(3);
    sizeFormatter->setMinAndMaxVal(1, 255);
    sizeFormatter->attachTo(m_editFontSize);
    // Shared by finishing an entry and by stepping in the field. QString::toFloat gives 0 for text
    // that is not a number, so the handler can receive 0.
    const auto sizeEntered = [this] { onSpinFontSizeClk(m_editFontSize->text().toFloat()); };
    connect(m_editFontSize, &TextField::editingFinished, this, sizeEntered);
    connect(m_editFontSize, &TextField::stepped, this, sizeEntered);
    m_stepperFontSize = new Stepper(this);
    m_stepperFontSize->setRange(1, 500);
    connect(m_stepperFontSize, &Stepper::valueChanged, this,
            [this](int size) { onSpinFontSizeClk(float(size)); });
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_FontName, 2);
    fontRow->addWidget(m_FontStyle, 1);
    fontRow->addWidget(m_editFontSize);
    fontRow->addWidget(m_stepperFontSize);
    layout->addLayout(fontRow);

    otlLeftAllign = pictureButton(this, "TD_AlignLeft", "IDS_ALIGN_LEFT");
    otlCenterAllign = pictureButton(this, "TD_AlignCenter", "IDS_ALIGN_CENTER");
    otlRightAllign = pictureButton(this, "TD_AlignRight", "IDS_ALIGN_RIGHT");
    connect(otlLeftAllign, &QAbstractButton::clicked, this, [this] { btnLeftAllign(); });
    connect(otlCenterAllign, &QAbstractButton::clicked, this, [this] { btnCenterAllign(); });
    connect(otlRightAllign, &QAbstractButton::clicked, this, [this] { btnRightAllign(); });
    otlFillColor = pictureButton(this, "Fill_BG1", "Fill Text");
    connect(otlFillColor, &QAbstractButton::clicked, this, [this] { doClickFillText(); });
    otlReset = pictureButton(this, "TD_Reset", "IDS_RESET");
    connect(otlReset, &QAbstractButton::clicked, this, [this] { resetAll(); });
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        buttonRow->addWidget(button);
    // The stretch keeps the alignment buttons at the left and pushes the fill label, fill button
    // and reset button to the right edge.
    buttonRow->addStretch();
    buttonRow->addWidget(new QLabel(textpanels::localized("Fill Text"), this));
    buttonRow->addWidget(otlFillColor);
    buttonRow->addWidget(otlReset);
    layout->addLayout(buttonRow);

    auto* grid = new QGridLayout;
    // Builds one labelled control in the given grid row. Whether a minus sign is accepted follows
    // from the minimum: -180 allows it, 0 does not. The same key serves as tooltip and label.
    const auto row = [this, grid](int at, int minimum, int maximum, int chars, const char* key) {
        effectpanels::EffectControl control;
        control.minimum = minimum;
        control.maximum = maximum;
        control.maxChars = chars;
        control.negatives = minimum < 0;
        control.clampEntry = true;
        control.tooltipKey = QString::fromLatin1(key);
        control.labelKey = control.tooltipKey;
        return addControl(control, grid, at);
    };
    row(0, 0, 100, 3, "IDS_OUTLINE");
    row(1, 0, 100, 3, "IDS_SHADOW");
    // Four characters instead of three, to leave room for the sign in "-180".
    row(2, -180, 180, 4, "IDS_ROTATION");
    // slider() and field() look up controls that the row calls above have added, so these lines
    // must stay below them.
    m_slrOutline = slider(kOutline);
    m_slrShadow = slider(kShadow);
    m_slrRotate = slider(kRotate);
    m_editOutLine = field(kOutline);
    m_editShadow = field(kShadow);
    m_editRotate = field(kRotate);
    m_btnOutLineColor = new QPushButton(this);
    m_btnShadowColor = new QPushButton(this);
    for (QPushButton* button : {m_btnOutLineColor, m_btnShadowColor})
        button->setFixedSize(44, 24);
    m_btnOutLineColor->setToolTip(textpanels::localized("Outline Color"));
    m_btnShadowColor->setToolTip(textpanels::localized("Shadow Color"));
    connect(m_btnOutLineColor, &QPushButton::clicked, this, [this] { btnOutlineClrClk(); });
    connect(m_btnShadowColor, &QPushButton::clicked, this, [this] { btnShadowClrClk(); });
    // Column 3 of rows 0 and 1 puts the colour buttons beside the outline and shadow controls;
    // rotation in row 2 has none.
    grid->addWidget(m_btnOutLineColor, 0, 3);
    grid->addWidget(m_btnShadowColor, 1, 3);
    layout->addLayout(grid);

    // The direction buttons as the compass shows them.
    constexpr std::array<const char*, 9> kTitles{"TD_ShadowN",  "TD_ShadowNE", "TD_ShadowE",
                                                 "TD_ShadowSE", "TD_ShadowS",  "TD_ShadowSW",
                                                 "TD_ShadowW",  "TD_ShadowNW", "TD_ShadowC"};
    // Row and column in the compass, in the same order as the titles: clockwise from N, with the
    // centre last. Entry 3, the SE button, sits at {2, 2}, the bottom right.
    constexpr std::array<std::pair<int, int>, 9> kCells{
        {{0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}, {1, 1}}};
    auto* compass = new QGridLayout;
    compass->setSpacing(1);
    for (std::size_t i = 0; i < kTitles.size(); ++i) {
        m_shadowButtons[i] = pictureButton(this, kTitles[i]);
        // Tags start at 1, and pressShadowButtons subtracts 1 again to index the direction tables.
        // The order here must therefore match those tables: entry 3 gets tag 4 and leads to
        // direction 3. The tag is captured by value, so each button keeps its own.
        const int tag = int(i) + 1;
        connect(m_shadowButtons[i], &QAbstractButton::clicked, this,
                [this, tag] { pressShadowButtons(tag); });
        compass->addWidget(m_shadowButtons[i], kCells[i].first, kCells[i].second);
    }
    auto* directionRow = new QHBoxLayout;
    directionRow->addWidget(new QLabel(textpanels::localized("IDS_SHADOW_DIRECTION"), this));
    directionRow->addLayout(compass);
    directionRow->addStretch();
    layout->addLayout(directionRow);
    // Takes up spare height, so the rows stay together at the top of a tall panel.
    layout->addStretch();
}
