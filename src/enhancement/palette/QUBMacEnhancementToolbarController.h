// The tool palette: save, the three editing modes, undo and redo, the four zoom commands, the
// magic wand's tolerance, the name of the edited file and the way back to the designer.
#pragma once

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace enhancement {

class QUBDrawView;
class QUBMacEnhancementDocument;
class QUBMacEnhancementDrawWindowController;
class ToleranceField;

class QUBMacEnhancementToolbarController : public QWidget {
    Q_OBJECT
public:
    // The one palette while it lives (made by the application delegate), or null.
    static QUBMacEnhancementToolbarController* sharedEnhancementToolbarController();

    explicit QUBMacEnhancementToolbarController(QWidget* parent = nullptr);
    ~QUBMacEnhancementToolbarController() override;

    void showEnhancementToolbar();

    // The mode buttons' states (kinds 2, 1, 0).
    void updateColorCorrectCtrls(bool on);
    void updateLassoCtrls(bool on);
    void updateNormalCtrls(bool on);
    void updateModeButton(int kind, bool on);
    // Undo and redo follow the undo manager for the view's document.
    void onUpdateEditUndo();
    void onUpdateEditRedo();
    // The document-name field shows the path (white once saved).
    void showDocName(const QString& path, bool saved);

    // ---- Commands ----
    void onSaveAsSelected();
    void onEnhancementModeSelected();
    void onLassoModeSelected();
    void onTouchUpModeSelected();
    void onUndoSelected();
    void onRedoSelected();
    void onZoomOutSelected();
    void onZoomInSelected();
    void onActualSizeSelected();
    void onFitToScreenSelected();
    void onBackToQUBSelected();
    void onToleranceTxt();

    QToolButton* otlSaveAs() const { return m_saveAs; }
    QToolButton* otlEnhancementMode() const { return m_enhancementMode; }
    QToolButton* otlLassoMode() const { return m_lassoMode; }
    QToolButton* otlTouchUpMode() const { return m_touchUpMode; }
    QToolButton* otlUndo() const { return m_undo; }
    QToolButton* otlRedo() const { return m_redo; }
    QToolButton* otlZoomIn() const { return m_zoomIn; }
    QToolButton* otlZoomOut() const { return m_zoomOut; }
    QToolButton* otlBack() const { return m_back; }
    QLabel* otlTolerance() const { return m_tolerance; }
    ToleranceField* otlTolText() const { return m_tolText; }
    QLabel* otlDocName() const { return m_docName; }
    QLabel* toleranceError() const { return m_toleranceError; }

    // How the program ends after the back command (tests record it instead).
    using Terminate = std::function<void()>;
    static void setTerminate(Terminate terminate);

private:
    QToolButton* addButton(const QString& key,
                           void (QUBMacEnhancementToolbarController::*command)());
    // The current document, window controller and view, and whether a command is held back by
    // the window's capture flag.
    static QUBMacEnhancementDocument* document();
    static QUBMacEnhancementDrawWindowController* windowController();
    static QUBDrawView* drawView();
    static bool captured();

    QToolButton* m_saveAs = nullptr;
    QToolButton* m_enhancementMode = nullptr;
    QToolButton* m_lassoMode = nullptr;
    QToolButton* m_touchUpMode = nullptr;
    QToolButton* m_undo = nullptr;
    QToolButton* m_redo = nullptr;
    QToolButton* m_zoomOut = nullptr;
    QToolButton* m_zoomIn = nullptr;
    QToolButton* m_actSize = nullptr;
    QToolButton* m_fitToScreen = nullptr;
    QLabel* m_tolerance = nullptr;
    ToleranceField* m_tolText = nullptr;
    QLabel* m_toleranceError = nullptr;
    QLabel* m_docName = nullptr;
    QToolButton* m_back = nullptr;
};

} // namespace enhancement
