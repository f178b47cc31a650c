// The property IDs and effect keys through which page objects, panels, archives and the effect
// records address every effect setting (one table for the whole system).
#pragma once

// Property IDs name one setting inside an effect record; they travel as unsigned 32-bit
// integers. The page object routes an ID to the record of its effect key (EffectKey below).
// IDs in 9717..9882 that are not listed here are ignored by every setter.
namespace EffectProperty {

// Alpha record (key 9920).
inline constexpr unsigned AlphaSoftness = 9717; // 0..100, neutral 0
inline constexpr unsigned AlphaFeather = 9718;  // pixels, neutral 0
inline constexpr unsigned Opacity = 9719;       // percent 0..100, neutral 100
inline constexpr unsigned AlphaMaskFile = 9738; // string; empty: no mask

// Blur and sharpen record (key 9923).
inline constexpr unsigned BlurSharpAmount = 9720; // below 0 blurs, above 0 sharpens, neutral 0
inline constexpr unsigned BlurType = 9740;        // BlurTypeGaussian is neutral

// Colour balance record (key 9922, held by the page object model).
inline constexpr unsigned ColorCyanRed = 9721;
inline constexpr unsigned ColorMagentaGreen = 9722;
inline constexpr unsigned ColorYellowBlue = 9723;
inline constexpr unsigned ColorBrightness = 9724;
inline constexpr unsigned ColorContrast = 9725;
inline constexpr unsigned ColorGamma = 9726;
inline constexpr unsigned ColorGreyscale = 9733; // 0 or 1

// Outline records (keys 9917 centre, 9927 inner, 9928 outer). A record answers its width for
// any of the three width IDs and its opacity for any of the three opacity IDs.
inline constexpr unsigned InnerOutlineWidth = 9728;
inline constexpr unsigned OuterOutlineWidth = 9744;
inline constexpr unsigned CenterOutlineWidth = 9745;
inline constexpr unsigned InnerOutlineOpacity = 9741;
inline constexpr unsigned OuterOutlineOpacity = 9742;
inline constexpr unsigned CenterOutlineOpacity = 9743;
inline constexpr unsigned CenterOutlineColor = 9739; // colour
inline constexpr unsigned InnerOutlineColor = 9746;  // colour
inline constexpr unsigned OuterOutlineColor = 9747;  // colour

// Rotation record (key 9919).
inline constexpr unsigned RotationAngle = 9729; // whole degrees

// Shadow record (key 9918).
inline constexpr unsigned ShadowDepth = 9730;     // percent of the picture's width
inline constexpr unsigned ShadowSoftness = 9731;  // percent of the margin
inline constexpr unsigned ShadowOpacity = 9732;   // percent 0..100
inline constexpr unsigned ShadowDirection = 9734; // 0..8 (see CShadowData)
inline constexpr unsigned ShadowColor = 9735;     // colour

// Frame record (key 9921).
inline constexpr unsigned FrameFile = 9736; // string; empty: no frame
inline constexpr unsigned FrameRotation
    = 9737; // kept by the record; the page object does not route it

// Glow record (key 9926).
inline constexpr unsigned InnerGlowSize = 9761;
inline constexpr unsigned InnerGlowSpread = 9762;
inline constexpr unsigned InnerGlowOpacity = 9763;
inline constexpr unsigned InnerGlowColor = 9764; // colour
inline constexpr unsigned OuterGlowSize = 9765;
inline constexpr unsigned OuterGlowSpread = 9766;
inline constexpr unsigned OuterGlowOpacity = 9767;
inline constexpr unsigned OuterGlowColor = 9768; // colour
// The glow kind (the record's m_byCheckForReset_1IG_2OG; the panels always write 1). Set only:
// the page object answers 0 for it.
inline constexpr unsigned GlowKind = 9769;

// Answered by the page object itself, not by a record.
inline constexpr unsigned ShapeTextureFile = 9801; // string, get only (shapes)
inline constexpr unsigned LineOpacity = 9821;      // lines
inline constexpr unsigned LineSize = 9822;         // lines

// Skew and perspective record (key 9925), routed to setDeltaX / setDeltaY.
inline constexpr unsigned SkewDeltaX = 9881;
inline constexpr unsigned SkewDeltaY = 9882;

// The whole range reserved for effect settings.
inline constexpr unsigned First = 9717;
inline constexpr unsigned Last = 9882;

// The only blur kind the renderers act on (value of BlurType).
inline constexpr int BlurTypeGaussian = 9991;

} // namespace EffectProperty

// Effect keys name one record slot of a page object and key its effect dictionary.
namespace EffectKey {

inline constexpr int CenterOutline = 9917; // COutLineData of outline type 1
inline constexpr int Shadow = 9918;        // CShadowData
inline constexpr int Rotation = 9919;      // CRotationData
inline constexpr int Alpha = 9920;         // CAlphaData
inline constexpr int Frame = 9921;         // CPaintFrameData
inline constexpr int ColorBalance = 9922;  // CColorData (page object model)
inline constexpr int BlurSharp = 9923;     // CBlurSharpData
// 9924 is not used.
inline constexpr int SkewPerspective = 9925; // CSkewPerspective
inline constexpr int Glow = 9926;            // CGlowData
inline constexpr int InnerOutline = 9927;    // COutLineData of outline type 2
inline constexpr int OuterOutline = 9928;    // COutLineData of outline type 3

inline constexpr int First = 9917;
inline constexpr int Last = 9928;

} // namespace EffectKey
