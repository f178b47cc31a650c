// The colour-correction settings panel: blur or sharpen, feather and opacity of the selected
// regions' masks, brightness, contrast and gamma, the three colour-balance axes, greyscale, six
// ready tones and tone files. A slider applies on release, a number field on entry; each change is
// one undoable edit per selected region photo. A tool window the program's composition root makes
// and hands to the updaters as their colour-correction panel; the application delegate lays it
// out.
#pragma once

#include "enhancement/updaters/PanelInterfaces.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QUBMac_Edtr_TextField;
class TECustomSlider;

namespace enhancement {

class IDocumentView;

class QUBMacColourCorrectionSettingsController : public QWidget, public IColourCorrectionPanel {
    Q_OBJECT
public:
    // The settings, each one slider and one number field.
    enum Setting {
        kSharpness,
        kFeather,
        kOpacity,
        kBrightness,
        kContrast,
        kGamma,
        kCyan2Red,
        kMagenta2Green,
        kYellow2Blue,
        kSettingCount
    };

    explicit QUBMacColourCorrectionSettingsController(QWidget* parent = nullptr);
    ~QUBMacColourCorrectionSettingsController() override;

    void showColourCorrectionPanel();
    QWidget* Window() { return this; }
    QGroupBox* otlColorDialog() const { return otlColorDlg; }

    // ---- IColourCorrectionPanel ----
    void enableControls(bool enabled) override;
    // The sliders and fields show the photo's values; the greyscale box stays as it is.
    void setValue(CDrawObj* photo) override;
    void showDialogArea() override;
    void hideDialogArea() override;

    // One property for every selected region with a region photo; how many were changed.
    int applyObjProperties(int code, int value);

    // ---- The user's commands ----
    void onSelectingReadyTone(int tone);
    void onSelectingGrayscale();
    void onSelectingResetEffects();
    void onSelectingResetAdjustments();
    void onSelectingResetColour();
    void onSelectingLoadTone();
    void onSelectingSaveTone();
    // What the tone panels would give: the chosen path. A file that cannot be read as a tone is
    // refused with a message and changes nothing.
    bool loadToneFrom(const QString& path);
    bool saveToneTo(const QString& path);

    // The panel's controls, by setting.
    TECustomSlider* slider(Setting setting) const { return m_sliders[std::size_t(setting)]; }
    QUBMac_Edtr_TextField* field(Setting setting) const { return m_fields[std::size_t(setting)]; }
    // The integer value the setting's slider shows.
    int sliderValue(Setting setting) const;

    QPushButton* otlAdjustmentsReset = nullptr;
    QPushButton* otlColourReset = nullptr;
    QPushButton* otlEffectsReset = nullptr;
    QCheckBox* otlGrayscale = nullptr;
    QPushButton* otlLoadTone = nullptr;
    QPushButton* otlSaveTone = nullptr;
    std::array<QPushButton*, 6> otlRT{};
    QGroupBox* otlColorDlg = nullptr;
    bool m_bIsGreyScale = false;

private:
    void registerForNotifications();
    void unregisterForNotifications();
    // The slider and its field show the value.
    void showSetting(Setting setting, int value);
    void onChanging(Setting setting);
    void onSliderMouseUp(Setting setting);
    void onTxt(Setting setting);
    IDocumentView* drawingView() const;

    std::array<TECustomSlider*, kSettingCount> m_sliders{};
    std::array<QUBMac_Edtr_TextField*, kSettingCount> m_fields{};
};

} // namespace enhancement
