// The image information panel on a modal dialog: one labelled row per text, long paths wrapped.
#include "app/windows/QUBMacImageInfoPanel.h"

#include "platform/Strings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Long paths break after their folder separators, within this width (points).
constexpr int kFieldWidth = 420;

QString breakablePath(const QString& path)
{
    QString text = path;
    return text.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

} // namespace

QUBMacImageInfoPanel::QUBMacImageInfoPanel(QWidget* parent)
    : m_window(new QDialog(parent))
{
    m_window->setObjectName(QStringLiteral("QUBMacImageInfoPanel"));
    m_window->setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_IMAGEINFO_TITLE")));
    auto* layout = new QVBoxLayout(m_window);
    m_rows = new QFormLayout;
    m_rows->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(m_rows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, m_window);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("otlOkButton"));
    buttons->button(QDialogButtonBox::Ok)
        ->setText(platform::Strings::localized(QStringLiteral("OK")));
    QObject::connect(buttons, &QDialogButtonBox::accepted, m_window, &QDialog::accept);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QUBMacImageInfoPanel::~QUBMacImageInfoPanel()
{
    delete m_window.data();
}

QDialog* QUBMacImageInfoPanel::window() const
{
    return m_window;
}

void QUBMacImageInfoPanel::setAlpha(const QString& alphaFile)
{
    m_alpha = alphaFile;
}

void QUBMacImageInfoPanel::setFrameData(const QString& frameFile)
{
    m_frame = frameFile;
}

void QUBMacImageInfoPanel::addRow(const char* labelKey, const char* fieldName, const QString& text)
{
    auto* field = new QLabel(text, m_window);
    field->setObjectName(QString::fromLatin1(fieldName));
    field->setWordWrap(true);
    field->setMinimumWidth(kFieldWidth / 2);
    field->setMaximumWidth(kFieldWidth);
    m_rows->addRow(platform::Strings::localized(QString::fromLatin1(labelKey)), field);
}

void QUBMacImageInfoPanel::showImageInfo(const QString& path, const QString& dimensions,
                                         const QString& dpi)
{
    if (!m_window)
        return;
    addRow("IDS_IMAGEINFO_FILE", "imagefileName", breakablePath(path));
    addRow("IDS_IMAGEINFO_DIMENSIONS", "imageDimension", dimensions);
    addRow("IDS_IMAGEINFO_DPI", "imageDpi", dpi);
    if (!m_alpha.isEmpty())
        addRow("IDS_IMAGEINFO_ALPHASHAPE", "alphapath", breakablePath(m_alpha));
    if (!m_frame.isEmpty())
        addRow("IDS_IMAGEINFO_FRAME", "frmPath", breakablePath(m_frame));
    m_window->exec();
}
