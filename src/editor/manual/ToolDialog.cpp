/*
 * Runs a modal correction dialog with a before and an after view. runFor reduces the picture to
 * the preview size, lets the tool prepare itself and blocks in exec(); meanwhile the tool's tables
 * come in through ApplyOnPreview, which renews the after view. OK hands the tables from
 * currentTables() to the document, so the preview bitmaps serve display only. Closing by either
 * button goes through done(), which releases the pictures.
 */
#include "editor/manual/ToolDialog.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/PreviewSizing.h"
#include "editor/manual/ToolWidgets.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Strings.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace editor {

PreviewView::PreviewView(const QSize& frame, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(frame);
}

void PreviewView::setPicture(const QUBMacCMBitmap* picture)
{
    // The bitmap's first memory row is the picture's bottom row.
    m_picture = picture ? picture->imageView().mirrored(false, true) : QImage();
    update();
}

QRect PreviewView::pictureRect() const
{
    // onDialogEdit has already reduced the picture with the same 99, so only the position is taken
    // from the placement; the size is the picture's own and it is drawn unscaled.
    const QRectF placed = PreviewSizing::PreviewImage(QRectF(QPointF(0, 0), QSizeF(size())),
                                                      QRectF(QPointF(0, 0), m_picture.size()), 99);
    return QRect(int(placed.x()), int(placed.y()), m_picture.width(), m_picture.height());
}

void PreviewView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!m_picture.isNull())
        painter.drawImage(pictureRect().topLeft(), m_picture);
}

ToolDialog::ToolDialog(const QString& name, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    setModal(true);
    setWindowTitle(platform::Strings::localized(QStringLiteral("Jorv Editor")));
    setAutoFillBackground(true);
    // The preview views fill their background with the window colour they inherit from this
    // palette, so the area around a picture matches the dialog.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    setPalette(grey);
    auto* row = new QHBoxLayout(this);
    const QSize frame(kPreviewWidth, kPreviewHeight);
    m_otlBefore = new PreviewView(frame, this);
    m_otlBefore->setObjectName(QStringLiteral("otlBefore"));
    m_otlAfter = new PreviewView(frame, this);
    m_otlAfter->setObjectName(QStringLiteral("otlAfter"));
    row->addWidget(m_otlBefore, 0, Qt::AlignTop);
    row->addWidget(m_otlAfter, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    m_toolColumn = column;
    auto* buttons = new QHBoxLayout;
    m_otlOk = new QPushButton(platform::Strings::localized(QStringLiteral("OK")), this);
    m_otlOk->setObjectName(QStringLiteral("otlOk"));
    m_otlOk->setToolTip(platform::Strings::localized(QStringLiteral("Ok")));
    m_otlCancel = new QPushButton(platform::Strings::localized(QStringLiteral("Cancel")), this);
    m_otlCancel->setObjectName(QStringLiteral("otlCancel"));
    m_otlCancel->setToolTip(platform::Strings::localized(QStringLiteral("Cancel")));
    for (QPushButton* button : {m_otlCancel, m_otlOk}) {
        // Return in a field ends its editing; it never presses OK.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(m_otlOk, &QPushButton::clicked, this, [this] { onOk(); });
    connect(m_otlCancel, &QPushButton::clicked, this, [this] { onCancel(); });
    column->addLayout(buttons);
    row->addLayout(column);
}

ToolDialog::~ToolDialog() = default;

void ToolDialog::setTool(QWidget* tool)
{
    // Index 0 puts the tool above the button row the constructor added.
    m_toolColumn->insertWidget(0, tool);
}

void ToolDialog::setDocImage(const QUBMacCMBitmap& picture)
{
    m_pImageToResize = std::make_unique<QUBMacCMBitmap>(picture);
}

void ToolDialog::onDialogEdit()
{
    if (!m_pImageToResize)
        return;
    const QRectF placed = PreviewSizing::PreviewImage(
        QRectF(0, 0, kPreviewWidth, kPreviewHeight),
        QRectF(0, 0, double(m_pImageToResize->pixelsWide()),
               double(m_pImageToResize->pixelsHigh())),
        99);
    m_pImage = PreviewSizing::resizeImage(*m_pImageToResize, placed.size());
    m_otlBefore->setPicture(m_pImage.get());
    m_pImageToResize.reset();
    // Has to come after m_pImage is set: the tables a tool applies while preparing reach
    // ApplyOnPreview, which does nothing without it.
    prepareTool();
}

bool ToolDialog::runFor(const QUBMacCMBitmap& picture)
{
    setDocImage(picture);
    onDialogEdit();
    return exec() == QDialog::Accepted;
}

void ToolDialog::ApplyOnPreview(const ChannelTables& tables)
{
    if (!m_pImage)
        return;
    // Starts again from the uncorrected m_pImage each time, so corrections do not add up: a slider
    // moved to 10 and then to 20 shows 20, not 30.
    auto preview = std::make_unique<QUBMacCMBitmap>(*m_pImage);
    tables.apply(*preview);
    m_pPreviewImage = std::move(preview);
    m_otlAfter->setPicture(m_pPreviewImage.get());
}

void ToolDialog::onOk()
{
    // With typed text pending, this press only brings the value into the tool; clearing the flag
    // lets the next press go on to the correction below.
    if (textEdited()) {
        // The field's own action applies what was typed; the dialog stays open.
        if (QWidget* editing = focusWidget())
            editing->clearFocus();
        clearTextEdited();
        return;
    }
    // The photo the dialog was opened for: the one shown, as the dialog is modal.
    if (QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::currentOrFirst())
        document->correctShownPicture(currentTables());
    accept();
}

void ToolDialog::onCancel()
{
    // A flag left set would make the first OK of a later run stop at the pending text.
    clearTextEdited();
    reject();
}

void ToolDialog::done(int result)
{
    // windowWillClose: the pictures go, the tool's closing steps run.
    toolClosed();
    // Without m_pImage, ApplyOnPreview ignores further tables until onDialogEdit prepares another
    // picture. onOk has read the tool's tables before it gets here through accept().
    m_pImage.reset();
    m_pPreviewImage.reset();
    m_pImageToResize.reset();
    m_otlBefore->setPicture(nullptr);
    m_otlAfter->setPicture(nullptr);
    QDialog::done(result);
}

} // namespace editor
