// The page information panel: one page's album name and folder, page number, photo count,
// dimensions and resolution, in a small modal window whose name and path fields grow for long
// texts.
#pragma once

#include "app/InformationParts.h"
#include "app/windows/NamePathInfoRows.h"

class QDialog;
class QLabel;
class QWidget;

// One panel serves one showing: filled and run by showPageInfo, which returns when the user
// closes the panel. GUI thread only.
class QUBMacPageInfoPanel : public IPageInfoPanel {
public:
    // The name and path fields' width before any text widens them.
    static constexpr int kFieldWidth = app::infopanel::NamePathInfoRows::kFieldWidth;

    explicit QUBMacPageInfoPanel(QWidget* parent);
    ~QUBMacPageInfoPanel() override;

    void showPageInfo(const QString& name, const QString& path, const QString& Pages,
                      const QString& photos, const QString& dimensions,
                      const QString& dpi) override;

    QDialog* window() const { return m_rows.window().dialog(); }
    const app::infopanel::ProjectInfoFit& fit() const { return m_rows.fit(); }

private:
    app::infopanel::NamePathInfoRows m_rows;
    QLabel* projPageNo = nullptr;
    QLabel* pageNoPhotos = nullptr;
    QLabel* projDimensions = nullptr;
    QLabel* projDpi = nullptr;
};
