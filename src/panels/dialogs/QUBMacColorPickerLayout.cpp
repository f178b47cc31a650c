// QUBMacColorPicker: the window's controls and their actions. The page buttons on the left; on
// the right the colour controls with the preview, or the texture page.
#include "panels/dialogs/QUBMacColorPicker.h"

#include "panels/dialogs/PreviewView.h"

#include "panels/widgets/ColorWell.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char* key)
{
    return platform::Strings::localized(key);
}

// The picture of a page button: its name on a bezel, lit when on.
QPixmap pageImage(const QString& name, bool on)
{
    QPixmap image(96, 28);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(110, 110, 110));
    painter.setBrush(on ? QColor(56, 117, 214) : QColor(236, 236, 236));
    // The half-pixel offset puts the one-pixel outline on pixel centres: it runs from 0.5 to 95.5
    // across and 0.5 to 27.5 down, which just fills the 96 by 28 picture without blurring the
    // straight edges.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 95, 27), 5, 5);
    painter.setPen(on ? Qt::white : Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, name);
    return image;
}

QUBuBitmapButton* pageButton(QWidget* parent, const char* name, const char* key)
{
    auto* button = new QUBuBitmapButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setButtonType(QUBuBitmapButton::ToggleButton);
    // Both pictures, unlit and lit, are drawn once here, so the label keeps the language in use
    // when the button was made.
    button->setImages(pageImage(text(key), false), pageImage(text(key), true));
    // The same size as the picture from pageImage; change both together.
    button->setFixedSize(96, 28);
    return button;
}

ColorWell* well(QWidget* parent, const char* name)
{
    auto* w = new ColorWell(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFixedSize(56, 28);
    return w;
}

} // namespace

// Fills the outlet members, which are plain pointers to widgets owned by their Qt parents. Until
// this has run they are null, so connectActions, field and stepper depend on it. Contents such as
// ranges, direction entries and the title come later, in awakeFromNib.
void QUBMacColorPicker::buildWindow()
{
    setModal(true);
    auto* columns = new QHBoxLayout(this);
    auto* pages = new QVBoxLayout;
    solidButton = pageButton(this, "solidButton", "Solid");
    gradientButton = pageButton(this, "gradientButton", "Gradient");
    textureButton = pageButton(this, "textureButton", "Texture");
    pages->addWidget(solidButton);
    pages->addWidget(gradientButton);
    pages->addWidget(textureButton);
    pages->addStretch();
    columns->addLayout(pages);

    auto* right = new QVBoxLayout;
    solidGradView = new QWidget(this);
    solidGradView->setObjectName(QStringLiteral("solidGradView"));
    // The wells, fields and steppers become children of solidGradView, so hiding that one widget
    // hides them all on the texture page.
    buildColorControls(solidGradView);
    right->addWidget(solidGradView);
    solidGradPreviewView = new PreviewView(this);
    solidGradPreviewView->setObjectName(QStringLiteral("solidGradPreviewView"));
    // The preview and the texture page both have stretch 1 in this column. showPageControls shows
    // only one of them at a time, and the visible one takes the free height.
    right->addWidget(solidGradPreviewView, 1);
    // Creates TextureView, so it must run before that widget is added to the column.
    buildTexturePage();
    right->addWidget(TextureView, 1);

    auto* buttons = new QHBoxLayout;
    setDefaultButton = new QPushButton(text("Set Default"), this);
    setDefaultButton->setObjectName(QStringLiteral("setDefaultButton"));
    cancelbutton = new QPushButton(text("Cancel"), this);
    cancelbutton->setObjectName(QStringLiteral("cancelbutton"));
    applyButton = new QPushButton(text("Apply"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    // Push buttons in a dialog are auto-default, so Return in a channel field would press one of
    // them. Turned off, Return only finishes the edit.
    for (QPushButton* b : {setDefaultButton, cancelbutton, applyButton})
        b->setAutoDefault(false);
    buttons->addWidget(setDefaultButton);
    // The stretch keeps Set Default at the left, apart from Cancel and Apply at the right.
    buttons->addStretch();
    buttons->addWidget(cancelbutton);
    buttons->addWidget(applyButton);
    right->addLayout(buttons);
    columns->addLayout(right, 1);

    // Only the window role changes, on a copy of the present palette, so text and button colours
    // stay as they were.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    setPalette(grey);
    setAutoFillBackground(true);
    // The starting size; a frame stored by an earlier closing replaces it in awakeFromNib.
    resize(560, 380);
}

void QUBMacColorPicker::buildColorControls(QWidget* parent)
{
    auto* grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 0, 0, 0);
    // This well and gradColor1 share one row, but showPageControls shows just one of them, so the
    // first colour appears in the same place on both pages.
    hiddenColorWell = well(parent, "hiddenColorWell");
    gradColor1 = well(parent, "gradColor1");
    auto* wells = new QHBoxLayout;
    wells->addWidget(hiddenColorWell);
    wells->addWidget(gradColor1);
    // Holds the second well and the direction list together, so the gradient page shows or hides
    // both with one call.
    grad2ColorView = new QWidget(parent);
    grad2ColorView->setObjectName(QStringLiteral("grad2ColorView"));
    auto* second = new QHBoxLayout(grad2ColorView);
    second->setContentsMargins(0, 0, 0, 0);
    gradColor2 = well(grad2ColorView, "gradColor2");
    m_CmbTypeOfGradient = new QComboBox(grad2ColorView);
    m_CmbTypeOfGradient->setObjectName(QStringLiteral("m_CmbTypeOfGradient"));
    second->addWidget(gradColor2);
    second->addWidget(m_CmbTypeOfGradient, 1);
    wells->addWidget(grad2ColorView, 1);
    // Row 0 spans the three channel columns. Below it each channel has its label in row 1 and its
    // field with stepper in row 2.
    grid->addLayout(wells, 0, 0, 1, 3);

    const std::array<const char*, 3> names{"Red", "Green", "Blue"};
    std::array<TextField*, 3> fields{};
    std::array<Stepper*, 3> steppers{};
    for (int channel = 0; channel < 3; ++channel) {
        const auto c = std::size_t(channel);
        grid->addWidget(new QLabel(text(names[c]), parent), 1, channel);
        // Made without limits here; setupFieldsAndSteppers adds the validator and the range of 0
        // to 255.
        fields[c] = new TextField(parent);
        fields[c]->setFixedWidth(48);
        steppers[c] = new Stepper(parent);
        // Each field with its arrows right beside it.
        auto* pair = new QHBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(fields[c]);
        pair->addWidget(steppers[c]);
        pair->addStretch();
        grid->addLayout(pair, 2, channel);
    }
    // The arrays are in the order red, green, blue. field and stepper list the members in that
    // same order, so a channel number means the same colour throughout.
    solidGradRedVal = fields[0];
    solidGradGreenVal = fields[1];
    solidGradBlueVal = fields[2];
    redSpinControl = steppers[0];
    greenSpinControl = steppers[1];
    blueSpinControl = steppers[2];
    solidGradRedVal->setObjectName(QStringLiteral("solidGradRedVal"));
    solidGradGreenVal->setObjectName(QStringLiteral("solidGradGreenVal"));
    solidGradBlueVal->setObjectName(QStringLiteral("solidGradBlueVal"));
    redSpinControl->setObjectName(QStringLiteral("redSpinControl"));
    greenSpinControl->setObjectName(QStringLiteral("greenSpinControl"));
    blueSpinControl->setObjectName(QStringLiteral("blueSpinControl"));
}

void QUBMacColorPicker::buildTexturePage()
{
    TextureView = new QWidget(this);
    TextureView->setObjectName(QStringLiteral("TextureView"));
    auto* row = new QHBoxLayout(TextureView);
    row->setContentsMargins(0, 0, 0, 0);
    TextureCategoryView = new QWidget(TextureView);
    TextureCategoryView->setObjectName(QStringLiteral("TextureCategoryView"));
    TextureCategoryView->setFixedWidth(140);
    auto* categories = new QVBoxLayout(TextureCategoryView);
    categories->setContentsMargins(0, 0, 0, 0);
    // The category list may have no widget of its own; the column then stays empty but keeps its
    // fixed width.
    if (QWidget* list = m_categories->widget())
        categories->addWidget(list);
    TextureThumbNailView = new QWidget(TextureView);
    TextureThumbNailView->setObjectName(QStringLiteral("TextureThumbNailView"));
    row->addWidget(TextureCategoryView);
    row->addWidget(TextureThumbNailView, 1);
    // Hidden from the start so that it takes no room beside the preview; showPageControls shows it
    // for page 3.
    TextureView->hide();
}

// Runs once, from the constructor, so no action is connected twice. Passing the dialog as context
// ends each connection with it, so no lambda runs on a destroyed dialog.
void QUBMacColorPicker::connectActions()
{
    connect(solidButton, &QAbstractButton::clicked, this, [this] { solidButtonClick(); });
    connect(gradientButton, &QAbstractButton::clicked, this, [this] { gradientButtonClick(); });
    connect(textureButton, &QAbstractButton::clicked, this, [this] { texturebuttonClick(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { applyButtonclick(); });
    connect(cancelbutton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    connect(setDefaultButton, &QPushButton::clicked, this, [this] { setDefaultButtonClick(); });
    connect(hiddenColorWell, &ColorWell::action, this, [this] { solidColorUpdate(); });
    connect(gradColor1, &ColorWell::action, this, [this] { gradColor1Update(); });
    connect(gradColor2, &ColorWell::action, this, [this] { gradColor2Update(); });
    // activated is sent only for a choice by the user, not for setCurrentIndex, so selecting an
    // entry in afterPageShown does not count as a new choice.
    connect(m_CmbTypeOfGradient, &QComboBox::activated, this,
            [this](int index) { OnSelchangeCmbOptions(index); });
    for (int channel = 0; channel < 3; ++channel) {
        // channel is captured by value, as the loop variable is gone by the time the signal
        // arrives.
        const auto edited = [this, channel] { channelEdited(channel); };
        connect(field(channel), &QLineEdit::editingFinished, this, edited);
        connect(field(channel), &TextField::stepped, this, edited);
        // Unlike activated, valueChanged is also sent when code calls setValue. That is why
        // showChannels and channelEdited block the stepper's signals while they set it.
        connect(stepper(channel), &QSpinBox::valueChanged, this,
                [this, channel] { stepperEdited(channel); });
    }
}
