// Page object base: effects by property ID, their records, selection flags and bulk operations.
#include "pageobjects/CPaintObj.h"

#include "pageobjects/CFillPattern.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/PageObjectServices.h"
#include "pageobjects/PaintObjPropertyTable.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QFileInfo>

namespace P = EffectProperty;

using pageobjects::findPaintObjProperty;
using pageobjects::PaintObjProperty;
using pageobjects::PropertyKind;

namespace {

// The table's entry of the ID when it is a property of that kind, else null.
const PaintObjProperty* propertyOfKind(unsigned id, PropertyKind kind)
{
    // An ID of another kind gives null, the same as an unknown ID, so a getter or setter of the
    // wrong type does nothing with it and cannot create a record by mistake.
    const PaintObjProperty* property = findPaintObjProperty(id);
    return property && property->kind == kind ? property : nullptr;
}

// The object's record of the effect key, or null while it has none.
const CEffectRecord* recordOf(const CPaintObj& object, int key)
{
    // The getters reach the typed fields through this one switch. A new effect key has to be added
    // here too, or its values would read as the table's defaults even with a record present.
    switch (key) {
    case EffectKey::Alpha: return object.alphaData();
    case EffectKey::Frame: return object.frameData();
    case EffectKey::BlurSharp: return object.blurSharpData();
    case EffectKey::ColorBalance: return object.colorData();
    case EffectKey::Rotation: return object.rotationData();
    case EffectKey::Shadow: return object.shadowData();
    case EffectKey::Glow: return object.glowData();
    case EffectKey::CenterOutline: return object.centerOutlineData();
    case EffectKey::InnerOutline: return object.innerOutlineData();
    case EffectKey::OuterOutline: return object.outerOutlineData();
    case EffectKey::SkewPerspective: return object.skewPerspective();
    default: return nullptr;
    }
}

bool isOutlineKey(int key)
{
    return key == EffectKey::CenterOutline || key == EffectKey::InnerOutline
        || key == EffectKey::OuterOutline;
}

bool isOutlineWidth(unsigned id)
{
    return id == P::InnerOutlineWidth || id == P::OuterOutlineWidth || id == P::CenterOutlineWidth;
}

int outlineTypeForKey(int key)
{
    // Zero means the key is no outline. Both pattern setters test for it before they touch a
    // field, since outlineFieldForKey would otherwise hand them the centre outline.
    switch (key) {
    case EffectKey::CenterOutline: return COutLineData::kCenterOutline;
    case EffectKey::InnerOutline: return COutLineData::kInnerOutline;
    case EffectKey::OuterOutline: return COutLineData::kOuterOutline;
    default: return 0;
    }
}

// The colour of a new outline: the last used, else the default setting, else a fixed colour.
platform::Color newOutlineColor(int key)
{
    // The centre outline's names and blue are the starting values, and the branches replace all
    // three together for the other two outlines. A new inner outline with neither preference set
    // ends up opaque red, (1, 0, 0, 1).
    const char* first = "PrevCenterOutLineColor";
    const char* second = "DefaultCenterOutlineColor";
    platform::Color fixed(0, 0, 1, 1);
    if (key == EffectKey::InnerOutline) {
        first = "PrevInnerOutLineColor";
        second = "DefaultInsideOutlineColor";
        fixed = platform::Color(1, 0, 0, 1);
    } else if (key == EffectKey::OuterOutline) {
        first = "PrevOuterOutLineColor";
        second = "DefaultOutsideOutlineColor";
        fixed = platform::Color(0, 0, 0, 1);
    }
    if (auto c = pageobjects::services::preferenceColor(QString::fromLatin1(first)))
        return *c;
    if (auto c = pageobjects::services::preferenceColor(QString::fromLatin1(second)))
        return *c;
    return fixed;
}

// File dates are compared at whole seconds in UTC.
bool sameDate(const QDateTime& a, const QDateTime& b)
{
    // Fractions are dropped: 12:00:00.100 and 12:00:00.900 count as the same date, so a store that
    // keeps only whole seconds does not make a file look modified.
    return a.toUTC().toSecsSinceEpoch() == b.toUTC().toSecsSinceEpoch();
}

bool fileChanged(const QDateTime& stored, const QString& path)
{
    // With no stored date there is nothing to compare, so the file counts as unchanged, even when
    // it does not exist.
    if (!stored.isValid())
        return false;
    const QFileInfo info(path); // follows symbolic links
    // A file that has gone counts as changed, and so does one with an older date than the stored
    // one, because the test is for difference and not for newer.
    return !info.exists() || !sameDate(stored, info.lastModified());
}

} // namespace

bool CPaintObj::hasOutlineWidth() const
{
    // Only widths are asked, not opacity. An outline without a record answers with the table's
    // default width, so no record needs to exist for this call.
    return getIntPropertyValue(P::CenterOutlineWidth) != 0
        || getIntPropertyValue(P::OuterOutlineWidth) != 0
        || getIntPropertyValue(P::InnerOutlineWidth) != 0;
}

void CPaintObj::notify()
{
    // The stronger of the two change signals: besides asking for a rebuild it discards the traced
    // outline path. Setters for alpha, skew, masks and frames use it, while blur, colour balance,
    // rotation and shadow set only m_bValueChanged and so keep the path.
    m_bValueChanged = true;
    notifyOutline();
}

std::shared_ptr<COutLineData>& CPaintObj::outlineFieldForKey(int key)
{
    // Returns a reference so that callers can fill an empty field in place. Any key that is not
    // inner or outer gives the centre field, so the key must be checked to be an outline key
    // first.
    if (key == EffectKey::InnerOutline)
        return m_pInnerOutlineData;
    if (key == EffectKey::OuterOutline)
        return m_pOuterOutlineData;
    return m_pCenterOutlineData;
}

std::shared_ptr<COutLineData>* CPaintObj::outlineFieldForProperty(unsigned id)
{
    const PaintObjProperty* property = propertyOfKind(id, PropertyKind::Int);
    return property && isOutlineKey(property->key) ? &outlineFieldForKey(property->key) : nullptr;
}

void CPaintObj::setProperty(unsigned id, int value)
{
    // The lookup comes before any ensureRecord, so an ID that is unknown or not an integer
    // property leaves the object untouched.
    const PaintObjProperty* property = propertyOfKind(id, PropertyKind::Int);
    if (!property)
        return;
    switch (property->key) {
    case EffectKey::Alpha: {
        // The effect cases share a pattern: get or create the record, compare, store, then test
        // for nullity. Setting a neutral value on an object without the effect thus creates a
        // record briefly and drops it again. The reference must not be used after dropRecord,
        // which is why that test comes last.
        CAlphaData& alpha = ensureRecord(m_pAlphaData, EffectKey::Alpha);
        // Setting the value already held raises no flag, so repeated updates from a control do not
        // force a rebuild.
        if (alpha.getIntPropertyValue(id) != value) {
            alpha.setProperty(id, value);
            notify();
        }
        // A shape keeps its alpha record: its opacity lives there.
        if (alpha.checkForNullity() && !isShape())
            dropRecord(m_pAlphaData, EffectKey::Alpha);
        return;
    }
    case EffectKey::BlurSharp: {
        CBlurSharpData& blur = ensureRecord(m_pBlurSharpData, EffectKey::BlurSharp);
        if (blur.getIntPropertyValue(id) != value) {
            blur.setProperty(id, value);
            m_bValueChanged = true;
        }
        if (blur.checkForNullity())
            dropRecord(m_pBlurSharpData, EffectKey::BlurSharp);
        return;
    }
    case EffectKey::ColorBalance: {
        CColorData& colour = ensureRecord(m_pColorData, EffectKey::ColorBalance);
        if (colour.GetIntPropertyValue(id) != value) {
            colour.SetProperty(id, value);
            m_bValueChanged = true;
        }
        if (colour.CheckForNullity())
            dropRecord(m_pColorData, EffectKey::ColorBalance);
        return;
    }
    case EffectKey::Rotation: {
        CRotationData& rotation = ensureRecord(m_pRotationData, EffectKey::Rotation);
        if (rotation.getIntPropertyValue(id) != value) {
            rotation.setProperty(id, value);
            // The glow is marked as well, since turning the object sets only m_bValueChanged and
            // does not go through notifyOutline, which would otherwise mark it.
            if (m_pGlowData)
                m_pGlowData->m_bGlowValueChanged = true;
            m_bValueChanged = true;
        }
        if (rotation.checkForNullity()) {
            // With the rotation gone, the object returns to its unturned rectangle. m_rcBaseRect
            // must therefore be correct before an angle is set back to zero, or the object jumps
            // to a wrong place.
            dropRecord(m_pRotationData, EffectKey::Rotation);
            m_bRotation = false;
            m_rcPosition = m_rcBaseRect;
        }
        return;
    }
    case EffectKey::Shadow: {
        // The record stays after an integer change, however neutral its values are; the nullity
        // test for shadows is in the colour setter.
        CShadowData& shadow = ensureRecord(m_pShadowData, EffectKey::Shadow);
        if (shadow.getIntPropertyValue(id) != value) {
            shadow.setProperty(id, value);
            m_bValueChanged = true;
        }
        return;
    }
    case EffectKey::Glow: setGlowProperty(id, value); return;
    case EffectKey::CenterOutline:
    case EffectKey::InnerOutline:
    case EffectKey::OuterOutline: setOutlineProperty(id, value); return;
    case PaintObjProperty::kObjectItself: setLineProperty(id, value); return;
    case EffectKey::SkewPerspective: {
        CSkewPerspective& skew = ensureRecord(m_pSkewPerspectiveObj, EffectKey::SkewPerspective);
        // Every skew ID other than SkewDeltaX is handled as the vertical delta, so a third skew
        // property in the table would need its own branch here.
        const bool x = id == P::SkewDeltaX;
        if ((x ? skew.getDeltaX() : skew.getDeltaY()) != value) {
            if (x)
                skew.setDeltaX(value);
            else
                skew.setDeltaY(value);
            notify();
        }
        if (skew.checkForNullity())
            dropRecord(m_pSkewPerspectiveObj, EffectKey::SkewPerspective);
        return;
    }
    default: return;
    }
}

void CPaintObj::setGlowProperty(unsigned id, int value)
{
    // This must read the old size, so it runs before the new value is stored. Going from 0 to 5
    // calls notify, because a glow now appears where there was none; going from 5 to 8 does not.
    if ((id == P::InnerGlowSize && value > 0 && getIntPropertyValue(P::InnerGlowSize) == 0)
        || (id == P::OuterGlowSize && value > 0 && getIntPropertyValue(P::OuterGlowSize) == 0))
        notify();
    CGlowData& glow = ensureRecord(m_pGlowData, EffectKey::Glow);
    // GlowKind is passed on even when it is equal to the stored value. For the other IDs an equal
    // value ends the call here with no glow flag raised.
    if (id != P::GlowKind && glow.getIntPropertyValue(id) == value)
        return;
    glow.setProperty(id, value);
    // With an outline in use the traced path is kept and only the glow is marked below. So a size
    // change from 5 to 8 discards the path on an object without outline width and keeps it on one
    // with an outline.
    if (!hasOutlineWidth())
        notify();
    glow.m_bGlowValueChanged = true;
}

void CPaintObj::setOutlineProperty(unsigned id, int value)
{
    // Taken before anything changes, because the new value may bring the last width to zero and
    // the glow test further down needs the earlier state.
    const bool hadOutline = hasOutlineWidth();
    if (isOutlineWidth(id) && getIntPropertyValue(id) == 0)
        notify();
    // The dereference relies on the caller: setProperty comes here only for integer properties
    // under an outline key, the very case in which outlineFieldForProperty does not return null.
    std::shared_ptr<COutLineData>& field = *outlineFieldForProperty(id);
    if (!field) {
        // Values that already match having no outline create nothing: width 0 or opacity 100
        // returns here, while width 3 or opacity 50 goes on to make a record.
        if (isOutlineWidth(id) ? value == 0 : value == 100)
            return;
        const int key = &field == &m_pCenterOutlineData ? EffectKey::CenterOutline
            : &field == &m_pInnerOutlineData            ? EffectKey::InnerOutline
                                                        : EffectKey::OuterOutline;
        field = std::make_shared<COutLineData>(outlineTypeForKey(key));
        // Field and map get the same instance. Without the map entry the outline would show up in
        // the getters but be left out when the object is archived.
        m_MapWordToObProperties[key] = field;
        // The type has to come first, as it installs the pattern object that takes the colour. The
        // other way round, setPatternArgumentForOutline would find no pattern and do nothing.
        setPatternTypeForOutline(key, IFillPattern::kSolid);
        setPatternArgumentForOutline(key, newOutlineColor(key));
        // The record exists by now, so notifyOutline finds an outline and sets
        // m_bOutlineValueChanged. The earlier call for a zero width may have run while the object
        // had no outline or glow record, and then it sets no outline flag.
        if (!m_pOutlineGrPath || m_pOutlineGrPath->isEmpty())
            notify();
    }
    if (field->getIntPropertyValue(id) != value)
        field->setProperty(id, value);
    // When an outline and a glow are in use together, an outline change also discards the traced
    // path. Because hadOutline holds the earlier state, taking the last width to zero still
    // counts.
    if (hadOutline
        && (getIntPropertyValue(P::InnerGlowSize) != 0
            || getIntPropertyValue(P::OuterGlowSize) != 0))
        notify();
    // Removing the last width asks for a rebuild so that the old outline leaves the picture. The
    // record itself is kept, with its colour and opacity, for a later width.
    if (!hasOutlineWidth())
        m_bValueChanged = true;
    if (m_pGlowData)
        m_pGlowData->m_bGlowValueChanged = true;
}

void CPaintObj::setProperty(unsigned id, const QString& strName)
{
    CEffectRecord* record = nullptr;
    if (id == P::FrameFile)
        record = &ensureRecord(m_pFrameData, EffectKey::Frame);
    else if (id == P::AlphaMaskFile)
        record = &ensureRecord(m_pAlphaData, EffectKey::Alpha);
    if (record) {
        // Paths are compared without regard to case, so changing A.PNG to a.png keeps the stored
        // name and the traced path.
        if (record->getStringPropertyValue(id).compare(strName, Qt::CaseInsensitive) != 0) {
            record->setProperty(id, strName);
            notify();
            if (id == P::FrameFile && m_pFrameData->getFlipObjectFlag())
                m_pFrameData->updateFlipObjectFlag();
            if (id == P::AlphaMaskFile && m_pAlphaData->getFlipObjectFlag())
                m_pAlphaData->updateFlipObjectFlag();
            m_bValueChanged = true;
        }
        if (record->checkForNullity()) {
            if (id == P::FrameFile)
                dropRecord(m_pFrameData, EffectKey::Frame);
            else
                dropRecord(m_pAlphaData, EffectKey::Alpha);
        }
    }
    // Reached for every string ID, also one that has no record here and a name that did not
    // change, so a call to this setter asks for a rebuild in each case.
    m_bValueChanged = true;
}

void CPaintObj::setProperty(unsigned id, const platform::Color& objColor)
{
    if (id == P::InnerGlowColor || id == P::OuterGlowColor) {
        CGlowData& glow = ensureRecord(m_pGlowData, EffectKey::Glow);
        // An equal colour ends the call before any flag is raised. The shadow branch below has no
        // such test and asks for a rebuild even when the colour stays the same.
        if (glow.getColorPropertyValue(id) == std::optional<platform::Color>(objColor))
            return;
        glow.setProperty(id, objColor);
        if (!hasOutlineWidth())
            notify();
        glow.m_bGlowValueChanged = true;
    } else if (id == P::ShadowColor) {
        CShadowData& shadow = ensureRecord(m_pShadowData, EffectKey::Shadow);
        shadow.setProperty(id, objColor);
        m_bValueChanged = true;
        if (shadow.checkForNullity())
            dropRecord(m_pShadowData, EffectKey::Shadow);
    }
}

int CPaintObj::getIntPropertyValue(unsigned id) const
{
    const PaintObjProperty* property = propertyOfKind(id, PropertyKind::Int);
    if (!property)
        return 0;
    // Properties of the object itself have no effect record, so they go to getLineProperty before
    // the record lookup.
    if (property->key == PaintObjProperty::kObjectItself)
        return getLineProperty(id);
    const CEffectRecord* record = recordOf(*this, property->key);
    // Reading never creates a record. While the effect is absent the table's default is returned,
    // which lets setters compare old and new values without changing the object.
    return record ? record->getIntPropertyValue(id) : property->defaultValue;
}

std::optional<platform::Color> CPaintObj::getColorPropertyValue(unsigned id) const
{
    const PaintObjProperty* property = propertyOfKind(id, PropertyKind::Color);
    if (!property)
        return std::nullopt;
    // The record's answer is final, even if it is an empty optional. The last used colour and then
    // the table's fixed colour are tried only while the object lacks the effect.
    if (const CEffectRecord* record = recordOf(*this, property->key))
        return record->getColorPropertyValue(id);
    if (auto c = pageobjects::services::preferenceColor(
            QString::fromLatin1(property->previousColorKey)))
        return c;
    return property->fixedColor;
}

QString CPaintObj::getStringPropertyValue(unsigned id) const
{
    const PaintObjProperty* property = propertyOfKind(id, PropertyKind::String);
    if (!property)
        return {};
    if (property->key == PaintObjProperty::kObjectItself)
        return getShapeStringPropertyValue(id);
    const CEffectRecord* record = recordOf(*this, property->key);
    return record ? record->getStringPropertyValue(id) : QString();
}

void CPaintObj::setPatternTypeForOutline(int key, int filltype)
{
    const int type = outlineTypeForKey(key);
    if (type == 0)
        return;
    std::shared_ptr<COutLineData>& field = outlineFieldForKey(key);
    if (!field) {
        // Unlike setOutlineProperty, this creates a missing record whatever the width, and
        // copyOutline depends on that for sources whose width and opacity are both neutral.
        field = std::make_shared<COutLineData>(type);
        m_MapWordToObProperties[key] = field;
    }
    field->m_enumFillType = filltype;
    // The type number and the pattern object have to change together. The former pattern is
    // replaced along with its colour, so callers set the colour after this call.
    field->setFillPattern(std::shared_ptr<IFillPattern>(CFillPattern::make(filltype)));
}

void CPaintObj::setPatternArgumentForOutline(int key, const platform::Color& color)
{
    if (outlineTypeForKey(key) == 0)
        return;
    COutLineData* record = outlineFieldForKey(key).get();
    // Without a record or a pattern the colour is silently ignored. No change flag is raised here
    // either.
    const std::shared_ptr<IFillPattern> pattern = record ? record->getFillPattern() : nullptr;
    if (pattern && pattern->getSolidColor() != std::optional<platform::Color>(color))
        pattern->setSolidColor(color);
}

void CPaintObj::notifyOutline()
{
    // The path is dropped even when the object has no outline or glow; only the flags depend on
    // one of those records being there.
    m_pOutlineGrPath.reset();
    if (m_pCenterOutlineData || m_pInnerOutlineData || m_pOuterOutlineData || m_pGlowData) {
        m_bOutlineValueChanged = true;
        if (m_pGlowData)
            m_pGlowData->m_bGlowValueChanged = true;
    }
}

void CPaintObj::detectOutline()
{
    const QUBMacCMBitmap* bitmap = m_pBmpImage.get();
    // The picture's size is kept next to the path traced from it, and both go into the archive.
    // With no bitmap the sizes are 0 and the null pointer is passed on to prepareOutlinePath.
    m_iBmpHeight_B4_Rotation = bitmap ? int(bitmap->pixelsHigh()) : 0;
    m_iBmpWidth_B4_Rotation = bitmap ? int(bitmap->pixelsWide()) : 0;
    m_pOutlineGrPath.reset();
    m_pOutlineGrPath = COutLineData::prepareOutlinePath(bitmap, this, m_iBmpWidth_B4_Rotation,
                                                        m_iBmpHeight_B4_Rotation);
    // Cleared last, when the new path is in place. notifyOutline sets it again as soon as an
    // outline or glow change makes that path out of date.
    m_bOutlineValueChanged = false;
}

void CPaintObj::checkForAlphaFrameModifiedFlag()
{
    // A file is looked at only when its record exists, so an object without a frame or mask causes
    // no file access here.
    const bool frameChanged = m_pFrameData
        && fileChanged(m_tmFrameModifiedTimeFlag, getStringPropertyValue(P::FrameFile));
    const bool maskChanged = m_pAlphaData
        && fileChanged(m_tmAlphaModifiedTimeFlag, getStringPropertyValue(P::AlphaMaskFile));
    // The flag is assigned in both branches, so a request for a rebuild made before this call can
    // be lost. Callers that want one must set it afterwards, as readWriteImageData does.
    if (!frameChanged && !maskChanged) {
        m_bValueChanged = false;
    } else {
        deleteBitmapImages(false);
        m_bValueChanged = true;
    }
    if (m_pFrameData) {
        if (m_pFrameData->checkForNullity())
            dropRecord(m_pFrameData, EffectKey::Frame);
        // Overrides the false set above: with an unchanged frame file the flag goes to false and
        // then to true here. Only an object with neither a frame nor an alpha record keeps the
        // false.
        m_bValueChanged = true;
    }
    if (m_pAlphaData) {
        // A shape keeps its alpha record as setProperty does: its opacity lives there, and the
        // page file that holds the record reads it back.
        if (m_pAlphaData->checkForNullity() && !isShape())
            dropRecord(m_pAlphaData, EffectKey::Alpha);
        m_bValueChanged = true;
    }
}

// ---- Selection flags ----

void CPaintObj::onSelectUpdateUI(I_UI_Object_Info_Updater* updater)
{
    if (!updater)
        return;
    // This is a reference to the updater's own flags, so the writes below take effect there
    // directly.
    auto& f = updater->flags();
    using U = I_UI_Object_Info_Updater;

    // The slots from here to the colour balance follow one scheme: 0 without a record, 1 when a
    // value differs from its resting state. A record wholly at rest leaves the slot at its earlier
    // value, which onDeSelectUpdateUI is there to zero.
    if (!m_pCenterOutlineData && !m_pInnerOutlineData && !m_pOuterOutlineData) {
        f[U::Outline] = 0;
    } else {
        for (const COutLineData* o :
             {m_pCenterOutlineData.get(), m_pInnerOutlineData.get(), m_pOuterOutlineData.get()}) {
            if (o
                && (o->getIntPropertyValue(P::CenterOutlineWidth) != 0
                    || o->getIntPropertyValue(P::CenterOutlineOpacity) <= 99))
                f[U::Outline] = 1;
        }
    }

    if (!m_pGlowData) {
        f[U::Glow] = 0;
    } else {
        const CGlowData& g = *m_pGlowData;
        // Sizes rest at 0, spread and opacity at 100. A glow of size 0 with opacity 80 therefore
        // still counts as applied.
        if (g.getIntPropertyValue(P::InnerGlowSize) != 0
            || g.getIntPropertyValue(P::InnerGlowSpread) <= 99
            || g.getIntPropertyValue(P::InnerGlowOpacity) <= 99
            || g.getIntPropertyValue(P::OuterGlowSize) != 0
            || g.getIntPropertyValue(P::OuterGlowSpread) <= 99
            || g.getIntPropertyValue(P::OuterGlowOpacity) <= 99)
            f[U::Glow] = 1;
    }

    if (!m_pAlphaData && !m_pBlurSharpData) {
        f[U::Filter] = 0;
    } else {
        if (m_pAlphaData
            && (m_pAlphaData->getIntPropertyValue(P::AlphaSoftness) != 0
                || m_pAlphaData->getIntPropertyValue(P::AlphaFeather) != 0
                || m_pAlphaData->getIntPropertyValue(P::Opacity) <= 99))
            f[U::Filter] = 1;
        if (m_pBlurSharpData && m_pBlurSharpData->getIntPropertyValue(P::BlurSharpAmount) != 0)
            f[U::Filter] = 1;
    }

    if (m_pRotationData || m_pSkewPerspectiveObj) {
        if (m_pRotationData && m_pRotationData->getIntPropertyValue(P::RotationAngle) != 0)
            f[U::Rotate] = 1;
        if (m_pSkewPerspectiveObj
            && (m_pSkewPerspectiveObj->getDeltaX() != 0 || m_pSkewPerspectiveObj->getDeltaY() != 0))
            f[U::Rotate] = 1;
    } else {
        // Flips are considered only when the object has neither a rotation nor a skew record; with
        // either of them the slot depends on the angle and the deltas.
        f[U::Rotate] = (m_iFlipH || m_iFlipV) ? 1 : 0;
    }

    if (!m_pShadowData) {
        f[U::Shadow] = 0;
    } else {
        const CShadowData& s = *m_pShadowData;
        if (s.getIntPropertyValue(P::ShadowDepth) != 0
            || s.getIntPropertyValue(P::ShadowSoftness) != 0
            || s.getIntPropertyValue(P::ShadowOpacity) <= 99
            || s.getIntPropertyValue(P::ShadowDirection) != CShadowData::kDefaultDirection)
            f[U::Shadow] = 1;
    }

    if (!m_pColorData) {
        f[U::ColorBalance] = 0;
    } else if (!m_pColorData->CheckForNullity()) {
        f[U::ColorBalance] = 1;
    }

    if (isShape())
        f[U::ShapeOpacity] = getIntPropertyValue(P::Opacity) != 0 ? 1 : 0;

    // The mere presence of a record is enough here, so a shape, whose alpha record is kept for its
    // opacity, also sets this slot.
    f[U::MaskOrFrame] = (m_pAlphaData || m_pFrameData) ? 1 : 0;

    m_bPropertyApplied = false;
    // The loop runs over the enumerators from Outline to ColorBalance, so their order matters: a
    // slot placed outside that range does not count as an applied property.
    for (int i = U::Outline; i <= U::ColorBalance; ++i)
        if (f[std::size_t(i)])
            m_bPropertyApplied = true;
}

void CPaintObj::onDeSelectUpdateUI(I_UI_Object_Info_Updater* updater)
{
    if (!updater)
        return;
    // Zeroes the first eight slots, 0 to 7, so the flags must hold at least that many.
    // m_bPropertyApplied is left as the last selection set it.
    for (std::size_t i = 0; i <= 7; ++i)
        updater->flags()[i] = 0;
}

// ---- Bulk operations ----

void CPaintObj::removeAllPropertiesOfObject(bool all)
{
    // With all false, alpha, frame and colour balance survive, together with their map entries.
    // The traced path goes in both cases.
    dropRecord(m_pCenterOutlineData, EffectKey::CenterOutline);
    dropRecord(m_pInnerOutlineData, EffectKey::InnerOutline);
    dropRecord(m_pOuterOutlineData, EffectKey::OuterOutline);
    dropRecord(m_pBlurSharpData, EffectKey::BlurSharp);
    dropRecord(m_pGlowData, EffectKey::Glow);
    dropRecord(m_pSkewPerspectiveObj, EffectKey::SkewPerspective);
    dropRecord(m_pShadowData, EffectKey::Shadow);
    dropRecord(m_pRotationData, EffectKey::Rotation);
    m_pOutlineGrPath.reset();
    if (all) {
        dropRecord(m_pAlphaData, EffectKey::Alpha);
        dropRecord(m_pFrameData, EffectKey::Frame);
        dropRecord(m_pColorData, EffectKey::ColorBalance);
        m_MapWordToObProperties.clear();
    }
}

void CPaintObj::removeAllPropertiesOfObjectBeforePaste()
{
    // The rotation record is not dropped, so pasting from a source without rotation leaves the
    // object's own angle in place.
    dropRecord(m_pCenterOutlineData, EffectKey::CenterOutline);
    dropRecord(m_pInnerOutlineData, EffectKey::InnerOutline);
    dropRecord(m_pOuterOutlineData, EffectKey::OuterOutline);
    dropRecord(m_pAlphaData, EffectKey::Alpha);
    dropRecord(m_pFrameData, EffectKey::Frame);
    dropRecord(m_pColorData, EffectKey::ColorBalance);
    dropRecord(m_pBlurSharpData, EffectKey::BlurSharp);
    dropRecord(m_pGlowData, EffectKey::Glow);
    dropRecord(m_pSkewPerspectiveObj, EffectKey::SkewPerspective);
    dropRecord(m_pShadowData, EffectKey::Shadow);
    m_pOutlineGrPath.reset();
}

namespace {

// The steps pasting and restoring share: shadow, outlines, glow and colour balance copied
// through the setters.
void copyShadow(CPaintObj& to, const CPaintObj& s)
{
    // The colour comes last because its setter ends with the nullity test, which then judges the
    // values already copied and not those of a fresh record.
    for (unsigned id : {P::ShadowDirection, P::ShadowDepth, P::ShadowOpacity, P::ShadowSoftness})
        to.setProperty(id, s.getIntPropertyValue(id));
    if (auto c = s.getColorPropertyValue(P::ShadowColor))
        to.setProperty(P::ShadowColor, *c);
}

void copyOutline(CPaintObj& to, const CPaintObj& s, unsigned width, unsigned opacity, int key,
                 unsigned colour)
{
    // For a source with width 0 and opacity 100 these two calls create no record;
    // setPatternTypeForOutline then does. The colour has to follow the type, which replaces the
    // pattern and would discard it.
    to.setProperty(width, s.getIntPropertyValue(width));
    to.setProperty(opacity, s.getIntPropertyValue(opacity));
    to.setPatternTypeForOutline(key, IFillPattern::kSolid);
    if (auto c = s.getColorPropertyValue(colour))
        to.setPatternArgumentForOutline(key, *c);
}

void copyOutlines(CPaintObj& to, const CPaintObj& s)
{
    // An outline the source lacks is skipped and not cleared. Pasting gets an exact match only
    // because the receiver's outlines were dropped beforehand.
    if (s.centerOutlineData())
        copyOutline(to, s, P::CenterOutlineWidth, P::CenterOutlineOpacity, EffectKey::CenterOutline,
                    P::CenterOutlineColor);
    if (s.innerOutlineData())
        copyOutline(to, s, P::InnerOutlineWidth, P::InnerOutlineOpacity, EffectKey::InnerOutline,
                    P::InnerOutlineColor);
    if (s.outerOutlineData())
        copyOutline(to, s, P::OuterOutlineWidth, P::OuterOutlineOpacity, EffectKey::OuterOutline,
                    P::OuterOutlineColor);
}

void copyColorBalance(CPaintObj& to, const CPaintObj& s)
{
    // Neutral values may create and drop the record several times on the way; the record remains
    // once a value that differs from neutral has been stored.
    for (unsigned id : {P::ColorCyanRed, P::ColorMagentaGreen, P::ColorYellowBlue,
                        P::ColorBrightness, P::ColorContrast, P::ColorGamma, P::ColorGreyscale})
        to.setProperty(id, s.getIntPropertyValue(id));
}

void copyGlow(CPaintObj& to, const CPaintObj& s)
{
    // Size goes first, and a first size above 0 discards the traced path through setGlowProperty.
    // Each setter compares with the current value, so copying equal settings raises few flags.
    for (unsigned id : {P::InnerGlowSize, P::InnerGlowSpread, P::InnerGlowOpacity})
        to.setProperty(id, s.getIntPropertyValue(id));
    if (auto c = s.getColorPropertyValue(P::InnerGlowColor))
        to.setProperty(P::InnerGlowColor, *c);
    for (unsigned id : {P::OuterGlowSize, P::OuterGlowSpread, P::OuterGlowOpacity})
        to.setProperty(id, s.getIntPropertyValue(id));
    if (auto c = s.getColorPropertyValue(P::OuterGlowColor))
        to.setProperty(P::OuterGlowColor, *c);
}

void copyAlphaValues(CPaintObj& to, const CPaintObj& s)
{
    for (unsigned id : {P::Opacity, P::AlphaFeather, P::AlphaSoftness})
        to.setProperty(id, s.getIntPropertyValue(id));
}

} // namespace

void CPaintObj::copyPropertyFrom(const CPaintObj& s)
{
    // The steps below only add what the source has, so the receiver is emptied first. The source
    // must be a different object, as its records would otherwise be gone before they are copied.
    removeAllPropertiesOfObjectBeforePaste();
    if (s.alphaData()) {
        // Mask file, frame and skew are taken over only by photos; opacity, feather and softness
        // go to any kind of object.
        if (isPhoto())
            setProperty(P::AlphaMaskFile, s.getStringPropertyValue(P::AlphaMaskFile));
        copyAlphaValues(*this, s);
    }
    if (isPhoto() && s.frameData())
        setProperty(P::FrameFile, s.getStringPropertyValue(P::FrameFile));
    if (s.shadowData())
        copyShadow(*this, s);
    copyOutlines(*this, s);
    if (s.blurSharpData())
        setProperty(P::BlurSharpAmount, s.getIntPropertyValue(P::BlurSharpAmount));
    if (s.rotationData()) {
        setProperty(P::RotationAngle, s.getIntPropertyValue(P::RotationAngle));
        // Set after the angle, because setProperty clears m_bRotation when the record turns out
        // neutral. A source with a rotation record thus leaves the flag true, even at angle 0.
        m_bRotation = true;
    }
    if (s.colorData())
        copyColorBalance(*this, s);
    if (isPhoto() && s.skewPerspective()) {
        setProperty(P::SkewDeltaX, s.getIntPropertyValue(P::SkewDeltaX));
        setProperty(P::SkewDeltaY, s.getIntPropertyValue(P::SkewDeltaY));
    }
    if (s.glowData())
        copyGlow(*this, s);
    // Fill patterns pass only between two shapes or two texts; in a mixed paste the receiver keeps
    // its own fill.
    if ((isShape() && s.isShape()) || (isText() && s.isText()))
        copyFillPatternDataFrom(s);
}

void CPaintObj::retrieveData1(const CPaintObj& s)
{
    // Geometry goes first, because setting a neutral angle below moves m_rcPosition back to
    // m_rcBaseRect, which must already be the source's. Unlike pasting, nothing is dropped
    // beforehand, so an effect that only the receiver has stays.
    m_bRotation = s.m_bRotation;
    m_rcPosition = s.m_rcPosition;
    m_rcBaseRect = s.m_rcBaseRect;
    m_rcShapeRect = s.m_rcShapeRect;
    m_iFlipH = s.m_iFlipH;
    m_iFlipV = s.m_iFlipV;
    if (s.alphaData()) {
        // There is no photo test here or for frame and skew, so these values are restored whatever
        // kind the object is.
        setProperty(P::AlphaMaskFile, s.getStringPropertyValue(P::AlphaMaskFile));
        copyAlphaValues(*this, s);
    }
    if (s.frameData())
        setProperty(P::FrameFile, s.getStringPropertyValue(P::FrameFile));
    if (s.shadowData())
        copyShadow(*this, s);
    copyOutlines(*this, s);
    if (s.blurSharpData())
        setProperty(P::BlurSharpAmount, s.getIntPropertyValue(P::BlurSharpAmount));
    if (s.rotationData())
        setProperty(P::RotationAngle, s.getIntPropertyValue(P::RotationAngle));
    if (s.colorData())
        copyColorBalance(*this, s);
    if (s.skewPerspective()) {
        setProperty(P::SkewDeltaX, s.getIntPropertyValue(P::SkewDeltaX));
        setProperty(P::SkewDeltaY, s.getIntPropertyValue(P::SkewDeltaY));
    }
    if (s.glowData())
        copyGlow(*this, s);
    // Comes after the setters so that the rebuild is requested even when all values were equal.
    // The cached picture is then dropped, since it shows the state before the restore.
    m_bValueChanged = true;
    setBmpImage(nullptr);
}
