// DlgNewCategoryController: the window and its controls (awakeFromNib).
#include "gallery/categories/DlgNewCategoryController.h"

#include "panels/widgets/QUBuBitmapButton.h"

#include "platform/Strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char* key)
{
    return platform::Strings::localized(key);
}

// The dialog's grey: device grey 0.74.
QColor dialogGrey()
{
    // Equals about 189 of 255 per channel; used for the window and the folder field alike.
    return QColor::fromRgbF(0.74f, 0.74f, 0.74f);
}

// The picture of a push button: its title on a light bezel.
QPixmap buttonImage(const QString& title)
{
    QPixmap image(84, 24);
    // A new pixmap holds undefined pixels, and the corners outside the rounded bezel are never
    // painted, so it is cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(110, 110, 110));
    painter.setBrush(QColor(236, 236, 236));
    // The half-pixel offsets centre the one-pixel outline on whole pixels: it runs from 0.5 to
    // 83.5 across the 84-pixel picture, so no edge is cut off.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 83, 23), 5, 5);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, title);
    return image;
}

QUBuBitmapButton* pushButton(QWidget* parent, const char* name, const char* titleKey,
                             const char* toolTipKey)
{
    auto* button = new QUBuBitmapButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setImages(buttonImage(text(titleKey)));
    button->setToolTip(text(toolTipKey));
    // Taken after the picture is set and read just once; a picture of another size set later would
    // not resize the button.
    button->setFixedSize(button->sizeHint());
    return button;
}

} // namespace

DlgNewCategoryController::DlgNewCategoryController()
{
    setObjectName(QStringLiteral("NewCategoryDlg"));
    // The control pointers have no initial values in the class, so the window must be built before
    // the connections below use them.
    buildWindow();
    connect(m_SetPathButton, &QPushButton::clicked, this,
            &DlgNewCategoryController::onClickSetPathButton);
    // OK is not tied to the dialog's accept: onClickOKButton closes the window itself once the
    // input has passed, which lets a refused input stay on screen.
    connect(m_btnOk, &QAbstractButton::clicked, this, &DlgNewCategoryController::onClickOKButton);
    connect(m_btnCancel, &QAbstractButton::clicked, this,
            &DlgNewCategoryController::onClickCancelButton);
}

void DlgNewCategoryController::buildWindow()
{
    setWindowTitle(text("New Category"));
    m_CategoryLabel = new QLabel(text("Category"), this);
    m_FilesTypeLabel = new QLabel(text("Files Type"), this);
    m_CatNameTextField = new QLineEdit(this);
    m_CatNameTextField->setObjectName(QStringLiteral("m_CatNameTextField"));
    // The folder only ever comes from the chooser.
    m_CatPathTextField = new QLineEdit(this);
    m_CatPathTextField->setObjectName(QStringLiteral("m_CatPathTextField"));
    m_CatPathTextField->setReadOnly(true);
    // Without focus the field is skipped by Tab and by clicks, so the keyboard goes from the name
    // to the controls that can be used.
    m_CatPathTextField->setFocusPolicy(Qt::NoFocus);
    m_SetPathButton = new QPushButton(QStringLiteral("…"), this);
    m_SetPathButton->setObjectName(QStringLiteral("m_SetPathButton"));
    m_SetPathButton->setToolTip(text("ID_TITLE_SET_PATH"));
    // Push buttons in a dialog are automatic defaults in Qt; without this, Return in the name
    // field could open the folder chooser.
    m_SetPathButton->setAutoDefault(false);
    // Not editable, so its text is one of the entries from fillFilters, or empty when nothing is
    // selected.
    m_FilesTypeComboBox = new QComboBox(this);
    m_FilesTypeComboBox->setObjectName(QStringLiteral("m_FilesTypeComboBox"));
    m_btnOk = pushButton(this, "m_btnOk", "OK", "Ok");
    m_btnCancel = pushButton(this, "m_btnCancel", "Cancel", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(m_CategoryLabel, 0, 0);
    // The name field spans columns 1 and 2, while the folder field below stays in column 1 and
    // leaves column 2 to the chooser button.
    grid->addWidget(m_CatNameTextField, 0, 1, 1, 2);
    grid->addWidget(m_CatPathTextField, 1, 1);
    grid->addWidget(m_SetPathButton, 1, 2);
    grid->addWidget(m_FilesTypeLabel, 2, 0);
    grid->addWidget(m_FilesTypeComboBox, 2, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnCancel);
    buttons->addWidget(m_btnOk);
    // Made with the dialog as parent, it becomes the dialog's layout and takes ownership of the
    // grid and the button row added to it.
    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    // Takes up any extra height, which keeps the fields at the top and the buttons at the bottom
    // when the window grows.
    column->addStretch();
    column->addLayout(buttons);

    QPalette grey = palette();
    grey.setColor(QPalette::Window, dialogGrey());
    setPalette(grey);
    setAutoFillBackground(true);
    QPalette field = m_CatPathTextField->palette();
    // A line edit paints its inside with the base colour; using the dialog's grey there shows that
    // the folder cannot be typed.
    field.setColor(QPalette::Base, dialogGrey());
    m_CatPathTextField->setPalette(field);
    resize(420, 150);
}
