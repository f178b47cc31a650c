// The image information panel: the selected photo's file, pixel size and resolution, and its
// mask and frame files, in a small modal window whose fields grow for long paths.
#pragma once

#include "app/InformationParts.h"
#include "app/windows/InfoPanelFit.h"
#include "app/windows/InfoPanelWindow.h"

#include <QString>

class QDialog;
class QLabel;
class QWidget;

// One panel serves one showing: made by the image-information command, given the mask and frame
// files (setAlpha, then setFrameData, each only when the photo has one), then filled and run by
// showImageInfo, which returns when the user closes the panel. GUI thread only.
class QUBMacImageInfoPanel : public IImageInfoPanel {
public:
    // The fields' width before any text widens them.
    static constexpr int kFieldWidth = 280;

    explicit QUBMacImageInfoPanel(QWidget* parent);
    ~QUBMacImageInfoPanel() override;

    // The first extra row shows the mask.
    void setAlpha(const QString& alphaFile) override;
    // The frame: in the first extra row without a mask, else in the second.
    void setFrameData(const QString& frameFile) override;
    // Fits the file row, fills the file, size and resolution rows and runs the panel modally.
    void showImageInfo(const QString& path, const QString& dimensions, const QString& dpi) override;

    QDialog* window() const { return m_panel.dialog(); }
    // The window frame and counters as the fit rules left them.
    const app::infopanel::ImageInfoFit& fit() const { return m_fit; }
    bool alphaSet() const { return m_blsAlphaSet; }

private:
    void fillExtraRow(QLabel* label, QLabel* field, const char* labelKey, const QString& path);
    void applyFrame();

    app::infopanel::InfoPanelWindow m_panel;
    QLabel* imagefileName = nullptr;
    QLabel* imageDimension = nullptr;
    QLabel* imageDpi = nullptr;
    QLabel* alphaShape = nullptr;
    QLabel* alphapath = nullptr;
    QLabel* otlframe = nullptr;
    QLabel* frmPath = nullptr;
    bool m_blsAlphaSet = false;
    app::infopanel::ImageInfoFit m_fit;
};
