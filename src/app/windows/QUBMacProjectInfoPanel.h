// The project information panel: the open album's name, folder, page and photo counts, size on
// disk, dimensions, resolution and description, in a small modal window whose name and path
// fields grow for long texts.
#pragma once

#include "app/InformationParts.h"
#include "app/windows/NamePathInfoRows.h"

class QDialog;
class QLabel;
class QWidget;

// One panel serves one showing: made by the project-information command, filled and run by
// showProjectInfo, which returns when the user closes the panel. GUI thread only.
class QUBMacProjectInfoPanel : public IProjectInfoPanel {
public:
    // The name and path fields' width before any text widens them.
    static constexpr int kFieldWidth = app::infopanel::NamePathInfoRows::kFieldWidth;

    explicit QUBMacProjectInfoPanel(QWidget* parent);
    ~QUBMacProjectInfoPanel() override;

    void showProjectInfo(const QString& name, const QString& path, const QString& Pages,
                         const QString& description, const QString& photos, const QString& size,
                         const QString& dimensions, const QString& dpi) override;

    QDialog* window() const { return m_rows.window().dialog(); }
    const app::infopanel::ProjectInfoFit& fit() const { return m_rows.fit(); }

private:
    app::infopanel::NamePathInfoRows m_rows;
    QLabel* projNoPages = nullptr;
    QLabel* projNoPhotos = nullptr;
    QLabel* projSize = nullptr;
    QLabel* projDimensions = nullptr;
    QLabel* projDpi = nullptr;
    QLabel* projectDescription = nullptr;
};
