// The name and path rows of the project and page panels, fitted to their texts.
#include "app/windows/NamePathInfoRows.h"

#include <QLabel>

namespace app::infopanel {

NamePathInfoRows::NamePathInfoRows(QWidget* parent, const QString& panelName,
                                   const QString& titleKey, const QString& nameKey,
                                   const QString& pathKey)
    : m_window(parent, panelName, titleKey)
    , m_fit({kWindowWidth, 0}, {kFieldWidth, InfoPanelWindow::kRowHeight},
            {kFieldWidth, InfoPanelWindow::kRowHeight})
{
    projName = m_window.addRow(nameKey, "projName", kFieldWidth);
    projPath = m_window.addRow(pathKey, "projPath", kFieldWidth, "otlProjPath");
    otlProjPath = m_window.labelOf(projPath);
}

QLabel* NamePathInfoRows::addRow(const QString& labelKey, const char* fieldName)
{
    return m_window.addRow(labelKey, fieldName, kFieldWidth);
}

void NamePathInfoRows::fill(const QString& name, const QString& path)
{
    // The frame is read again before each row: the fit starts from the window as laid out.
    m_fit = ProjectInfoFit(m_window.baseSize(kWindowWidth), m_fit.nameField(), m_fit.pathField());
    m_fit.fitName(measureText(name));
    m_fit.fitPath(measureText(path));
    projName->setText(name);
    projPath->setText(InfoPanelWindow::breakablePath(path));
    m_window.setFieldSize(projName, m_fit.nameField());
    m_window.setFieldSize(projPath, m_fit.pathField());
    m_window.layOut(m_fit.window().width());
}

} // namespace app::infopanel
