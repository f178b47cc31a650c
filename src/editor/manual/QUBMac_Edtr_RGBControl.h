// The "Color" tool: three sliders with fields shift the balance between cyan and red, magenta and
// green, yellow and blue (−100 … 100) for the tone range the popup chooses (shadows, midtones,
// highlights); each range keeps its own values. Every accepted change builds the three tables
// from all nine values and keeps them as the current photo's colour balance, which shows them on
// its reference picture. The colour balance dialog uses the same controls on its preview
// (setApply).
#pragma once

#include "editor/ManualToolModels.h"
#include "editor/manual/ColorBalanceTables.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QPushButton;
class QUBMac_Edtr_TextField;
class TECustomSlider;

namespace editor {

class ChannelTables;

class QUBMac_Edtr_RGBControl : public QWidget, public IColorBalanceControl {
    Q_OBJECT
public:
    enum Axis { CyanRed = 0, MagentaGreen = 1, YellowBlue = 2 };

    explicit QUBMac_Edtr_RGBControl(QWidget* parent = nullptr);

    // Where the corrections go instead of the current document (the dialog's preview); such a
    // target marks no document.
    void setApply(std::function<void(const ChannelTables&)> apply) { m_apply = std::move(apply); }

    // ---- IColorBalanceControl ----
    void showCorrections(const ManualCorrections& corrections) override;
    void setControls(bool enabled) override;

    // Every range 0, the popup on midtones; nothing is applied.
    void doReset();
    // The sliders and fields 0; the stored values stay.
    void SetSlider();

    void onEdited(Axis axis);
    void onSlider(Axis axis);
    void onC2REdited() { onEdited(CyanRed); }
    void onM2GEdited() { onEdited(MagentaGreen); }
    void onY2BEdited() { onEdited(YellowBlue); }
    void onC2RSlider() { onSlider(CyanRed); }
    void onM2GSlider() { onSlider(MagentaGreen); }
    void onY2BSlider() { onSlider(YellowBlue); }
    void CopySliderValue();
    void UpdateCRMGYB(const std::array<int, 3>& crsval1, const std::array<int, 3>& mgsval1,
                      const std::array<int, 3>& ysbval1);
    void onSelectionChanged();
    void onReset();
    void onResetAll();
    // All stored values 0, the popup on midtones, the picture corrected.
    void resetAllRanges();
    void setResetFlags(bool set);
    ChannelTables tables() const;
    const ColorBalanceTables& balance() const { return m_tables; }

    bool textEdited() const { return m_bTxtEdited; }
    void clearTextEdited() { m_bTxtEdited = false; }

    TECustomSlider* slider(Axis axis) const { return m_axes[axis].slider; }
    QUBMac_Edtr_TextField* field(Axis axis) const { return m_axes[axis].field; }
    QComboBox* otlSelection() const { return m_otlSelection; }
    QPushButton* otlReset() const { return m_otlReset; }
    QPushButton* otlResetAll() const { return m_otlResetAll; }

private:
    struct AxisControls {
        TECustomSlider* slider = nullptr;
        QUBMac_Edtr_TextField* field = nullptr;
        // m_EditRed, m_EditGreen, m_EditBlue: the last accepted value.
        int edit = 0;
        // The stored values per tone range (crsval, mgsval, ysbval).
        std::array<int, 3> stored{};
        bool resetFlag = false;
    };

    // The three tables of the nine values, applied nowhere.
    void buildTables(const std::array<int, 3>& crsval1, const std::array<int, 3>& mgsval1,
                     const std::array<int, 3>& ysbval1);
    void applyTables();

    std::array<AxisControls, 3> m_axes;
    QComboBox* m_otlSelection = nullptr;
    QPushButton* m_otlReset = nullptr;
    QPushButton* m_otlResetAll = nullptr;
    ColorBalanceTables m_tables;
    std::function<void(const ChannelTables&)> m_apply;
    bool m_bTxtEdited = false;
};

} // namespace editor
