/*
 * Helpers through which the text panels reach localized strings, colour preferences, the fill
 * button and the single-colour picker. Fill titles travel as keys: a brush or fill code becomes a
 * key, setFillTitle stores it on the button beside its translated text, and fillTitle reads the
 * key back, not the translation.
 */
#include "panels/text/PanelHelpers.h"

#include "pageobjects/CPaintObj.h"
#include "pageobjects/PageObjectServices.h"

#include "panels/dialogs/QUBMacColorPicker.h"
#include "platform/Strings.h"

#include <QAbstractButton>
#include <QVariant>

namespace textpanels {

bool isShapeOrLine(const CPaintObj& object)
{
    return object.isShape() || object.isLineObject();
}

QString localized(const char* key)
{
    return platform::Strings::localized(key);
}

// Null entries are skipped, and an empty takes is tested before it is called, since calling an
// empty std::function throws.
void reselect(const undo::PaintObjList& objects, const std::function<bool(const CPaintObj&)>& takes)
{
    for (const undo::PaintObjPtr& object : objects) {
        if (object && (!takes || takes(*object)))
            object->Select();
    }
}

std::optional<platform::Color> colorPreference(const QString& key)
{
    return pageobjects::services::preferenceColor(key);
}

void setColorPreference(const QString& key, const platform::Color& color)
{
    // Kept as the colour itself: a QColor would round its components to 16 bits.
    pageobjects::services::setPreference(key, QVariant::fromValue(color));
}

void setFillTitle(QAbstractButton& button, const QString& title)
{
    button.setProperty("title", title);
    button.setText(platform::Strings::localized(title));
}

QString fillTitle(const QAbstractButton& button)
{
    return button.property("title").toString();
}

QString titleOfBrush(int brushType)
{
    switch (brushType) {
    case 1: return QStringLiteral("Fill_BG1");
    case 2: return QStringLiteral("Fill_Texture1");
    case 3:
    case 4: return QStringLiteral("Fill_Gradient1");
    default: return {};
    }
}

// Translates to brush codes, whose numbering differs: fill type 1 becomes brush 4 and so
// "Fill_Gradient1", while brush 1 is the solid "Fill_BG1".
QString titleOfFillType(int fillType)
{
    switch (fillType) {
    case 0: return titleOfBrush(1);
    case 1: return titleOfBrush(4);
    case 2: return titleOfBrush(2);
    default: return {};
    }
}

std::optional<platform::Color> chooseColour(QWidget* parent, int defaultSlot, const char* titleKey,
                                            const std::optional<platform::Color>& start)
{
    QUBMacColorPicker dialog(parent);
    dialog.m_nObjectType = kFillSingleColor;
    dialog.m_blHide = 1;
    dialog.m_iDefaultColor = defaultSlot;
    dialog.m_szColorPickerTitle = localized(titleKey);
    dialog.m_dlgPickerData.m_BrushType = kBrushSolid;
    dialog.m_dlgPickerData.m_linearFillMode = 0;
    // m_StartColor is both input and answer: the start colour goes in here, and the chosen one is
    // read from the same field after Apply.
    if (start)
        dialog.m_dlgPickerData.m_StartColor = *start;
    if (dialog.runModal() != kResultApply)
        return std::nullopt;
    return dialog.m_dlgPickerData.m_StartColor;
}

QPixmap swatch(const QSize& size, const platform::Color& color)
{
    // A size with a side of zero or less, such as 0 x 20, gives a 1 x 1 pixmap, since a null
    // pixmap cannot be filled.
    QPixmap pixmap(size.isEmpty() ? QSize(1, 1) : size);
    platform::Color opaque = color;
    opaque.alpha = 1.0f;
    pixmap.fill(opaque.toQColor());
    return pixmap;
}

} // namespace textpanels
