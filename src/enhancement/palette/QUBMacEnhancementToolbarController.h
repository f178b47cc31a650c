// The tool palette: save, the three editing modes, undo and redo, the four zoom commands, the
// magic wand's tolerance, the name of the edited file and the way back to the designer.
#pragma once

#include "panels/widgets/QUBuBitmapButton.h"

#include <QLabel>
#include <QWidget>

#include <functional>
#include <memory>

namespace enhancement {

class IToleranceControls;
class ToleranceField;
class PaletteToleranceControls;

// Its commands work on the current document, its drawing view and the application object the
// document works with.
class QUBMacEnhancementToolbarController : public QWidget {
    Q_OBJECT
public:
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
    // The designer asks the tool to end (it is quitting): as the back command, with the question
    // about unsaved changes saying why and offering Cancel. True when the tool ends; false when
    // it stays: the user cancelled (the designer's quit is taken back), or the save the user
    // asked for was cancelled or failed.
    bool onQuitRequested();
    void onToleranceTxt();

    QUBuBitmapButton* otlSaveAs() const { return m_saveAs; }
    QUBuBitmapButton* otlEnhancementMode() const { return m_enhancementMode; }
    QUBuBitmapButton* otlLassoMode() const { return m_lassoMode; }
    QUBuBitmapButton* otlTouchUpMode() const { return m_touchUpMode; }
    QUBuBitmapButton* otlUndo() const { return m_undo; }
    QUBuBitmapButton* otlRedo() const { return m_redo; }
    QUBuBitmapButton* otlZoomIn() const { return m_zoomIn; }
    QUBuBitmapButton* otlZoomOut() const { return m_zoomOut; }
    QUBuBitmapButton* otlActSize() const { return m_actSize; }
    QUBuBitmapButton* otlFitToScreen() const { return m_fitToScreen; }
    QUBuBitmapButton* otlBack() const { return m_back; }
    QLabel* otlTolerance() const { return m_tolerance; }
    ToleranceField* otlTolText() const { return m_tolText; }
    QLabel* otlDocName() const { return m_docName; }
    QLabel* toleranceError() const { return m_toleranceError; }
    // The tolerance label and field as the magic wand and its updater see them.
    IToleranceControls& toleranceControls() const;

    // How the program ends after the back command (tests record it instead).
    using Terminate = std::function<void()>;
    static void setTerminate(Terminate terminate);

private:
    // The back command's steps, the unsaved changes asked about with the question's text.
    void backToDesigner(const QString& questionKey);
    // Tells the designer the tool ended and ends it.
    static void end();
    // A picture button: the picture named, the localized tool tip, the command.
    QUBuBitmapButton* addButton(const char* picture, const char* toolTipKey,
                                void (QUBMacEnhancementToolbarController::*command)());
    // A mode button's command: the mode asked for, or while the window captures the mouse, the
    // mode buttons put back as the current mode has them.
    void selectMode(int kind, void (QUBMacEnhancementToolbarController::*restore)(bool));

    QUBuBitmapButton* m_saveAs = nullptr;
    QUBuBitmapButton* m_enhancementMode = nullptr;
    QUBuBitmapButton* m_lassoMode = nullptr;
    QUBuBitmapButton* m_touchUpMode = nullptr;
    QUBuBitmapButton* m_undo = nullptr;
    QUBuBitmapButton* m_redo = nullptr;
    QUBuBitmapButton* m_zoomOut = nullptr;
    QUBuBitmapButton* m_zoomIn = nullptr;
    QUBuBitmapButton* m_actSize = nullptr;
    QUBuBitmapButton* m_fitToScreen = nullptr;
    QLabel* m_tolerance = nullptr;
    ToleranceField* m_tolText = nullptr;
    std::unique_ptr<PaletteToleranceControls> m_toleranceControls;
    QLabel* m_toleranceError = nullptr;
    QLabel* m_docName = nullptr;
    QUBuBitmapButton* m_back = nullptr;
};

} // namespace enhancement
