// The page information panel: its rows, filled and run in one call.
#include "app/windows/QUBMacPageInfoPanel.h"

#include <QLabel>

QUBMacPageInfoPanel::QUBMacPageInfoPanel(QWidget* parent)
    : m_rows(parent, QStringLiteral("QUBMacPageInfoPanel"), QStringLiteral("IDS_PAGEINFO_TITLE"),
             QStringLiteral("IDS_PROJECTINFO_NAME"), QStringLiteral("IDS_PROJECTINFO_PATH"))
{
    // The rows object hands back each value label, and the panel keeps it so that showPageInfo can
    // set its text later. The rows are added before layOutBase runs, so the base layout is made
    // with all four present.
    projPageNo = m_rows.addRow(QStringLiteral("IDS_PAGEINFO_PAGE"), "projPageNo");
    pageNoPhotos = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_PHOTOS"), "pageNoPhotos");
    projDimensions = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_DIMENSIONS"), "projDimensions");
    projDpi = m_rows.addRow(QStringLiteral("IDS_PROJECTINFO_DPI"), "projDpi");
    m_rows.layOutBase();
}

QUBMacPageInfoPanel::~QUBMacPageInfoPanel() = default;

void QUBMacPageInfoPanel::showPageInfo(const QString& name, const QString& path,
                                       const QString& Pages, const QString& photos,
                                       const QString& dimensions, const QString& dpi)
{
    // With no dialog there is nothing to fill or run, and the call returns without showing
    // anything.
    if (!window())
        return;
    m_rows.fill(name, path);
    projPageNo->setText(Pages);
    pageNoPhotos->setText(photos);
    projDimensions->setText(dimensions);
    projDpi->setText(dpi);
    // Run comes last because it holds the call until the user closes the panel.
    m_rows.window().run();
}
