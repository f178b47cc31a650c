// The name and path rows that open the project and the page information panels, with how they
// fit long texts, in the panel window both panels build their other rows into.
#pragma once

#include "app/windows/InfoPanelFit.h"
#include "app/windows/InfoPanelWindow.h"

class QLabel;

namespace app::infopanel {

class NamePathInfoRows {
public:
    // The fields' width before any text widens them.
    static constexpr int kFieldWidth = 230;
    static constexpr int kWindowWidth = InfoPanelWindow::kFieldLeft + kFieldWidth + 20;

    NamePathInfoRows(QWidget* parent, const QString& panelName, const QString& titleKey,
                     const QString& nameKey, const QString& pathKey);

    InfoPanelWindow& window() { return m_window; }
    const InfoPanelWindow& window() const { return m_window; }
    // Another row below the name and path (in the order added).
    QLabel* addRow(const QString& labelKey, const char* fieldName);
    // The window as it stands before any text is fitted.
    void layOutBase() { m_window.layOut(kWindowWidth); }
    // Fits the name row, then the path row, to their texts and shows both; then lays the window
    // out. Call once, after every row was added.
    void fill(const QString& name, const QString& path);
    const ProjectInfoFit& fit() const { return m_fit; }

    QLabel* projName = nullptr;
    QLabel* projPath = nullptr;
    QLabel* otlProjPath = nullptr;

private:
    InfoPanelWindow m_window;
    ProjectInfoFit m_fit;
};

} // namespace app::infopanel
