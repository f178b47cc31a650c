// Single-line text object: creation with the last-used fill, text and font fields, fill pattern,
// copies and the sequential archive.
#include "pageobjects/CPaintText.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/PageObjectServices.h"

#include "platform/TextLayout.h"

#include "platform/Fs.h"

namespace {

// Holds a single line of text with its font, alignment and fill, starting from the fill last used
// for text. As with shapes, a stored fill type goes with an owned pattern, and the type must be
// set before its arguments because setting it makes a new pattern. Copying and restoring replace
// records, font fields and pattern together. The archive is a fixed sequence of values that
// encodeWithCoder and initWithCoder must keep in step. Changes that make the picture stale set
// m_bValueChanged and drop the cached bitmaps. These two colours stand in where no preference is
// stored.
const platform::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const platform::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

} // namespace

CPaintText::CPaintText()
{
    initText();
    // Alignment differs between the two constructors, 1 here and 0 when a rectangle is given, and
    // initText does not set it, so each has to do so itself.
    iTextAllignMent = 1;
    fillFromLastUsedSettings();
}

CPaintText::CPaintText(const platform::Rect& r)
    : CPaintObj(r)
{
    initText();
    iTextAllignMent = 0;
    fillFromLastUsedSettings();
}

CPaintText::~CPaintText() = default;

// Resets text, font, path and text rectangle but neither alignment nor fill; both constructors add
// those afterwards.
void CPaintText::initText()
{
    m_bLock = false;
    m_strFontName = QStringLiteral("Arial");
    m_strFontStyle = QStringLiteral("Regular");
    m_strText.clear();
    m_fFontSize = 72.0f;
    m_bBaseLineTop = false;
    m_Path = platform::BezierPath();
    m_textRect = platform::Rect();
}

// Each case sets the type first: a colour set earlier would go to a pattern that is then thrown
// away.
void CPaintText::fillFromLastUsedSettings()
{
    using pageobjects::services::preference;
    using pageobjects::services::preferenceColor;
    switch (pageobjects::services::preferenceInt(QStringLiteral("PrevFillModeForTEXT"), 0)) {
    case IFillPattern::kSolid:
        setPatternTypeForFill(IFillPattern::kSolid);
        setPatternArgumentForFill(
            preferenceColor(QStringLiteral("PrevSoildColorForTEXT")).value_or(kRed));
        break;
    case IFillPattern::kGradient:
        setPatternTypeForFill(IFillPattern::kGradient);
        setPatternArgumentForFill(
            unsigned(
                pageobjects::services::preferenceInt(QStringLiteral("PrevGradientFillTypeForTEXT"),
                                                     pageobjects::gradientfillmode::Vertical)),
            preferenceColor(QStringLiteral("PrevStartColorForTEXT")).value_or(kRed),
            preferenceColor(QStringLiteral("PrevEndColorForTEXT")).value_or(kBlue),
            pageobjects::brushmode::Stretched, 0, 0);
        break;
    case IFillPattern::kTexture: {
        const QString file = preference(QStringLiteral("PrevTextureFileNameInTEXT")).toString();
        // A preference that was never stored converts to an empty string, so this one test covers
        // both a missing and an empty name, and the text turns solid red.
        if (file.isEmpty()) {
            setPatternTypeForFill(IFillPattern::kSolid);
            setPatternArgumentForFill(kRed);
        } else {
            setPatternTypeForFill(IFillPattern::kTexture);
            setPatternArgumentForFill(file, pageobjects::brushmode::Stretched, 0, 0);
        }
        break;
    }
    default:
        // An unknown mode leaves the text without a fill.
        m_pFillPattern.reset();
        break;
    }
}

void CPaintText::notifyChange(const QString& text, int)
{
    setTextString(text);
}

platform::Font CPaintText::getFontForText(const std::optional<QString>& text,
                                          const platform::Font& font)
{
    // Only a missing text returns the font unchanged; an empty but present string still goes
    // through the platform's lookup.
    return text ? platform::fontForText(*text, font) : font;
}

// ---- Fill ----

void CPaintText::setPatternTypeForFill(int type)
{
    m_enumFillType = type;
    // The old pattern and its settings are discarded, even when the type stays the same.
    m_pFillPattern = CFillPattern::make(type);
}

void CPaintText::setPatternArgumentForFill(const platform::Color& color)
{
    // The colour reaches a solid pattern only. With a gradient, a texture or no pattern the call
    // has no effect, so switch the type first.
    if (auto* solid = dynamic_cast<CSolidFillPattern*>(m_pFillPattern.get()))
        solid->setSolidColor(color);
}

void CPaintText::setPatternArgumentForFill(unsigned fillMode, const platform::Color& color1,
                                           const platform::Color& color2, unsigned bMode,
                                           unsigned tWidth, unsigned tHeight)
{
    CFillPattern::setGradientArguments(m_pFillPattern.get(), int(fillMode), color1, color2,
                                       int(bMode), int(tWidth), int(tHeight));
}

void CPaintText::setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth,
                                           int tHeight)
{
    CFillPattern::setTextureArguments(m_pFillPattern.get(), fileName, bMode, tWidth, tHeight);
}

int CPaintText::getFillType() const
{
    if (!m_pFillPattern)
        return -1;
    const int type = m_pFillPattern->fillType();
    // Anything but the three known types is reported as -1, the same as no pattern, so callers
    // need to handle only four results.
    return type == IFillPattern::kSolid || type == IFillPattern::kGradient
            || type == IFillPattern::kTexture
        ? type
        : -1;
}

void CPaintText::setFillPattern(std::unique_ptr<CFillPattern> pattern)
{
    // The stored type is not adjusted. Callers must keep it in step, as initWithCoder does by
    // setting the type first, since the texture queries look at both.
    m_pFillPattern = std::move(pattern);
}

void CPaintText::copyFillPatternDataFrom(const CPaintObj& source)
{
    const auto* text = dynamic_cast<const CPaintText*>(&source);
    // Copying from itself is skipped, and a source that is not a text leaves the fill alone.
    if (!text || text == this)
        return;
    m_pFillPattern = text->m_pFillPattern ? text->m_pFillPattern->ClonePattern() : nullptr;
}

QString CPaintText::getShapeStringPropertyValue(unsigned nPropertyID) const
{
    // With a missing pattern the cast gives null, so the test below also covers a text without a
    // fill.
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(m_pFillPattern.get());
    if (nPropertyID != EffectProperty::ShapeTextureFile || !texture
        || m_enumFillType != IFillPattern::kTexture)
        return {};
    return texture->getTextureFileName();
}

void CPaintText::checkForModifiedFlag()
{
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(m_pFillPattern.get());
    // Only a texture fill has a file to compare.
    if (!texture || m_enumFillType != IFillPattern::kTexture)
        return;
    // Whole seconds in UTC, links followed, as every file date of the programs is compared.
    const std::optional<QDateTime> date = platform::Fs::modificationTime(
        texture->getTextureFileName());
    // A file that cannot be dated counts as changed. The bitmaps are then dropped and a rebuild is
    // marked; with equal dates the flag is cleared, so the existing picture is kept.
    if (!date || !platform::Fs::sameModificationTime(*date, m_tmModifiedTimeFlagForTextureFile)) {
        deleteBitmapImages(false);
        m_bValueChanged = true;
    } else {
        m_bValueChanged = false;
    }
}

void CPaintText::updateFlipTextFlag()
{
    if (m_pFillPattern)
        m_pFillPattern->UpdateFlipShapeFillingFlag();
}

// ---- Selection ----

void CPaintText::Select()
{
    ObjectInfoUpdaters::select(*this, ObjectInfoUpdaters::Kind::Text);
}

void CPaintText::deSelect()
{
    ObjectInfoUpdaters::deselect(*this, ObjectInfoUpdaters::Kind::Text);
}

// ---- Copies and archive ----

std::unique_ptr<CPaintObj> CPaintText::Clone1() const
{
    auto copy = std::make_unique<CPaintText>();
    copy->copyGeometryFrom(*this);
    // Whatever records the new object got during construction are removed, so that it holds the
    // source's and no others.
    copy->removeAllPropertiesOfObject(true);
    copy->cloneRecordsFrom(*this);
    copy->m_pOutlineGrPath = m_pOutlineGrPath;
    copy->m_strFontName = m_strFontName;
    copy->m_fFontSize = m_fFontSize;
    copy->m_strFontStyle = m_strFontStyle;
    copy->m_strText = m_strText;
    copy->iTextAllignMent = iTextAllignMent;
    if (m_pFillPattern) {
        // The copy gets a pattern of its own, replacing the last-used one that its constructor
        // made.
        copy->m_pFillPattern = m_pFillPattern->ClonePattern();
        copy->m_enumFillType = m_enumFillType;
    }
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    if (m_tmModifiedTimeFlagForTextureFile.isValid())
        copy->m_tmModifiedTimeFlagForTextureFile = m_tmModifiedTimeFlagForTextureFile;
    return copy;
}

void CPaintText::retrieveData1(const CPaintObj& source)
{
    // The kind is checked before anything is removed, so a source that is not a text leaves this
    // object untouched.
    const auto* s = dynamic_cast<const CPaintText*>(&source);
    if (!s)
        return;
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    m_pFillPattern = s->m_pFillPattern ? s->m_pFillPattern->ClonePattern() : nullptr;
    m_enumFillType = s->m_enumFillType;
    m_strFontName = s->m_strFontName;
    m_strFontStyle = s->m_strFontStyle;
    m_fFontSize = s->m_fFontSize;
    m_strText = s->m_strText;
    iTextAllignMent = s->iTextAllignMent;
    m_rcPosition = s->m_rcPosition;
    m_rcBaseRect = s->m_rcBaseRect;
    m_bFlipObjectFlag = s->m_bFlipObjectFlag;
    // The cached picture still shows the old text and fill, so it is dropped and a rebuild is
    // marked once all fields are in place.
    m_bValueChanged = true;
    deleteBitmapImages(false);
}

void CPaintText::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    CPaintObj::encodeWithCoder(coder);
    coder.encodeString(m_strText);
    coder.encodeString(m_strFontName);
    coder.encodeFloat(m_fFontSize);
    coder.encodeString(m_strFontStyle);
    coder.encodeInt32(m_enumFillType);
    // The pattern is written as a named object or as an explicit null. The reader can therefore
    // tell the two apart, and the alignment can follow it.
    if (m_pFillPattern)
        coder.encodeObject(QStringLiteral("CFillPattern"), [this](platform::ArchiveWriter& body) {
            m_pFillPattern->encodeWithCoder(body);
        });
    else
        coder.encodeNull();
    coder.encodeInt32(iTextAllignMent);
}

bool CPaintText::initWithCoder(platform::ArchiveReader& coder)
{
    if (!decodeBase(coder))
        return false;
    const QString text = coder.decodeString();
    const QString fontName = coder.decodeString();
    const float fontSize = coder.decodeFloat();
    const QString fontStyle = coder.decodeString();
    const int fillType = coder.decodeInt32();
    // Everything up to here is in locals, so damaged data leaves the text's own fields as they
    // were. Failures further down return false with text and font already replaced, so such an
    // object should be discarded.
    if (coder.failed())
        return false;
    setTextString(text);
    setFontName(fontName);
    m_fFontSize = fontSize;
    setFontStyle(fontStyle);
    setPatternTypeForFill(fillType);
    // Consuming the null keeps the reader in position for the alignment. The fill type stays as
    // archived although no pattern remains.
    if (coder.nextKind() == platform::ArchiveKind::Null) {
        coder.decodeNull();
        m_pFillPattern.reset();
    } else {
        // The pattern is made by the archived fill type, never by what the data names.
        std::unique_ptr<CFillPattern> pattern = CFillPattern::make(fillType);
        // The body is decoded into a separate pattern. An archived type for which no pattern can
        // be made fails in the callback, which ends the loading.
        const bool decoded = coder.decodeObject(
            QStringLiteral("CFillPattern"),
            [&](platform::ArchiveReader& body) { return pattern && pattern->initWithCoder(body); });
        if (!decoded)
            return false;
        // Replaces the empty pattern made with the fill type above, and only after its body was
        // read in full.
        setFillPattern(std::move(pattern));
    }
    const int alignment = coder.decodeInt32();
    if (coder.failed())
        return false;
    // Stored only after the last check, so a missing final value leaves the earlier alignment in
    // place.
    iTextAllignMent = alignment;
    return true;
}
