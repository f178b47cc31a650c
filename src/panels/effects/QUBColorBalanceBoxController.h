// The colour page of the gallery panel: brightness, contrast and gamma (the adjustments) and the
// cyan-red, magenta-green and yellow-blue balance with the greyscale flag (the colour) of the
// selected objects, six ready tones and tone files, on the shared pattern. A widget the gallery
// panel embeds.
#pragma once

#include "panels/effects/EffectPanelPattern.h"
#include "panels/widgets/ToneFile.h"

#include <array>

class QUBuBitmapButton;

class QUBColorBalanceBoxController : public effectpanels::EffectPanelPattern {
    Q_OBJECT
public:
    // The groups (Reset: argument).
    static constexpr int kColour = 0;
    static constexpr int kAdjustments = 1;

    explicit QUBColorBalanceBoxController(QWidget* parent = nullptr);

    // Shows the object's values and greyscale flag; nothing for none.
    void setValue(CPaintObj* object);
    // The six values 0; the greyscale flag stays.
    void setInitialValues();
    // setControls: and enableControls:, one operation under two names.
    void setControls(bool enable);
    void enableControls(bool enable) { setControls(enable); }

    // Ready tone 1 ... 6: greyscale on and a shift of 36 on one colour axis, one step.
    void applyTone(int tone);
    // Greyscale on or off for every selected object; on clears the colour values.
    void btnGrayScaleClk();
    // Reset of the colour group (0, greyscale off too) or the adjustments (1), one step.
    void Reset(int group);
    // Saves the panel's setting as a tone file the user names (the shared save panel).
    void saveTone();
    // Loads a tone file the user chooses into every selected object as one step.
    void loadTone();
    // What the tone panels would give: the save panel's path (empty: cancelled).
    bool saveToneTo(const QString& path);
    // Loads the file; an unreadable or short file is refused with an alert and changes nothing.
    bool loadToneFrom(const QString& path);
    // The panel's setting as a tone record.
    panels::ToneRecord toneRecord() const;

    // Control indices.
    int m_nBright = 0;
    int m_nContras = 0;
    int m_nGama = 0;
    int m_nRed = 0;
    int m_nGreen = 0;
    int m_nBlue = 0;
    bool m_bIsGreyScale = false;
    std::array<QUBuBitmapButton*, 6> otlRT{};
    QUBuBitmapButton* otlSaveTone = nullptr;
    QUBuBitmapButton* otlLoadTone = nullptr;
    QUBuBitmapButton* otlGrayscale = nullptr;
    QUBuBitmapButton* otlColourReset = nullptr;
    QUBuBitmapButton* otlAdjustmentsReset = nullptr;

protected:
    void fieldEntered(int index) override;

private:
    void showGreyscale(bool on);
};
