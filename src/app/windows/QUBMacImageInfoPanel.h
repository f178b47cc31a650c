// The image information panel: the selected photo's file, pixel size and resolution, and its
// mask and frame files, in a small modal window.
#pragma once

#include "app/InformationParts.h"

#include <QPointer>
#include <QString>

class QDialog;
class QFormLayout;
class QWidget;

// One panel serves one showing: made by the image-information command, filled and run by
// showImageInfo (which returns when the user closes it). GUI thread only.
class QUBMacImageInfoPanel : public IImageInfoPanel {
public:
    explicit QUBMacImageInfoPanel(QWidget* parent);
    ~QUBMacImageInfoPanel() override;

    // The rows below the resolution: the mask file, then the frame file (each only when given).
    void setAlpha(const QString& alphaFile) override;
    void setFrameData(const QString& frameFile) override;
    // Fills the file, size and resolution rows and runs the panel modally.
    void showImageInfo(const QString& path, const QString& dimensions, const QString& dpi) override;

    QDialog* window() const;

private:
    void addRow(const char* labelKey, const char* fieldName, const QString& text);

    QPointer<QDialog> m_window;
    QFormLayout* m_rows = nullptr;
    QString m_alpha;
    QString m_frame;
};
