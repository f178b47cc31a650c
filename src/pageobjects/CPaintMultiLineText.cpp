// Text blocks: fields, drawing into the page, moving, selection, copies and the archive.
#include "pageobjects/CPaintMultiLineText.h"

#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/TextOutline.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"

#include "platform/BitmapContext.h"
#include "platform/TextLayout.h"

// Implements a text block that keeps only its text, font, alignment and colour, and lays them out
// again on every Burn. Both constructors go through initBlock, so they share one set of defaults.
// Moving and restoring mark the block as changed, and Burn clears that mark. Copies, restores and
// the archive carry the text fields on top of the base object's data, and the decoder must follow
// the order of the encoder.
CPaintMultiLineText::CPaintMultiLineText()
{
    initBlock();
}

CPaintMultiLineText::CPaintMultiLineText(const platform::Rect& r)
    : CPaintObj(r)
{
    initBlock();
}

CPaintMultiLineText::~CPaintMultiLineText() = default;

void CPaintMultiLineText::initBlock()
{
    m_strFontName = QStringLiteral("Arial");
    m_fFontSize = 24.0f;
    m_strFontStyle = QStringLiteral("Regular");
    m_iTextAllignMent = kAlignCentre;
    m_strTextString.clear();
    m_TextColor = platform::Color::black();
}

void CPaintMultiLineText::setTextColor(const platform::Color& color)
{
    if (m_TextColor != color)
        m_TextColor = color;
}

platform::Color CPaintMultiLineText::getTextColor() const
{
    return m_TextColor.value_or(platform::Color::black());
}

bool CPaintMultiLineText::Burn(IPageView*, int)
{
    // Both marks are cleared before the context is looked up, so they are reset even when nothing
    // can be drawn.
    m_bPropertyApplied = false;
    m_bValueChanged = false;
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return false;
    // The font is chosen in page pixels, not points: at 300 / 72 the default 24 pt becomes 100
    // pixels.
    const std::optional<platform::Font> font = pageobjects::textoutline::chooseBlockFont(
        m_strFontName, m_strFontStyle, pageobjects::textoutline::pixelSizeForPoints(m_fFontSize));
    // Having no usable font counts as a completed draw with no text, unlike a missing context,
    // which returns false.
    if (!font)
        return true;
    // The page's user space points down when its transform mirrors y.
    const bool flipped = context->ctm().determinant() < 0.0;
    // Neither the setter nor the decoder checks the alignment, so the range is enforced here: a
    // stored 7 is drawn as natural (4) and the field itself keeps 7.
    const int alignment = m_iTextAllignMent >= kAlignLeft && m_iTextAllignMent <= kAlignNatural
        ? m_iTextAllignMent
        : kAlignNatural;
    platform::drawWrappedText(*context, m_strTextString, *font,
                              static_cast<platform::TextAlignment>(alignment), getTextColor(),
                              m_rcPosition, flipped);
    return true;
}

void CPaintMultiLineText::moveTo(const platform::Rect& r)
{
    if (m_bLock)
        return;
    m_bValueChanged = true;
    // Invalidates the old area, so it must run before setPosition; updateBaseRect must follow
    // setPosition because it works from the new rectangle.
    g_CommonInterface.InvalObj(this);
    setPosition(r);
    updateBaseRect();
    if (!m_bFromMoveHandleTo)
        g_CommonInterface.InvalObj(this);
}

void CPaintMultiLineText::onSelectUpdateUI(I_UI_Object_Info_Updater* updater)
{
    if (updater) {
        for (int flag : {0, 1, 2, 4, 5, 6, 7, 8})
            updater->flags()[std::size_t(flag)] = 0;
    }
    m_bPropertyApplied = false;
}

void CPaintMultiLineText::Select()
{
    const auto updater = ObjectInfoUpdaters::make(ObjectInfoUpdaters::Kind::Text);
    // The flags are reset before the updater is told about the object, so On_Object_Enter starts
    // from the cleared state.
    onSelectUpdateUI(updater.get());
    updater->On_Object_Enter(this);
    if (const auto controller = AppServices::controller())
        controller->deselectEffectsBox();
}

void CPaintMultiLineText::deSelect()
{
    ObjectInfoUpdaters::deselect(*this, ObjectInfoUpdaters::Kind::Text);
}

std::unique_ptr<CPaintObj> CPaintMultiLineText::Clone1() const
{
    auto copy = std::make_unique<CPaintMultiLineText>();
    copy->copyGeometryFrom(*this);
    copy->removeAllPropertiesOfObject(true);
    copy->m_iTextAllignMent = m_iTextAllignMent;
    copy->m_fFontSize = m_fFontSize;
    // Going through the getter turns a missing colour into real black, so the copy archives a
    // colour where its source would archive a null.
    copy->setTextColor(getTextColor());
    copy->m_strFontName = m_strFontName;
    copy->m_strFontStyle = m_strFontStyle;
    copy->m_strTextString = m_strTextString;
    return copy;
}

void CPaintMultiLineText::retrieveData1(const CPaintObj& source)
{
    // The type is checked before anything is cleared, so a source of another kind leaves this
    // block wholly unchanged, its base part included.
    const auto* s = dynamic_cast<const CPaintMultiLineText*>(&source);
    if (!s)
        return;
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    m_fFontSize = s->getFontSize();
    m_iTextAllignMent = s->getTextAlignment();
    setTextColor(s->getTextColor());
    m_strFontName = s->getFontName();
    m_strFontStyle = s->getFontStyle();
    m_strTextString = s->getTextString();
    m_rcPosition = s->m_rcPosition;
    m_rcBaseRect = s->m_rcBaseRect;
    m_bFlipObjectFlag = s->m_bFlipObjectFlag;
    m_bValueChanged = true;
    // The object and canvas bitmaps are dropped after the restore; false leaves the shadow bitmap
    // in place.
    deleteBitmapImages(false);
}

void CPaintMultiLineText::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    CPaintObj::encodeWithCoder(coder);
    coder.encodeString(m_strTextString);
    coder.encodeString(m_strFontName);
    coder.encodeFloat(m_fFontSize);
    coder.encodeString(m_strFontStyle);
    // A missing colour still takes up one item, a null, so the alignment after it stays in step
    // for the reader.
    if (m_TextColor)
        coder.encodeColor(*m_TextColor);
    else
        coder.encodeNull();
    coder.encodeInt32(m_iTextAllignMent);
}

bool CPaintMultiLineText::initWithCoder(platform::ArchiveReader& coder)
{
    if (!decodeBase(coder))
        return false;
    const QString text = coder.decodeString();
    const QString fontName = coder.decodeString();
    const float fontSize = coder.decodeFloat();
    const QString fontStyle = coder.decodeString();
    std::optional<platform::Color> colour;
    // The kind has to be looked at before reading, since this item is either a null or a colour.
    // After a null the block keeps no colour and getTextColor answers black.
    if (coder.nextKind() == platform::ArchiveKind::Null)
        coder.decodeNull();
    else
        colour = coder.decodeColor();
    const int alignment = coder.decodeInt32();
    // The locals are copied to the fields only after every read has succeeded, so a failure here
    // changes none of the text fields.
    if (coder.failed())
        return false;
    m_strTextString = text;
    m_strFontName = fontName;
    m_fFontSize = fontSize;
    m_strFontStyle = fontStyle;
    m_TextColor = colour;
    m_iTextAllignMent = alignment;
    return true;
}
