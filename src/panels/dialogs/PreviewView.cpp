/*
 * Keeps the colours and direction last handed to it and paints the sample from them. The setters
 * store values and ask for a repaint; paintEvent then has drawPreview render an image of the
 * widget's size and draws a border over it. drawPreview changes no state, so it can also be called
 * for another size.
 */
#include "panels/dialogs/PreviewView.h"

#include "panels/gradient/TEDrawGradient.h"
#include "platform/BitmapContext.h"

#include <QPainter>

#include <array>

PreviewView::PreviewView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(120, 90);
}

void PreviewView::updatecolor(const platform::Color& color1, const platform::Color& color2,
                              std::uint8_t newFlag)
{
    flag = newFlag;
    // The two modes keep separate colours, so showing a gradient leaves the solid colour as it
    // was. color2 counts only for the gradient.
    if (flag == 0) {
        colorOfPanelGrad1 = color1;
        colorOfPanelGrad2 = color2;
    } else if (!(colorOfPanelSolid == color1)) {
        colorOfPanelSolid = color1;
    }
    update();
}

void PreviewView::gradPopDownSelection(int index)
{
    selection = index;
    update();
}

QImage PreviewView::drawPreview(QSize size) const
{
    QImage image(size, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    platform::BitmapContext context(image);
    const platform::Rect rect(0, 0, size.width(), size.height());
    if (flag == 1) {
        context.fillRect(rect, colorOfPanelSolid);
        return image;
    }
    // One angle for each linear direction 0 to 3, so selection 2 fills at 54.
    static constexpr std::array<float, 4> kAngles{0.0f, 90.0f, 54.0f, 134.0f};
    const platform::CurrentContextScope current(context);
    if (selection >= 0 && selection < 4) {
        TEDrawGradient::gradientWithBeginningColor(colorOfPanelGrad1, colorOfPanelGrad2)
            .fillRect(rect, kAngles[std::size_t(selection)]);
    } else if (selection == 4) {
        // Directions 4 and 5 use the same rectangular fill with the two colours swapped. A
        // selection outside 0 to 5, such as -1, draws nothing and leaves the image transparent.
        TEDrawGradient::gradientWithBeginningColor(colorOfPanelGrad2, colorOfPanelGrad1)
            .rectanglGradientFillRect(rect);
    } else if (selection == 5) {
        TEDrawGradient::gradientWithBeginningColor(colorOfPanelGrad1, colorOfPanelGrad2)
            .rectanglGradientFillRect(rect);
    }
    return image;
}

void PreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, drawPreview(size()));
    painter.setPen(palette().mid().color());
    // A one-pixel pen draws one pixel beyond the rectangle's width and height, so both shrink by
    // one: at width 120 the border runs from x 0 to 119.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
