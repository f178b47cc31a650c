/*
 * Carries fills between page objects and the fill-effect dialog, in both directions. On the way
 * in, fillOf reads an object's fill into an ObjectFill, leaving colours it cannot obtain empty,
 * and primeFill turns that into the dialog's record, putting defaults where colours are empty. On
 * the way back, applyPreviousFill reads the stored preferences and sets them on an object, without
 * going through ObjectFill. Both directions use the same fill kinds: 0 solid, 1 gradient, 2
 * texture.
 */
#include "panels/text/FillPriming.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/PageObjectServices.h"

#include <QVariant>

namespace textpanels {

namespace {

// Fallback gradient ends shared by primeFill and applyPreviousFill, so a gradient without colours
// looks the same in the dialog and on the object.
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

ObjectFill textFill(const CPaintText& text)
{
    ObjectFill fill;
    fill.type = text.getFillType();
    const CFillPattern* pattern = text.getFillPattern();
    // The type is kept even without a pattern; the empty colours then make primeFill use its
    // defaults.
    if (pattern == nullptr)
        return fill;
    fill.solid = pattern->getSolidColor();
    // For any other pattern class start and end stay empty and the mode stays 0.
    if (const auto* gradient = dynamic_cast<const CGradientFillPattern*>(pattern)) {
        fill.start = gradient->color1();
        fill.end = gradient->color2();
        fill.gradientMode = gradient->getFillMode();
    }
    return fill;
}

} // namespace

ObjectFill fillOf(const CPaintObj& object)
{
    if (const auto* text = dynamic_cast<const CPaintText*>(&object))
        return textFill(*text);
    ObjectFill fill;
    if (const auto* shape = dynamic_cast<const CPaintShape*>(&object)) {
        fill.type = shape->getFillType();
        fill.solid = shape->getShapeSolidColor();
        fill.start = shape->getShapeGradientStartColor();
        fill.end = shape->getShapeGradientEndColor();
        fill.gradientMode = shape->getShapeGradientFillMode();
    }
    return fill;
}

// Only the fields a case assigns change; the rest of the record keeps what the caller put there.
void primeFill(ClrPicker& record, const ObjectFill& fill, const platform::Color& solidDefault)
{
    switch (fill.type) {
    case 0:
        record.m_BrushType = kBrushSolid;
        record.m_StartColor = fill.solid.value_or(solidDefault);
        return;
    case 1: {
        record.m_StartColor = fill.start.value_or(kRed);
        record.m_EndColor = fill.end.value_or(kBlue);
        const int mode = fill.gradientMode;
        if (mode == 9005 || mode == 9006) {
            record.m_BrushType = kBrushRectGradient;
            // The dialog opens a rectangular gradient on the direction To-centre names.
            record.m_bToCenter = mode == 9006 ? 1 : 0;
        } else if (mode >= 9001 && mode <= 9004) {
            record.m_BrushType = kBrushLinearGradient;
        }
        constexpr int kIndexOfMode[] = {1, 0, 2, 3, 4, 5};
        // The range test also guards the array access: 9002 gives kIndexOfMode[1], which is 0,
        // while 9007 never reaches the table and gives 0.
        record.m_linearFillMode = mode >= 9001 && mode <= 9006 ? kIndexOfMode[mode - 9001] : 0;
        return;
    }
    case 2: record.m_BrushType = kBrushTexture; return;
    default: record.m_StartColor = platform::Color::white(); return;
    }
}

void applyPreviousFill(CPaintObj& object, const QString& kind, const QString& textureKey)
{
    namespace services = pageobjects::services;
    constexpr int kStretch = pageobjects::brushmode::Stretched;
    const QVariant mode = services::preference(QStringLiteral("PrevFillModeFor") + kind);
    // An invalid QVariant converts to 0, so without this test an absent preference would be
    // applied as a solid fill.
    if (!mode.isValid())
        return;
    switch (mode.toInt()) {
    case 0:
        object.setPatternTypeForFill(0);
        object.setPatternArgumentForFill(
            services::preferenceColor(QStringLiteral("PrevSoildColorFor") + kind).value_or(kRed));
        return;
    case 1: {
        object.setPatternTypeForFill(1);
        const int type = services::preferenceInt(QStringLiteral("PrevGradientFillTypeFor") + kind,
                                                 9001);
        const platform::Color start
            = services::preferenceColor(QStringLiteral("PrevStartColorFor") + kind).value_or(kRed);
        const platform::Color end
            = services::preferenceColor(QStringLiteral("PrevEndColorFor") + kind).value_or(kBlue);
        // The two classes take the mode and stretch arguments with different signedness, hence
        // separate calls.
        if (auto* shape = dynamic_cast<CPaintShape*>(&object))
            shape->setPatternArgumentForFill(type, start, end, kStretch, 0, 0);
        else if (auto* text = dynamic_cast<CPaintText*>(&object))
            text->setPatternArgumentForFill(unsigned(type), start, end, unsigned(kStretch), 0, 0);
        return;
    }
    case 2: {
        object.setPatternTypeForFill(2);
        const QVariant texture = services::preference(textureKey);
        if (texture.isValid())
            object.setPatternArgumentForFill(texture.toString(), kStretch, 0, 0);
        return;
    }
    default: return;
    }
}

} // namespace textpanels
