// The colour balance record of a page object: red, green and blue balance of the midtones,
// brightness, contrast, gamma and greyscale, and the pixel transform that applies them.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"

#include <array>
#include <cstdint>
#include <memory>

class QUBMacCMBitmap;

// Effect key 9922. Neutral when all seven values are 0.
//
// The tone and lookup tables belong to the record (rebuilt at every application), never to the
// program: the export thread and the screen may apply different records at the same time.
//
// Archive (sequential): red, green, blue, brightness, contrast, gamma, greyscale as int32.
class CColorData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "CColorData";
    using Table = std::array<double, 256>;
    using Lookup = std::array<int, 256>;

    // All values 0, m_bColorDataChanged set.
    CColorData() = default;

    int effectKey() const override { return EffectKey::ColorBalance; }
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // 9721..9726 and 9733; other IDs are ignored. Leaves m_bColorDataChanged alone.
    void setProperty(unsigned nPropertyID, int iValue) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override;
    // The seven values; the rest as a new record.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    static std::unique_ptr<CColorData> initWithCoder(platform::ArchiveReader& coder);

    // The names the owner and the panels use.
    void SetProperty(unsigned nPropertyID, int iValue) { setProperty(nPropertyID, iValue); }
    int GetIntPropertyValue(unsigned nPropertyID) const { return getIntPropertyValue(nPropertyID); }
    bool CheckForNullity() const { return checkForNullity(); }
    std::unique_ptr<CColorData> Clone() const;

    // Builds the six tone transfer tables.
    void InitSMH();
    // Applies the record to the bitmap in place (24 or 32 bits per pixel; alpha and row padding
    // untouched) and clears m_bColorDataChanged.
    void ApplyColordata(QUBMacCMBitmap& bitmap);
    // The pixel loop: source pixels of nCol samples (3 or 4) in rows of srcRowBytes bytes, the
    // destination in rows of width x nCol + nOffset bytes. The source may be the destination.
    bool ProcessBitmapData(std::uint8_t* dest, const std::uint8_t* stock, int imageWidth,
                           int imageHeight, int nOffset, int nCol, long srcRowBytes);
    // Copies the tone amounts (shadows, midtones, highlights) and rebuilds the lookups.
    void UpdateCRMGYB(const int crsval[3], const int mgsval[3], const int ysbval[3]);
    void CreateRGBLUT();

    // The channel lookups built last (for tests and the panels' previews).
    const Lookup& redLookup() const { return r_lookup; }
    const Lookup& greenLookup() const { return g_lookup; }
    const Lookup& blueLookup() const { return b_lookup; }
    // The gamma and contrast tables of the current values.
    std::array<std::uint8_t, 256> gammaTable() const;
    std::array<std::uint8_t, 256> contrastTable() const;

    bool m_bColorDataChanged = true;

private:
    int m_iRed = 0;
    int m_iGreen = 0;
    int m_iBlue = 0;
    int m_iBrightness = 0;
    int m_iContrast = 0;
    int m_iGamma = 0;
    int m_iGrayScale = 0;
    int m_iDocVersion = 0;

    Table shadows_add{}, shadows_sub{}, midtones_add{}, midtones_sub{}, highlights_add{},
        highlights_sub{};
    std::array<double, 3> cyan_red{}, magenta_green{}, yellow_blue{};
    Lookup r_lookup{}, g_lookup{}, b_lookup{};
    bool m_bTablesReady = false;
};
