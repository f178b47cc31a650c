// The touch-up properties panel: the clone stamp's brush size, feather and opacity (a slider and a
// number field each, applied on release or entry) and its align switch, with a preview of the
// brush's soft edge. The values live in the clone stamp; the panel writes them there and rebuilds
// its brush. A tool window the program's composition root makes and hands to the clone stamp as
// its touch-up panel; the application delegate lays it out below the document window.
#pragma once

#include "enhancement/updaters/PanelInterfaces.h"

#include <QWidget>

#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QUBMac_Edtr_TextField;
class TECustomSlider;

namespace enhancement {

class CCloneTool;

class QUBMacTouchUpPropertiesController : public QWidget, public ITouchUpPanel {
    Q_OBJECT
public:
    // The settings with a slider and a number field, in the order the panel builds them.
    enum Setting { kBrushSize, kFeather, kOpacity, kSettingCount };
    // The property codes of applyToolProperties.
    enum Property {
        kPropertySize = 1,
        kPropertyOpacity = 2,
        kPropertyFeather = 3,
        kPropertyAlign = 4
    };

    explicit QUBMacTouchUpPropertiesController(QWidget* parent = nullptr);
    ~QUBMacTouchUpPropertiesController() override;

    void showTouchUpDlg();
    QWidget* Window() { return this; }

    // ---- ITouchUpPanel ----
    // Nothing at all while the current document's clone stamp has no source copy.
    void applyToolProperties(int type, int value) override;
    // The preview of the brush's soft edge at the clone stamp's feather.
    void drawBrushImage() override;

    // ---- The user's commands ----
    void onBrushSize();
    void onFeather();
    void onOpacity();
    void onAlign();

    TECustomSlider* slider(Setting setting) const { return m_sliders[std::size_t(setting)]; }
    QUBMac_Edtr_TextField* field(Setting setting) const { return m_fields[std::size_t(setting)]; }
    TECustomSlider* otlBrushSize() const { return slider(kBrushSize); }
    QUBMac_Edtr_TextField* otltxtBrush() const { return field(kBrushSize); }
    QUBMac_Edtr_TextField* otltxtFeather() const { return field(kFeather); }
    QUBMac_Edtr_TextField* otltxtOpacity() const { return field(kOpacity); }

    QCheckBox* otlAlign = nullptr;
    QLabel* otlBrushImg = nullptr;
    std::int32_t m_nBrushSize = 50;

private:
    void registerForNotifications();
    void unregisterForNotifications();
    void showSetting(Setting setting, int value);
    void onChanging(Setting setting);
    void onSliderMouseUp(Setting setting);
    static CCloneTool* cloneTool();

    std::array<TECustomSlider*, kSettingCount> m_sliders{};
    std::array<QUBMac_Edtr_TextField*, kSettingCount> m_fields{};
};

} // namespace enhancement
