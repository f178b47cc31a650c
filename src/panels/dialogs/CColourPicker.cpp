/*
 * Sets up the button's texts and colours and routes a colour by the selection mode. Mode 1 leads
 * to the text colour, any other mode, such as the initial 2, to the background setter, which keeps
 * nothing.
 */
#include "panels/dialogs/CColourPicker.h"

#include <QGuiApplication>
#include <QPalette>

CColourPicker::CColourPicker(QWidget* parent)
    : QPushButton(parent)
    , m_crColourText(platform::Color::fromQColor(QGuiApplication::palette().highlight().color()))
    , m_strDefaultText(QStringLiteral("Automatic"))
    , m_strCustomText(QStringLiteral("More Colours..."))
    , m_strEffectText(QStringLiteral("Fill Effect..."))
    , m_strNoText(QStringLiteral("No Fill"))
{
    // Asked for the control background colour, which setBkColour does not keep.
    setBkColour(platform::Color::fromQColor(QGuiApplication::palette().button().color()));
}

// Ends the active state and passes white through setColour, so m_crColourText becomes white in
// mode 1 and no field but m_bActive changes in the other modes.
void CColourPicker::OnSelEndOK()
{
    m_bActive = 0;
    setColour(platform::Color::white());
}

std::optional<platform::Color> CColourPicker::getColour() const
{
    return m_nSelectionMode == 1 ? getTextColour() : getBkColour();
}

void CColourPicker::setColour(const platform::Color& colour)
{
    if (m_nSelectionMode == 1)
        setTextColour(colour);
    else
        setBkColour(colour);
}

// A null pointer clears the text; it does not bring back the initial "Automatic".
void CColourPicker::setDefaultText(const QString* text)
{
    m_strDefaultText = text ? *text : QString();
}

void CColourPicker::setCustomText(const QString* text)
{
    m_strCustomText = text ? *text : QString();
}
