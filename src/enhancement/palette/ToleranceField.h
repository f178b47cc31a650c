// The magic wand's tolerance field on the palette: digits only, at most three of them, 0 to 255;
// the arrow keys step within the range, the wheel wraps around it.
#pragma once

#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"

namespace enhancement {

// The tolerance field's formatter: with negatives allowed a lone "-" passes; longer than the
// most characters is refused silently; a deletion passes; anything typed that is not a digit is
// refused with "Input is not an integer.".
class ToleranceFormatter : public QUBMac_Edtr_IntFormatter {
    Q_OBJECT
public:
    using QUBMac_Edtr_IntFormatter::QUBMac_Edtr_IntFormatter;
    static panels::EditVerdict isPartialStringValid(bool hasNegative, int maxChars,
                                                    const panels::ProposedEdit& edit);

protected:
    panels::EditVerdict judge(const panels::ProposedEdit& edit) const override;
};

class ToleranceField : public QUBMac_Edtr_TextField {
    Q_OBJECT
public:
    explicit ToleranceField(QWidget* parent = nullptr);

    // The value after a wheel delta d at the integer value v: one notch down from 0 gives 255,
    // one up from 255 gives 0; nothing for a delta below one notch either way.
    static std::optional<int> wheelValue(int value, double delta);
    // The palette's clamp of the field's action: 256 or more becomes 255.
    static int clampTolerance(int value) { return value >= 256 ? 255 : value; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    float m_min = 0;
    float m_max = 255;
    float m_step = 1;
};

} // namespace enhancement
