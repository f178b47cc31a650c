/*
 * Supplies the effect pages with stored colours, small buttons, heading rows and the modal colour
 * choice. Colours travel as platform::Color and are turned into QColor for saving and painting.
 * The make functions create widgets owned by the given parent, so callers keep plain pointers and
 * do not delete them. chooseColor only returns the user's answer; saving it and repainting the
 * swatch are left to the caller.
 */
#include "panels/effects/EffectColors.h"

#include "effects/AppServices.h"
#include "effects/records/CEffectRecord.h"
#include "panels/dialogs/QUBMacColorPicker.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace effectpanels {

std::optional<platform::Color> preferenceColor(const QString& key)
{
    return CEffectRecord::preferenceColor(key);
}

// Without a controller or its settings object the colour is silently not saved, and the caller
// gets no sign of it. Alpha is stored along with the three colour channels.
void storePreferenceColor(const QString& key, const platform::Color& color)
{
    const auto controller = AppServices::controller();
    if (IAppInfo* settings = controller ? controller->appInfo() : nullptr)
        settings->setPrefrenceInfo(
            key,
            QVariant::fromValue(QColor::fromRgbF(color.red, color.green, color.blue, color.alpha)));
}

void showSwatch(QAbstractButton* button, const platform::Color& color)
{
    // A button with no usable size yet falls back to its size hint, because an image of zero width
    // or height would be null and show no colour.
    const QSize size = button->size().isValid() && !button->size().isEmpty() ? button->size()
                                                                             : button->sizeHint();
    QImage swatch(size, QImage::Format_ARGB32_Premultiplied);
    swatch.fill(QColor::fromRgbF(color.red, color.green, color.blue, color.alpha));
    button->setIcon(QPixmap::fromImage(swatch));
    // The icon is 8 pixels smaller each way, so a 36 by 20 button shows its colour within 28 by 12
    // and keeps its frame visible.
    button->setIconSize(size - QSize(8, 8));
}

QPushButton* makeColorButton(QWidget* parent, const QString& tooltipKey,
                             const platform::Color& color)
{
    auto* button = new QPushButton(parent);
    // The size is fixed before showSwatch, which measures the button to make its picture.
    button->setFixedSize(36, 20);
    button->setToolTip(platform::Strings::localized(tooltipKey));
    showSwatch(button, color);
    return button;
}

QUBuBitmapButton* makeResetButton(QWidget* parent, const QString& tooltipKey)
{
    auto* button = new QUBuBitmapButton(parent);
    button->setImages(QPixmap(platform::Places::path(platform::Place::Resources)
                              + QStringLiteral("/IP_Reset.png")));
    button->setFixedSize(24, 24);
    button->setToolTip(platform::Strings::localized(tooltipKey));
    return button;
}

QUBuBitmapButton* makeGlyphButton(QWidget* parent, const QString& glyph, const QString& tooltipKey,
                                  int kind)
{
    // Draws the glyph in one ink on a 24 by 24 picture, the same size as the button. A new QPixmap
    // has undefined contents, so it must be filled with transparency before painting.
    const auto picture = [&glyph](const QColor& ink) {
        QPixmap image(24, 24);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(15);
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(image.rect(), Qt::AlignCenter, glyph);
        return image;
    };
    auto* button = new QUBuBitmapButton(parent);
    // The kind is narrowed to 16 bits, so values outside 0 to 65535 would not survive the cast.
    button->setButtonType(std::uint16_t(kind));
    button->setImages(picture(QColor(40, 40, 40)), picture(QColor(200, 0, 0)));
    button->setFixedSize(24, 24);
    button->setToolTip(platform::Strings::localized(tooltipKey));
    return button;
}

QHBoxLayout* makeHeadingRow(QWidget* parent, const QString& headingKey, QAbstractButton* color,
                            QAbstractButton* reset)
{
    auto* heading = new QLabel(platform::Strings::localized(headingKey), parent);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    // The row has no parent of its own; the caller must add it to a layout, which then takes
    // ownership. The stretch pushes both buttons to the right edge.
    auto* row = new QHBoxLayout;
    row->addWidget(heading);
    row->addStretch(1);
    row->addWidget(color);
    row->addWidget(reset);
    return row;
}

// The dialog is filled in completely before runModal, and m_StartColor serves both as the starting
// colour and as the result. Every outcome other than Apply gives nullopt, so callers can tell a
// cancelled dialog from choosing the same colour again.
std::optional<platform::Color> chooseColor(const ColorDialogRequest& request, QWidget* parent)
{
    QUBMacColorPicker dialog(parent);
    dialog.m_nObjectType = kFillSingleColor;
    dialog.m_blHide = 1;
    dialog.m_iDefaultColor = request.defaultSlot;
    dialog.m_dlgPickerData.m_BrushType = kBrushSolid;
    dialog.m_dlgPickerData.m_linearFillMode = 0;
    dialog.m_dlgPickerData.m_StartColor = request.start;
    dialog.m_szColorPickerTitle = platform::Strings::localized(request.titleKey);
    if (dialog.runModal() != kResultApply)
        return std::nullopt;
    // The reference points into the local dialog, so the colour is returned as a new value before
    // the dialog is destroyed.
    const platform::Color& c = dialog.m_dlgPickerData.m_StartColor;
    return platform::Color(c.red, c.green, c.blue, c.alpha);
}

} // namespace effectpanels
