// The side panel: the tools and selection commands of the two modes that work with shapes, one
// box each (colour correction and lasso), the "msk" selection files in the "Mask" place, convert,
// invert, alpha invert, mask view and the settings panel's show button. It keeps the statuses the
// menu reads. A tool window the program's composition root makes and hands to the updaters as
// their side panel; its commands work on the current document, its drawing view and the
// application object the document works with.
#pragma once

#include "enhancement/updaters/PanelInterfaces.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGroupBox;
class QUBuBitmapButton;

namespace enhancement {

class QUBMacEnhancementSidebarController : public QWidget, public IEnhancementSidebar {
    Q_OBJECT
public:
    // The open or save panel of a selection file in the folder; the chosen path or nothing.
    enum class FilePanel { Open, Save };
    using FilePanelRunner
        = std::function<std::optional<QString>(FilePanel panel, const QString& folder)>;

    explicit QUBMacEnhancementSidebarController(QWidget* parent = nullptr);
    ~QUBMacEnhancementSidebarController() override;

    // Tests answer the file panels here; an empty runner goes back to the real panels.
    static void setFilePanelRunner(FilePanelRunner runner);

    QWidget* Window() { return this; }
    bool m_bIvert() const { return m_bInvert; }

    // ---- IEnhancementSidebar ----
    void setEnter(int enter) override;
    void setButtonState(SideButton button, int state) override;
    void setButtonEnabled(SideButton button, bool enabled) override;
    void setEnhConvertStatus(int status) override { m_iConvertStat = status; }
    void setLassoSaveSel(int value) override { m_iLassoSaveSel = value; }
    void setInvertStatus(int status) override { m_iInvertStatus = status; }
    void setSHSelStatus(int status) override { m_iSHSel = status; }
    void setEnhSaveSel(int value) override { m_iEnhSaveSel = value; }
    void change_convert(int convert) override { m_iConvert = convert; }
    void clearLassoStatus() override;
    void showToolBox(int kind) override;
    void showEnhancementSidebar() override;
    void hideEnhancementSidebar() override { hide(); }
    void updateLassoCtrls(bool flag) override;
    void updateColorCorrectCtrls(bool flag) override;
    void setShowProperties(bool hidden) override { m_bShowProperties = hidden; }
    bool takeLoadSelection() override;

    // ---- The tool commands ----
    void onArrowInEnhancementModeSelected();
    void onArrowInLassoModeSelected();
    void onPenToolSelected();
    void onRectangleSelected();
    void onEllipseSelected();
    void onLassoToolSelected();
    void onMagicwandToolSelected();
    void onFreehandToolSelected();
    // ---- The selection commands ----
    void onLoadSelectionInEnhancementModeSelected();
    void onLoadSelectionInLassoModeSelected();
    void onSaveSelectionInEnhancementModeSelected();
    void onSaveSelectionInLassoModeSelected();
    void onConvertSelectionInEnhancementModeSelected();
    void onConvertSelectionInLassoModeSelected();
    void onInvertSelectionSelected();
    void onAlphaInvertSelected();
    void onViewMaskSelected();
    void onShowHideSelectionSelected();
    void onShowPropertiesSelected();

    // The button of an outlet.
    QUBuBitmapButton* button(SideButton which) const;

    QGroupBox* otlEnhTools = nullptr;
    QGroupBox* otlLassoTools = nullptr;
    QUBuBitmapButton* otlSelectE = nullptr;
    QUBuBitmapButton* otlPen = nullptr;
    QUBuBitmapButton* otlRectangle = nullptr;
    QUBuBitmapButton* otlEllipse = nullptr;
    QUBuBitmapButton* otlConvSelE = nullptr;
    QUBuBitmapButton* otlLoadSelE = nullptr;
    QUBuBitmapButton* otlSaveSelE = nullptr;
    QUBuBitmapButton* otlShowProp = nullptr;
    QUBuBitmapButton* otlSelSH = nullptr;
    QUBuBitmapButton* otlSelectL = nullptr;
    QUBuBitmapButton* otlLasso = nullptr;
    QUBuBitmapButton* otlMagicwand = nullptr;
    QUBuBitmapButton* otlFreehand = nullptr;
    QUBuBitmapButton* otlInvSel = nullptr;
    QUBuBitmapButton* otlConvSelL = nullptr;
    QUBuBitmapButton* otlLoadSelL = nullptr;
    QUBuBitmapButton* otlSaveSelL = nullptr;
    QUBuBitmapButton* otlAlphaInv = nullptr;
    QUBuBitmapButton* otlViewMask = nullptr;

    bool m_bShowProperties = true;
    bool m_bIsInverted = false;
    bool m_bInvert = false;
    bool m_bIsLoadSelection = false;
    int m_iConvert = 0;
    int m_iViewMask = 0;
    int m_iAlphaInvert = 0;
    int m_iEnhSaveSel = 0;
    int m_iLassoSaveSel = 0;
    int m_iInvertStatus = 0;
    int m_iSHSel = 0;
    int m_iConvertStat = 0;

private:
    QUBuBitmapButton* addButton(QWidget* box, const char* picture, const char* toolTipKey,
                                void (QUBMacEnhancementSidebarController::*command)());
    void awakeFromNib();
    // The mode manager's tool, then the view's cursor (none: unchanged); the view's window made
    // key, or following the pointer.
    void chooseTool(int action, const QString& cursor, bool makeKey);
    // The chosen "msk" file, or nothing when the panel was cancelled.
    std::optional<QString> runFilePanel(FilePanel panel);
    // The load commands' common part; true when the panel was confirmed.
    bool loadSelection();
    void saveSelection();
};

} // namespace enhancement
