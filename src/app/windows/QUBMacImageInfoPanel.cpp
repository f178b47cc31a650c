// The image information panel: the rows and how the mask, frame and file rows fit their paths.
#include "app/windows/QUBMacImageInfoPanel.h"

#include "platform/Strings.h"

#include <QDialog>
#include <QLabel>

namespace {

using app::infopanel::InfoPanelWindow;

// The fields' left edge, one field at its starting width and 20 more to the right: the window's
// width before a long path widens it.
constexpr int kImageWindowWidth = InfoPanelWindow::kFieldLeft + QUBMacImageInfoPanel::kFieldWidth
    + 20;

} // namespace

QUBMacImageInfoPanel::QUBMacImageInfoPanel(QWidget* parent)
    : m_panel(parent, QStringLiteral("QUBMacImageInfoPanel"), QStringLiteral("IDS_IMAGEINFO_TITLE"))
    , m_fit({kImageWindowWidth, 0}, kFieldWidth, InfoPanelWindow::kRowHeight)
{
    imagefileName = m_panel.addRow(QStringLiteral("IDS_IMAGEINFO_FILE"), "imagefileName",
                                   kFieldWidth);
    imageDimension = m_panel.addRow(QStringLiteral("IDS_IMAGEINFO_DIMENSIONS"), "imageDimension",
                                    kFieldWidth);
    imageDpi = m_panel.addRow(QStringLiteral("IDS_IMAGEINFO_DPI"), "imageDpi", kFieldWidth);
    alphapath = m_panel.addRow(QString(), "alphapath", kFieldWidth, "alphaShape");
    // The label is kept because this row starts without a text; fillExtraRow sets it once the
    // row's use is known.
    alphaShape = m_panel.labelOf(alphapath);
    frmPath = m_panel.addRow(QString(), "frmPath", kFieldWidth, "otlframe");
    otlframe = m_panel.labelOf(frmPath);
    // Both extra rows stay hidden until fillExtraRow shows them, so a photo with neither mask nor
    // frame gets the three upper rows alone.
    m_panel.setRowShown(alphapath, false);
    m_panel.setRowShown(frmPath, false);
    // The base size is taken only now, with the rows added and the extra ones hidden; the fit from
    // the initialiser list started from a height of 0.
    m_fit = app::infopanel::ImageInfoFit(m_panel.baseSize(kImageWindowWidth), kFieldWidth,
                                         InfoPanelWindow::kRowHeight);
    applyFrame();
}

QUBMacImageInfoPanel::~QUBMacImageInfoPanel() = default;

// Carries the sizes held in m_fit over to the panel, so it has to follow each fit call for the new
// sizes to show.
void QUBMacImageInfoPanel::applyFrame()
{
    m_panel.setFieldSize(imagefileName, m_fit.fileField());
    m_panel.setFieldSize(alphapath, m_fit.firstField());
    m_panel.setFieldSize(frmPath, m_fit.secondField());
    m_panel.setRowDrop(frmPath, m_fit.secondRowDrop());
    m_panel.layOut(m_fit.window().width());
}

void QUBMacImageInfoPanel::fillExtraRow(QLabel* label, QLabel* field, const char* labelKey,
                                        const QString& path)
{
    label->setText(platform::Strings::localized(labelKey));
    field->setText(InfoPanelWindow::breakablePath(path));
    m_panel.setRowShown(field, true);
}

void QUBMacImageInfoPanel::setAlpha(const QString& alphaFile)
{
    m_blsAlphaSet = true;
    fillExtraRow(alphaShape, alphapath, "IDS_IMAGEINFO_ALPHASHAPE", alphaFile);
    // The unbroken path is measured here, while the field shows the text from breakablePath.
    m_fit.fitFirstExtraRow(app::infopanel::measureText(alphaFile));
    applyFrame();
}

void QUBMacImageInfoPanel::setFrameData(const QString& frameFile)
{
    const app::infopanel::TextExtent extent = app::infopanel::measureText(frameFile);
    // The flag picks the row, so a mask set after the frame would overwrite the frame in the first
    // row.
    if (!m_blsAlphaSet) {
        fillExtraRow(alphaShape, alphapath, "IDS_IMAGEINFO_FRAME", frameFile);
        m_fit.fitFirstExtraRow(extent);
    } else {
        fillExtraRow(otlframe, frmPath, "IDS_IMAGEINFO_FRAME", frameFile);
        m_fit.fitSecondExtraRow(extent);
    }
    applyFrame();
}

void QUBMacImageInfoPanel::showImageInfo(const QString& path, const QString& dimensions,
                                         const QString& dpi)
{
    if (!m_panel.dialog())
        return;
    // Fitting and filling come before run, which returns only once the panel is closed.
    m_fit.fitFileRow(app::infopanel::measureText(path));
    applyFrame();
    imagefileName->setText(InfoPanelWindow::breakablePath(path));
    imageDimension->setText(dimensions);
    imageDpi->setText(dpi);
    m_panel.run();
}
