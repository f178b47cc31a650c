// The "Curve" tool: four tone curves (master, red, green, blue) of which the channel popup shows
// one, the input and output level under the mouse, Reset (the visible curve) and Reset All.
// Every change of a curve keeps the four curves and their tables (the master table, then the
// channel's own) as the current photo's, which shows them on its reference picture. The curves
// dialog uses the same controls on its preview (setApply).
#pragma once

#include "editor/ManualToolModels.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace editor {

class BSPCurve;
class ChannelTables;

class QUBMac_Edtr_CurveControl : public QWidget, public ICurveControl {
    Q_OBJECT
public:
    explicit QUBMac_Edtr_CurveControl(QWidget* parent = nullptr);

    // Where the corrections go instead of the current document (the dialog's preview); such a
    // target marks no document.
    void setApply(std::function<void(const ChannelTables&)> apply) { m_apply = std::move(apply); }

    // ---- ICurveControl ----
    void showCorrections(const ManualCorrections& corrections) override;
    void setControls(bool enabled) override;

    // The four curves untouched, the popup on master; nothing is corrected.
    void doReset();

    void onSelectionChanged();
    void onReset();
    void onResetAll();
    // Corrects the picture with the four curves' tables.
    void UpdateImage();
    // The four curves' tables composed (master first).
    ChannelTables tables() const;
    // The key goes to the visible curve.
    void keyDown(QKeyEvent* event);
    void ShowPos(int x, int y);

    QLineEdit* inputText() const { return m_otlInputText; }
    QLineEdit* outputText() const { return m_otlOutputText; }
    QComboBox* otlSelection() const { return m_otlSelection; }
    QPushButton* otlReset() const { return m_otlReset; }
    QPushButton* otlResetAll() const { return m_otlResetAll; }
    BSPCurve* view(int k) const { return m_views[std::size_t(k)]; }
    int currentView() const { return m_iCurrentView; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showView(int k);
    void clearTexts();

    QWidget* m_otlCurve = nullptr;
    QLineEdit* m_otlInputText = nullptr;
    QLineEdit* m_otlOutputText = nullptr;
    QComboBox* m_otlSelection = nullptr;
    QPushButton* m_otlReset = nullptr;
    QPushButton* m_otlResetAll = nullptr;
    std::array<BSPCurve*, 4> m_views{};
    int m_iCurrentView = 0;
    std::function<void(const ChannelTables&)> m_apply;
};

} // namespace editor
