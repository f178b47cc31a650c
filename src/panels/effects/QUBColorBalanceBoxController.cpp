/*
 * Runs the colour balance panel: six values in an adjustments and a colour group, a greyscale
 * flag, ready tones and tone files. A typed entry writes one property, while a tone, a reset or a
 * loaded file writes several in one undo step. Group writes take their values from the rows, so
 * the rows are set before them. m_bIsGreyScale is the panel's own copy of the greyscale state:
 * setValue reads it from the object, and the greyscale toggle and saved tones start from it.
 */
#include "panels/effects/QUBColorBalanceBoxController.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "panels/effects/EffectColors.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TextField.h"
#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>

#include <algorithm>

using effectpanels::EffectControl;
using effectpanels::StepStyle;
using panels::ToneFile;
using panels::ToneRecord;
namespace P = EffectProperty;

Q_LOGGING_CATEGORY(lcEffectPanels, "jorv.effectpanels")

namespace {

EffectControl balanceControl(unsigned id, int group, int range, const char* key)
{
    // The range is symmetric and neutral keeps its default 0. The minus sign needs a character of
    // its own: -100 takes 4, while -10 takes 3. Designated initializers must stay in the
    // declaration order of EffectControl.
    return {.propertyId = id,
            .minimum = -range,
            .maximum = range,
            .maxChars = range == 100 ? 4 : 3,
            .negatives = true,
            .clampEntry = true,
            .group = group,
            .tooltipKey = QString::fromLatin1(key),
            .labelKey = QString::fromLatin1(key)};
}

// The colour shift of ready tones 1 ... 6 on the cyan-red, magenta-green, yellow-blue axes.
constexpr std::array<std::array<int, 3>, 6> kTones{{
    {36, 0, 0},
    {0, 36, 0},
    {0, 0, 36},
    {0, 0, -36},
    {0, -36, 0},
    {-36, 0, 0},
}};

// The values are written one by one: each release or entry changes one property.
StepStyle balanceStyle()
{
    StepStyle style;
    style.makeKey = false;
    return style;
}

} // namespace

QUBColorBalanceBoxController::QUBColorBalanceBoxController(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("QUBColorBalanceBoxController"));
    auto* grid = new QGridLayout(this);
    // The order of the addControl calls is the order in which writeGroup later writes a group's
    // properties; the group argument decides which of the two reset buttons covers a row.
    m_nBright = addControl(balanceControl(P::ColorBrightness, kAdjustments, 100, "IDS_BRIGHTNESS"),
                           grid, 0);
    m_nContras = addControl(balanceControl(P::ColorContrast, kAdjustments, 100, "IDS_CONTRAST"),
                            grid, 1);
    m_nGama = addControl(balanceControl(P::ColorGamma, kAdjustments, 10, "IDS_GAMMA"), grid, 2);
    otlAdjustmentsReset = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    grid->addWidget(otlAdjustmentsReset, 3, 2, Qt::AlignRight);
    m_nRed = addControl(balanceControl(P::ColorCyanRed, kColour, 100, "IDS_CYAN_RED"), grid, 4);
    m_nGreen = addControl(balanceControl(P::ColorMagentaGreen, kColour, 100, "IDS_MAGENTA_GREEN"),
                          grid, 5);
    m_nBlue = addControl(balanceControl(P::ColorYellowBlue, kColour, 100, "IDS_YELLOW_BLUE"), grid,
                         6);

    auto* buttons = new QHBoxLayout;
    // Both arrays run parallel to kTones and need an entry for each button in otlRT. The yellow
    // button, i = 3, is tone 4 and gets {0, 0, -36}, a negative shift on the yellow-blue axis.
    const char* const toneGlyphs[] = {"R", "G", "B", "Y", "M", "C"};
    const char* const toneKeys[] = {"IDS_CLBAL_TONE_RED",     "IDS_CLBAL_TONE_GREEN",
                                    "IDS_CLBAL_TONE_BLUE",    "IDS_CLBAL_TONE_YELLOW",
                                    "IDS_CLBAL_TONE_MAGENTA", "IDS_CLBAL_TONE_CYAN"};
    for (std::size_t i = 0; i < otlRT.size(); ++i) {
        QUBuBitmapButton* button = effectpanels::makeGlyphButton(
            this, QString::fromLatin1(toneGlyphs[i]), QString::fromLatin1(toneKeys[i]),
            QUBuBitmapButton::PushButton);
        buttons->addWidget(button);
        otlRT[i] = button;
        const int tone = int(i) + 1;
        connect(button, &QAbstractButton::clicked, this, [this, tone] { applyTone(tone); });
    }
    otlGrayscale = effectpanels::makeGlyphButton(this, QStringLiteral("\u25d0"),
                                                 QStringLiteral("IDS_CLBAL_BTN_BW"),
                                                 QUBuBitmapButton::RadioButton);
    otlGrayscale->setRespondFlag(true);
    otlLoadTone = effectpanels::makeGlyphButton(this, QStringLiteral("\u21e9"),
                                                QStringLiteral("IDS_CLBAL_BTN_LOADTONE"),
                                                QUBuBitmapButton::PushButton);
    otlSaveTone = effectpanels::makeGlyphButton(this, QStringLiteral("\u21e7"),
                                                QStringLiteral("IDS_CLBAL_BTN_SAVETONE"),
                                                QUBuBitmapButton::PushButton);
    otlColourReset = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    buttons->addSpacing(6);
    for (QUBuBitmapButton* button : {otlGrayscale, otlLoadTone, otlSaveTone})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(otlColourReset);
    grid->addLayout(buttons, 7, 0, 1, 3);
    connect(otlGrayscale, &QAbstractButton::clicked, this,
            &QUBColorBalanceBoxController::btnGrayScaleClk);
    connect(otlLoadTone, &QAbstractButton::clicked, this, &QUBColorBalanceBoxController::loadTone);
    connect(otlSaveTone, &QAbstractButton::clicked, this, &QUBColorBalanceBoxController::saveTone);
    connect(otlColourReset, &QAbstractButton::clicked, this, [this] { Reset(kColour); });
    connect(otlAdjustmentsReset, &QAbstractButton::clicked, this, [this] { Reset(kAdjustments); });
}

void QUBColorBalanceBoxController::showGreyscale(bool on)
{
    // Showing the state also enables the button, so a setControls(false) has to follow setValue,
    // not precede it, if greyscale is to stay disabled.
    otlGrayscale->setEnabled(true);
    otlGrayscale->setButtonType(QUBuBitmapButton::RadioButton);
    otlGrayscale->setRespondFlag(true);
    // setChecked emits no clicked signal, so showing a state does not run btnGrayScaleClk.
    otlGrayscale->setChecked(on);
    otlGrayscale->useBitmapImageType(on ? QUBuBitmapButton::On : QUBuBitmapButton::Normal);
}

void QUBColorBalanceBoxController::setValue(CPaintObj* object)
{
    if (!object)
        return;
    readGroup(kAdjustments, *object);
    readGroup(kColour, *object);
    m_bIsGreyScale = object->getIntPropertyValue(P::ColorGreyscale) != 0;
    showGreyscale(m_bIsGreyScale);
}

void QUBColorBalanceBoxController::setInitialValues()
{
    // Only the rows go back to neutral; m_bIsGreyScale and its button keep their state, and
    // nothing is written to an object.
    setGroupNeutral(kAdjustments);
    setGroupNeutral(kColour);
}

void QUBColorBalanceBoxController::setControls(bool enable)
{
    // Covers the sliders and fields; the buttons are not in the control table and have to be
    // switched separately.
    enableSliders(enable);
    for (QUBuBitmapButton* button : otlRT)
        button->setEnabled(enable);
    for (QUBuBitmapButton* button :
         {otlSaveTone, otlLoadTone, otlGrayscale, otlColourReset, otlAdjustmentsReset})
        button->setEnabled(enable);
}

void QUBColorBalanceBoxController::fieldEntered(int index)
{
    // Brought into the range, shown, then only this value is written.
    const int typed = field(index)->intValue();
    // For gamma, with its range of -10 … 10, a typed 25 becomes 10. The row is set even without a
    // selection; writeStep then writes nothing.
    setControlValue(index, std::clamp(typed, control(index).minimum, control(index).maximum));
    const unsigned id = control(index).propertyId;
    // The this-> is needed: the new local variable already hides the member function in its own
    // initializer.
    const int value = this->value(index);
    writeStep([id, value](CPaintObj& object) { object.setProperty(id, value); }, balanceStyle());
}

void QUBColorBalanceBoxController::applyTone(int tone)
{
    // Tones run from 1 to 6. With nothing selected the rows stay untouched, so the panel does not
    // show a tone that was never written.
    if (tone < 1 || tone > int(kTones.size()) || getSelectedObjsPosition() == 0)
        return;
    const std::array<int, 3>& shift = kTones[std::size_t(tone - 1)];
    // The rows come first because writeGroup below reads them: tone 5 puts 0, -36, 0 there, and
    // the selected objects all get these three values.
    setControlValue(m_nRed, shift[0]);
    setControlValue(m_nGreen, shift[1]);
    setControlValue(m_nBlue, shift[2]);
    writeStep(
        [this](CPaintObj& object) {
            // A tone is greyscale plus a shift on one axis, written within the same step, so one
            // undo takes back both.
            object.setProperty(P::ColorGreyscale, 1);
            writeGroup(kColour, object);
        },
        balanceStyle());
    m_bIsGreyScale = true;
    showGreyscale(true);
}

void QUBColorBalanceBoxController::btnGrayScaleClk()
{
    if (!editedPage())
        return;
    // The toggle starts from the panel's flag, not from the objects, so selected objects with
    // differing states are all given the same one.
    m_bIsGreyScale = !m_bIsGreyScale;
    showGreyscale(m_bIsGreyScale);
    const bool on = m_bIsGreyScale;
    writeStep(
        [this, on](CPaintObj& object) {
            object.setProperty(P::ColorGreyscale, on ? 1 : 0);
            // The property is read back from the object, so the shifts are cleared only where
            // greyscale is now on. Switching it off leaves the colour values alone.
            if (object.getIntPropertyValue(P::ColorGreyscale) == 1) {
                // Greyscale takes away any tint.
                setGroupNeutral(kColour);
                writeGroup(kColour, object);
            }
        },
        balanceStyle());
}

void QUBColorBalanceBoxController::Reset(int group)
{
    if (getSelectedObjsPosition() == 0)
        return;
    // Neutral is 0 for each row here, so resetting the adjustments writes three zeros; the colour
    // group also loses greyscale, as a tone sets both.
    setGroupNeutral(group);
    writeStep(
        [this, group](CPaintObj& object) {
            writeGroup(group, object);
            if (group == kColour)
                object.setProperty(P::ColorGreyscale, 0);
        },
        balanceStyle());
    if (group == kColour) {
        m_bIsGreyScale = false;
        showGreyscale(false);
    }
}

ToneRecord QUBColorBalanceBoxController::toneRecord() const
{
    // Filled by position, so the order has to match the fields of ToneRecord. The values are the
    // panel's, not read from an object.
    return {value(m_nBright), value(m_nContras), value(m_nGama), value(m_nRed),
            value(m_nGreen),  value(m_nBlue),    m_bIsGreyScale};
}

void QUBColorBalanceBoxController::saveTone()
{
    QUB_Mac_SavePanel* panel = QUB_Mac_SavePanel::sharedSavePanel();
    panel->setDefaultSuffix(QString::fromLatin1(ToneFile::kExtension));
    panel->setNameFilter(QStringLiteral("*.") + QString::fromLatin1(ToneFile::kExtension));
    panel->setDirectory(ToneFile::folder());
    panel->selectFile(QString());
    // The second test protects first(), which must not be called on an empty list.
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    saveToneTo(panel->selectedFiles().first());
}

bool QUBColorBalanceBoxController::saveToneTo(const QString& path)
{
    QString error;
    // The error text goes to the log only; the alert names the file without its folder.
    if (!ToneFile::write(path, toneRecord(), &error)) {
        qCWarning(lcEffectPanels) << "tone file not written:" << path << error;
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_TONE_NOT_SAVED"), {QFileInfo(path).fileName()})
            .run();
        return false;
    }
    return true;
}

void QUBColorBalanceBoxController::loadTone()
{
    // Only a page is asked for here; the selection is tested in loadToneFrom, after the file was
    // read.
    if (!editedPage())
        return;
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setOption(QFileDialog::ShowDirsOnly, false);
    panel->setNameFilter(QStringLiteral("*.") + QString::fromLatin1(ToneFile::kExtension));
    panel->setDirectory(ToneFile::folder());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    loadToneFrom(panel->selectedFiles().first());
}

bool QUBColorBalanceBoxController::loadToneFrom(const QString& path)
{
    QString error;
    // The file is read before anything is changed, so a refused one leaves panel and objects as
    // they were, and it is reported even with nothing selected.
    const std::optional<ToneRecord> tone = ToneFile::read(path, &error);
    if (!tone) {
        qCWarning(lcEffectPanels) << "tone file refused:" << path << error;
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("IDS_TONE_UNREADABLE"),
                                 {QFileInfo(path).fileName()})
            .run();
        return false;
    }
    if (getSelectedObjsPosition() == 0)
        return false;
    const std::pair<int, int> values[] = {
        {m_nRed, tone->cyanRed},       {m_nGreen, tone->magentaGreen}, {m_nBlue, tone->yellowBlue},
        {m_nBright, tone->brightness}, {m_nContras, tone->contrast},   {m_nGama, tone->gamma},
    };
    StepStyle style = balanceStyle();
    // Loading writes through the property interface, which marks what changed itself.
    style.markChanged = false;
    // Capturing by reference holds because writeStep runs the change before it returns. The rows
    // are set inside it, so they change only when there is an object to write; further objects
    // repeat the same values.
    return writeStep(
        [&](CPaintObj& object) {
            for (const auto& [index, value] : values) {
                object.setProperty(control(index).propertyId, value);
                setControlValue(index, value);
            }
            object.setProperty(P::ColorGreyscale, tone->greyscale ? 1 : 0);
        },
        style);
}
