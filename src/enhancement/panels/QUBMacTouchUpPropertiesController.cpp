/*
 * Carries a slider release, a field entry or a click on the align box through one method,
 * applyToolProperties, into the current document's clone stamp. That method stores the value,
 * shows it again in the slider and field where the setting has them, and has the stamp rebuild its
 * brush. Dragging changes only the number field. The stamp is looked up on each call instead of
 * being kept, so a change of document needs no update here. The constructor must fill the slider
 * and field arrays before it connects entries or registers for mouse-up notifications, since both
 * read them.
 */
#include "enhancement/panels/QUBMacTouchUpPropertiesController.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/tools/CloneBrush.h"
#include "enhancement/view/DocumentRoute.h"

#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/WindowStacking.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace enhancement {

namespace {

using TouchUpPanel = QUBMacTouchUpPropertiesController;

// One slider's row: the property code its value is applied under, its limits and start, a key
// whose translation is both tooltip and label, and the most characters its field takes (4 for the
// size, 3 for values up to 100).
struct TouchUpRange {
    int type;
    int minimum;
    int maximum;
    int start;
    const char* tooltipKey;
    int fieldLength;
};

// In the order of the Setting enumeration; each slider's cut-off is its start value.
constexpr std::array<TouchUpRange, TouchUpPanel::kSettingCount> kTouchUpRanges{{
    {TouchUpPanel::kPropertySize, 1, CCloneTool::kMaximumSize, 50, "Brush Size", 4},
    {TouchUpPanel::kPropertyFeather, 0, 100, 50, "Feather", 3},
    {TouchUpPanel::kPropertyOpacity, 0, 100, 100, "Opacity", 3},
}};

// Looks up by position, so the rows must stay in Setting order; kSettingCount is one past the end
// and must not be passed.
const TouchUpRange& touchUpRangeOf(TouchUpPanel::Setting setting)
{
    return kTouchUpRanges[std::size_t(setting)];
}

// The preview's size in pixels.
constexpr int kPreviewSize = 64;
// The alpha of the preview's black ground and of its gradient.
constexpr double kPreviewAlpha = 0.6;

} // namespace

TouchUpPanel::QUBMacTouchUpPropertiesController(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    platform::WindowStacking::makePanel(this);
    setObjectName(QStringLiteral("QUBMacTouchUpProperties"));
    setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_ENH_TOUCHUP_PROPERTIES")));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* grid = new QGridLayout(this);
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    for (int i = 0; i < kSettingCount; ++i) {
        const auto setting = Setting(i);
        const TouchUpRange& range = touchUpRangeOf(setting);
        auto* slider = new TECustomSlider(Qt::Horizontal, this);
        // The range goes in before the value, so that a start such as opacity 100 is already
        // within the limits when it is set.
        slider->setRange(range.minimum, range.maximum);
        slider->setValue(range.start);
        slider->setSliderAttributes(red, red, float(range.start));
        slider->setToolTip(platform::Strings::localized(range.tooltipKey));
        slider->setObjectName(QString::fromLatin1(range.tooltipKey));
        slider->setMinimumWidth(160);
        connect(slider, &TECustomSlider::action, this, [this, setting] { onChanging(setting); });
        auto* field = new QUBMac_Edtr_TextField(this);
        field->setMyState(float(range.minimum), float(range.maximum), 1, false);
        // Whole numbers without a minus sign, as long as the range needs.
        field->setMaxLength(range.fieldLength);
        auto* formatter = new QUBMac_Edtr_IntFormatter(field);
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(range.fieldLength);
        formatter->attachTo(field);
        field->setText(QString::number(range.start));
        field->setFixedWidth(48);
        m_sliders[std::size_t(setting)] = slider;
        m_fields[std::size_t(setting)] = field;
        grid->addWidget(new QLabel(slider->toolTip(), this), i, 0);
        grid->addWidget(slider, i, 1);
        grid->addWidget(field, i, 2);
    }
    // Both signals of a field lead to the same command. It reads the field afresh, so a second run
    // applies the same value again.
    const auto onEntry = [this](Setting setting, void (TouchUpPanel::*command)()) {
        connect(field(setting), &QUBMac_Edtr_TextField::action, this, command);
        connect(field(setting), &QLineEdit::returnPressed, this, command);
    };
    onEntry(kBrushSize, &TouchUpPanel::onBrushSize);
    onEntry(kFeather, &TouchUpPanel::onFeather);
    onEntry(kOpacity, &TouchUpPanel::onOpacity);

    otlAlign = new QCheckBox(platform::Strings::localized(QStringLiteral("Align")), this);
    otlAlign->setChecked(true);
    // clicked reports the user's clicks but not setChecked, so the initial tick above or a later
    // change from code does not reach the stamp.
    connect(otlAlign, &QCheckBox::clicked, this, &TouchUpPanel::onAlign);
    grid->addWidget(otlAlign, kSettingCount, 1);
    otlBrushImg = new QLabel(this);
    otlBrushImg->setObjectName(QStringLiteral("otlBrushImg"));
    otlBrushImg->setFixedSize(kPreviewSize, kPreviewSize);
    grid->addWidget(otlBrushImg, 0, 3, kSettingCount + 1, 1);
    // A strip below the photo: as high as its controls, as wide as the screen makes it.
    setFixedHeight(sizeHint().height());
    // Needs the finished slider array, because each slider is registered as the sender to listen
    // to.
    registerForNotifications();
    otltxtBrush()->setFocus();
    drawBrushImage();
}

TouchUpPanel::~QUBMacTouchUpPropertiesController()
{
    // The observers' callbacks hold this panel's pointer and must be gone before it is.
    unregisterForNotifications();
}

// Null when there is no current application object, so callers test the result before use.
CCloneTool* TouchUpPanel::cloneTool()
{
    CEnhancementApp* app = route::currentApp();
    return app ? app->GetTheTools().cloneTool() : nullptr;
}

void TouchUpPanel::showTouchUpDlg()
{
    show();
    raise();
}

void TouchUpPanel::registerForNotifications()
{
    for (int i = 0; i < kSettingCount; ++i) {
        const auto setting = Setting(i);
        // The slider passed last limits the observer to that sender; without it one release would
        // apply all three settings.
        platform::NotificationCenter::defaultCenter().addObserver(
            this, QString::fromLatin1(TECustomSlider::kMouseUpNotification),
            [this, setting](const QObject*) { onSliderMouseUp(setting); }, slider(setting));
    }
}

void TouchUpPanel::unregisterForNotifications()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void TouchUpPanel::showSetting(Setting setting, int value)
{
    TECustomSlider* s = slider(setting);
    // Keeps setValue from sending the slider's signals, so showing a value is not taken for a
    // user's change.
    const QSignalBlocker quiet(s);
    s->setValue(value);
    s->updateSlider();
    field(setting)->setText(QString::number(value));
}

// The single way into the stamp. Without a stamp or its source copy it returns before storing or
// showing anything, so callers must not assume the value was taken.
void TouchUpPanel::applyToolProperties(int type, int value)
{
    CCloneTool* tool = cloneTool();
    if (!tool || !tool->hasSourceCopy())
        return;
    switch (type) {
    case kPropertySize:
        tool->m_nBrushSize = value;
        // The panel keeps its own copy of the size because the rebuild below needs it for the
        // other properties too.
        m_nBrushSize = value;
        showSetting(kBrushSize, value);
        break;
    case kPropertyOpacity:
        tool->m_nOpacity = value;
        showSetting(kOpacity, value);
        break;
    case kPropertyFeather:
        tool->m_nSoftness = float(value);
        showSetting(kFeather, value);
        break;
    case kPropertyAlign: tool->m_blAlign = value != 0; break;
    default: break;
    }
    // Runs for each property that gets this far, align and unknown codes included. The brush is
    // square, with the last applied size, at first 50, as both sides.
    tool->makeBrushAlpha(m_nBrushSize, m_nBrushSize);
}

void TouchUpPanel::drawBrushImage()
{
    const int w = otlBrushImg->width();
    const int h = otlBrushImg->height();
    if (w < 1 || h < 1)
        return;
    const CCloneTool* tool = cloneTool();
    // Reads the stored feather, not the slider; without a stamp it falls back to the start value,
    // 50.
    const float softness = tool ? tool->m_nSoftness : float(touchUpRangeOf(kFeather).start);
    // Black ground, then the brush's own fall-off from black inside to white at the rim; both at
    // alpha 0.6. Size and opacity are not shown.
    QImage preview(w, h, QImage::Format_ARGB32_Premultiplied);
    // Two layers at 0.6 over each other: 0.6 + 0.6 * 0.4 = 0.84, which gives an alpha byte of 214.
    const double alpha = kPreviewAlpha + kPreviewAlpha * (1.0 - kPreviewAlpha);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int strength = clonebrush::brushValue(x, y, w, h, 100, softness);
            // The format wants colours already multiplied by alpha. The black ground adds nothing,
            // so only the gradient's 0.6 counts: strength 0 gives 153 and strength 255 gives 0,
            // both within the alpha of 214.
            const int grey = int(std::lround((255 - strength) * kPreviewAlpha));
            row[x] = qRgba(grey, grey, grey, int(std::lround(255 * alpha)));
        }
    }
    otlBrushImg->setPixmap(QPixmap::fromImage(preview));
}

void TouchUpPanel::onChanging(Setting setting)
{
    // While dragging only the field follows; nothing is applied until the release.
    field(setting)->setText(QString::number(slider(setting)->value()));
}

void TouchUpPanel::onSliderMouseUp(Setting setting)
{
    const int value = slider(setting)->value();
    // The table turns the slider's index into a property code; the two numberings differ, as
    // kFeather is 1 but kPropertyFeather is 3.
    applyToolProperties(touchUpRangeOf(setting).type, value);
    // Repeated here because applyToolProperties leaves the field alone when it returns early.
    field(setting)->setText(QString::number(value));
    if (setting == kFeather)
        drawBrushImage();
}

void TouchUpPanel::onBrushSize()
{
    // toInt gives 0 for empty or unreadable text, which the lower limit then turns into size 1.
    int value = otltxtBrush()->text().trimmed().toInt();
    if (value > CCloneTool::kMaximumSize)
        value = CCloneTool::kMaximumSize;
    if (value <= 0)
        value = 1;
    applyToolProperties(kPropertySize, value);
}

void TouchUpPanel::onOpacity()
{
    // Unreadable text counts as 0 here, which is a valid opacity, and 150 becomes 100.
    applyToolProperties(kPropertyOpacity,
                        std::clamp(otltxtOpacity()->text().trimmed().toInt(), 0, 100));
}

void TouchUpPanel::onFeather()
{
    applyToolProperties(kPropertyFeather,
                        std::clamp(otltxtFeather()->text().trimmed().toInt(), 0, 100));
    // Comes after the value is applied, since the preview reads the feather back from the stamp.
    drawBrushImage();
}

void TouchUpPanel::onAlign()
{
    applyToolProperties(kPropertyAlign, otlAlign->isChecked() ? 1 : 0);
}

} // namespace enhancement
