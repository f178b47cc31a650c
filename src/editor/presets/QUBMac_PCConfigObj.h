// One correction preset of the "Auto" tab: the switches and levels handed to the correction
// engine, as read from the preset file.
#pragma once

#include <QString>

namespace editor {

// All zero after creation: flags off, numbers 0, no name. The four keyword setters store the
// number of the keyword the text equals exactly (case-sensitive) and leave the field as it is for
// any other text, so an unknown keyword in the file reads as 0.
class QUBMac_PCConfigObj {
public:
    // The keywords of the keyword fields and the numbers they stand for.
    static constexpr int kTintCorrectDefault = 1;
    static constexpr int kTintCorrectConservative = 2;
    static constexpr int kTintCorrectSpecial = 3;
    static constexpr int kHighContrast = 0;
    static constexpr int kHighDefinition = 1;
    static constexpr int kAggressivenessA = 0;
    static constexpr int kAggressivenessB = 1;
    static constexpr int kAggressivenessC = 2;
    static constexpr int kDcfStandard = 0;
    static constexpr int kDcfVivid = 1;

    void setConfigName(const QString& name) { m_pconfigName = name; }
    const QString& getConfigName() const { return m_pconfigName; }
    void setTintRemoval(bool on) { m_blTintRemoval = on; }
    bool getTintRemoval() const { return m_blTintRemoval; }
    // "TINTCORRECT_DEFAULT", "TINTCORRECT_CONSERVATIVE", "TINTCORRECT_SPECIAL".
    void setTintRemovalType(const QString& keyword);
    int getTintRemovalType() const { return m_nTintRemovalType; }
    void setNoiseManagement(bool on) { m_blNoiseManagement = on; }
    bool getNoiseManagement() const { return m_blNoiseManagement; }
    void setColorVibrancy(bool on) { m_blColorVibrancy = on; }
    bool getColorvibrancy() const { return m_blColorVibrancy; }
    void setColorVibrancyLevel(int level) { m_nColorVibrancyLevel = level; }
    int getColorVibrancyLevel() const { return m_nColorVibrancyLevel; }
    void setRecommendedStrength(int strength) { m_nRecommendedStrength = strength; }
    int getRecommendedStrength() const { return m_nRecommendedStrength; }
    // "HIGH_CONTRAST", "HIGH_DEFINITION".
    void setContrastType(const QString& keyword);
    int getContrastType() const { return m_nContrastType; }
    void setContrastAlgo(bool on) { m_blContrastAlgo = on; }
    bool getContrastAlgo() const { return m_blContrastAlgo; }
    void setContrastLevel(int level) { m_nContrastLevel = level; }
    int getContrastLevel() const { return m_nContrastLevel; }
    void setSharpness(bool on) { m_blSharpness = on; }
    bool getSharpness() const { return m_blSharpness; }
    void setImageRatio(float ratio) { m_fImageRatio = ratio; }
    float getImageRatio() const { return m_fImageRatio; }
    void setASS(bool on) { m_blASS = on; }
    bool getASS() const { return m_blASS; }
    // "AGGRESSIVENESS_A", "AGGRESSIVENESS_B", "AGGRESSIVENESS_C".
    void setAggressiveType(const QString& keyword);
    int getAggressiveType() const { return m_nAggressiveType; }
    void setMaxStrength(int strength) { m_nMaxStrength = strength; }
    int getMaxStrength() const { return m_nMaxStrength; }
    void setSkinToneCorrection(bool on) { m_blSkinToneCorrection = on; }
    bool getSkinToneCorrection() const { return m_blSkinToneCorrection; }
    void setSkinToneLevel(float level) { m_fSkinToneLevel = level; }
    float getSkinToneLevel() const { return m_fSkinToneLevel; }
    void setLightdiffusion(bool on) { m_blLightdiffusion = on; }
    bool getLightdiffusion() const { return m_blLightdiffusion; }
    void setDCF(bool on) { m_blDCF = on; }
    bool getDCF() const { return m_blDCF; }
    // "DCF_STANDARD", "DCF_VIVID".
    void setQUBCMode(const QString& keyword);
    int getQUBCMode() const { return m_nQUBCMode; }

private:
    QString m_pconfigName;
    bool m_blTintRemoval = false;
    int m_nTintRemovalType = 0;
    // Kept from the file; the engine has no argument for it.
    bool m_blNoiseManagement = false;
    bool m_blColorVibrancy = false;
    int m_nColorVibrancyLevel = 0;
    int m_nRecommendedStrength = 0;
    int m_nContrastType = 0;
    bool m_blContrastAlgo = false;
    int m_nContrastLevel = 0;
    bool m_blSharpness = false;
    float m_fImageRatio = 0.0f;
    bool m_blASS = false;
    int m_nAggressiveType = 0;
    int m_nMaxStrength = 0;
    bool m_blSkinToneCorrection = false;
    float m_fSkinToneLevel = 0.0f;
    bool m_blLightdiffusion = false;
    bool m_blDCF = false;
    int m_nQUBCMode = 0;
};

} // namespace editor
