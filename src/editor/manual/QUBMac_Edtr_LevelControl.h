// The "Levels" tool: a channel popup (master, red, green, blue), five sliders with their fields
// (black input, white input, black output, white output, gamma), Reset, Reset All and the
// histogram of the picture. Every accepted change writes the selected channel's settings, builds
// the four tables and keeps them as the current photo's levels, which shows them on its
// reference picture, so changes replace each other. The levels dialog uses the same controls on
// its preview (Target).
#pragma once

#include "editor/ManualToolModels.h"
#include "editor/histogram/QUBMac_Edtr_Histogramdata.h"
#include "editor/manual/LevelsGamma.h"
#include "editor/manual/ManualCorrections.h"

#include <QWidget>

#include <array>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QUBMacCMBitmap;
class QUBMac_Edtr_TextField;
class TECustomSlider;

namespace editor {

class ChannelTables;
class QUBHistogram;

class QUBMac_Edtr_LevelControl : public QWidget, public ILevelControl {
    Q_OBJECT
public:
    // Where the corrections go. The panel's default: the current document, which keeps them as
    // the photo's levels. The dialog's: its preview.
    struct Target {
        LevelsGamma::Scale scale = LevelsGamma::Scale::Panel;
        // The picture the histogram counts; null: the current document's active image.
        std::function<const QUBMacCMBitmap*()> counted;
        // Applies the tables; null: to the current document's reference picture.
        std::function<void(const ChannelTables&)> apply;
    };

    explicit QUBMac_Edtr_LevelControl(QWidget* parent = nullptr);
    QUBMac_Edtr_LevelControl(Target target, QWidget* parent);

    // ---- ILevelControl ----
    void showCorrections(const ManualCorrections& corrections) override;
    int getotlSelection() const override;
    const QUBMac_Edtr_Histogramdata* HistogramData() const override { return &m_histdata; }
    void setControls(bool enabled) override;

    // Every channel neutral, the popup on master, applied.
    void doReset();
    // Every channel's settings neutral (counts cleared); the controls stay as they are.
    void clearSettings();
    // The controls (not the stored settings) neutral.
    void onSetValue();
    // The dialog's preparation: counts, the selected channel neutral, applied.
    void onEditDialog();
    QUBMac_Edtr_Histogramdata& histogramData() { return m_histdata; }

    // Recounts the picture (counts only; the settings stay).
    void CalcHistData();
    // Writes the controls into the selected channel, builds the tables and applies them.
    void OnCopyData();
    // Reads the sliders into the five values (and rewrites the fields from them).
    void UpdateEditBox(int& lowin, int& highin, int& lowout, int& highout, float& gamma);
    float CalculateGamma(int position) const
    {
        return LevelsGamma::gammaOf(position, m_target.scale);
    }
    // Places the gamma slider from the gamma field.
    void EditGamma();
    // The reset of all channels after "Yes" (the dialog's answer comes back here too).
    void resetAllChannels();
    // Sets or clears the five reset flags (a reset is in progress: the fields clamp silently).
    void setResetFlags(bool set);
    void clearTextEdited() { m_bTxtEdited = false; }
    bool textEdited() const { return m_bTxtEdited; }

    // ---- Actions ----
    void onLowInputSlider();
    void onLowOutputSlider();
    void onHighInputSlider();
    void onHighOutputSlider();
    void onGammaSlider();
    void onLowInputEdited();
    void onLowOutputEdited();
    void onHighInputEdited();
    void onHighOutputEdited();
    void onGammaEdited();
    void onSelectionChanged();
    void onReset();
    void onResetAll();

    QUBHistogram* otlLevels() const { return m_otlLevels; }
    QComboBox* otlSelection() const { return m_otlSelection; }
    QPushButton* otlReset() const { return m_otlReset; }
    QPushButton* otlResetAll() const { return m_otlResetAll; }

private:
    enum Level { LowIn, HighIn, LowOut, HighOut, kLevelCount };
    struct LevelControls {
        TECustomSlider* slider = nullptr;
        QUBMac_Edtr_TextField* field = nullptr;
        // The last applied position.
        int applied = 0;
        bool resetFlag = false;
        int neutral = 0;
    };

    void build();
    void levelSliderMoved(Level level);
    void levelEdited(Level level);
    void showLevel(Level level, int value);
    void showGamma(float gamma);
    // The four channels' settings as the photo keeps them.
    LevelSettings settings() const;
    void applyTables();

    Target m_target;
    QUBMac_Edtr_Histogramdata m_histdata;
    LevelControls m_levels[kLevelCount];
    TECustomSlider* m_otlGammaSlider = nullptr;
    QLineEdit* m_otlGammaText = nullptr;
    QUBHistogram* m_otlLevels = nullptr;
    QComboBox* m_otlSelection = nullptr;
    QPushButton* m_otlReset = nullptr;
    QPushButton* m_otlResetAll = nullptr;
    float m_fValGamma = 1.0f;
    int m_iGamma = LevelsGamma::kNeutralPosition;
    // The gamma slider's position each channel's gamma was taken from: a channel shown again
    // shows its gamma exactly (the field's two decimals would place the slider a step aside).
    std::array<int, QUBMac_Edtr_Histogramdata::kChannels> m_gammaPositions;
    bool bResetG = false;
    bool m_bTxtEdited = false;
};

} // namespace editor
