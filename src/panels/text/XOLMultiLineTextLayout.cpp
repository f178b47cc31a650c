// The multi-line text dialog's controls and how they are wired to its actions.
#include "panels/text/XOLMultiLineTextController.h"

#include "panels/text/PanelHelpers.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

// Each control is created as a child of the controller, so Qt deletes it with the controller and
// the member pointers never own anything. The pointers are null until this has run, so code that
// reads or sets a control must come after it.
void XOLMultiLineTextController::buildControls()
{
    // The text beside its controls, so that the whole box fits the gallery panel's low strip
    // along the bottom of the screen: under the text, the lower row lay below the screen's edge.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_otlMultiLineTextView = new QPlainTextEdit(this);
    m_otlMultiLineTextView->setMinimumHeight(kTextViewHeight);
    // QPlainTextEdit emits textChanged for changes made by code as well as by typing. Words the
    // program puts in must go through showText, or they would count as the user's edit.
    connect(m_otlMultiLineTextView, &QPlainTextEdit::textChanged, this,
            [this] { textDidChange(); });
    layout->addWidget(m_otlMultiLineTextView, 1);
    auto* column = new QVBoxLayout;
    layout->addLayout(column, 1);

    m_otlFontName = new QComboBox(this);
    m_otlFontStyle = new QComboBox(this);
    // QComboBox emits activated only when the user picks an entry, so filling the lists or setting
    // their index from code does not start a font change.
    connect(m_otlFontName, &QComboBox::activated, this, [this] { onSelchangeTextCmbFName(); });
    connect(m_otlFontStyle, &QComboBox::activated, this, [this] { onChangeFontStyle(); });
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(m_otlFontName, 2);
    fontRow->addWidget(m_otlFontStyle, 1);
    column->addLayout(fontRow);

    m_otlEditFontSize = new TextField(this);
    m_otlEditFontSize->setFixedWidth(44);
    auto* formatter = new QUB_Mac_TextFieldFormatter(m_otlEditFontSize);
    formatter->setFormat(QStringLiteral("##0"));
    formatter->hasNegative(false);
    formatter->setMaxCharsAllowed(3);
    formatter->setMinAndMaxVal(1, 255);
    formatter->attachTo(m_otlEditFontSize);
    m_otlEditFontSize->setNeedsToSendAction(true);
    m_otlEditFontSize->setMaxMinVal(500, 1);
    // Shared by a finished entry and by stepping in the field. toFloat gives 0 for text that is
    // not a number, and 0 is then the size handed on.
    const auto sizeEntered = [this] { onChangeFontSizeClk(m_otlEditFontSize->text().toFloat()); };
    connect(m_otlEditFontSize, &TextField::editingFinished, this, sizeEntered);
    connect(m_otlEditFontSize, &TextField::stepped, this, sizeEntered);
    m_otlStepperFontSize = new Stepper(this);
    m_otlStepperFontSize->setRange(1, 500);
    connect(m_otlStepperFontSize, &Stepper::valueChanged, this,
            [this](int size) { onChangeFontSizeClk(float(size)); });

    // The title goes in untranslated because bitmap strips are looked up by the button's title;
    // only the tooltip is localized.
    const auto pictureButton = [this](const char* title, const char* tooltip) {
        auto* button = new QUBuBitmapButton(this);
        button->setTitle(QString::fromLatin1(title));
        button->setToolTip(textpanels::localized(tooltip));
        return button;
    };
    otlLeftAllign = pictureButton("TD_AlignLeft", "IDS_ALIGN_LEFT");
    otlCenterAllign = pictureButton("TD_AlignCenter", "IDS_ALIGN_CENTER");
    otlRightAllign = pictureButton("TD_AlignRight", "IDS_ALIGN_RIGHT");
    otlNewText = pictureButton("TD_New", "IDS_NEW_TEXT");
    otlFillText = pictureButton("TD_TextColor", "Fill Text");
    connect(otlLeftAllign, &QAbstractButton::clicked, this, [this] { btnLeftAllign(); });
    connect(otlCenterAllign, &QAbstractButton::clicked, this, [this] { btnCenterAllign(); });
    connect(otlRightAllign, &QAbstractButton::clicked, this, [this] { btnRightAllign(); });
    connect(otlNewText, &QAbstractButton::clicked, this, [this] { onBtnNewClk(); });
    connect(otlFillText, &QAbstractButton::clicked, this, [this] { onApplyTextColorClk(); });

    auto* controls = new QHBoxLayout;
    controls->addWidget(new QLabel(textpanels::localized("IDS_SIZE"), this));
    controls->addWidget(m_otlEditFontSize);
    controls->addWidget(m_otlStepperFontSize);
    controls->addSpacing(8);
    // The order on screen is left, centre, right, while the alignment codes run left 0, right 1,
    // centre 2, so a button's position must not be used as its code.
    for (QWidget* button : {otlLeftAllign, otlCenterAllign, otlRightAllign})
        controls->addWidget(button);
    // The stretch takes the spare width and pushes the colour and New buttons to the right end.
    controls->addStretch();
    controls->addWidget(otlFillText);
    controls->addWidget(otlNewText);
    column->addLayout(controls);
    // Takes the spare height, so that the two rows stay together at the top beside a taller text
    // view.
    column->addStretch();
}
