// The project information panel: its rows, filled and run in one call.
#include "app/windows/QUBMacProjectInfoPanel.h"

#include <QLabel>

// Shows an album's details in a modal panel of labelled rows. The constructor hands the title,
// name and path texts to m_rows and adds six value rows, keeping the label of each;
// showProjectInfo then fills these labels and runs the window.
QUBMacProjectInfoPanel::QUBMacProjectInfoPanel(QWidget* parent)
    : m_rows(parent, QStringLiteral("QUBMacProjectInfoPanel"),
             QStringLiteral("IDS_PROJECTINFO_TITLE"), QStringLiteral("IDS_PROJECTINFO_NAME"),
             QStringLiteral("IDS_PROJECTINFO_PATH"))
{
    projectDescription = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_DESCRIPTION"),
                                       "projectDescription");
    projNoPages = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_PAGES"), "projNoPages");
    projNoPhotos = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_PHOTOS"), "projNoPhotos");
    projSize = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_SIZE"), "projSize");
    projDimensions = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_DIMENSIONS"), "projDimensions");
    projDpi = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_DPI"), "projDpi");
    // Comes after the last addRow, so that the layout takes in all the rows.
    m_rows.layOutBase();
}

QUBMacProjectInfoPanel::~QUBMacProjectInfoPanel() = default;

void QUBMacProjectInfoPanel::showProjectInfo(const QString& name, const QString& path,
                                             const QString& Pages, const QString& description,
                                             const QString& photos, const QString& size,
                                             const QString& dimensions, const QString& dpi)
{
    // Without a dialog nothing is filled or run.
    if (!window())
        return;
    // Each text is set before run, which returns only once the user has closed the panel.
    m_rows.fill(name, path);
    projNoPages->setText(Pages);
    projectDescription->setText(description);
    projNoPhotos->setText(photos);
    projSize->setText(size);
    projDimensions->setText(dimensions);
    projDpi->setText(dpi);
    m_rows.window().run();
}
