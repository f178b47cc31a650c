// The sample of the fill-effect dialog: the solid colour, or the two-colour gradient in the
// chosen direction, painted with the panels' gradient object.
#pragma once

#include "platform/Color.h"

#include <QWidget>

#include <cstdint>

class PreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    // flag 1 shows the solid colour (replaced by the first colour when it differs); flag 0 the
    // gradient of both colours.
    void updatecolor(const platform::Color& color1, const platform::Color& color2,
                     std::uint8_t newFlag);
    // The direction index 0-5 of the direction list.
    void gradPopDownSelection(int index);

    // The picture of the sample at a size, as paintEvent shows it.
    QImage drawPreview(QSize size) const;

    std::uint8_t flag = 1;
    platform::Color colorOfPanelGrad1 = platform::Color::white();
    platform::Color colorOfPanelGrad2 = platform::Color::black();
    platform::Color colorOfPanelSolid = platform::Color::white();
    std::int32_t selection = 0;
    float angle = 90.0f;
    bool isRadial = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
