/*
 * Turns slider positions and typed values into the lookup tables that correct a picture. The
 * sliders are the source of every stored value: a typed entry is checked and put on its slider,
 * then OnCopyData reads all five sliders, stores them in the selected channel of m_histdata,
 * rebuilds the tables and hands them to applyTables. In the other direction, showCorrections and
 * onSelectionChanged load stored settings into the controls without applying them. The slider
 * handlers measure a move from the last applied position, so code that places a slider has to keep
 * that position in step.
 */
#include "editor/manual/QUBMac_Edtr_LevelControl.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/histogram/QUBHistogram.h"
#include "editor/manual/ChannelTables.h"
#include "editor/manual/ToolWidgets.h"

#include "panels/widgets/QUBMac_Edtr_DecFormatter.h"
#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/TECustomSlider.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// The histogram object's level settings of the four channels and the photo's, side by side.
using KeptLevels = int (QUBMac_Edtr_Histogramdata::*)[QUBMac_Edtr_Histogramdata::kChannels];
using PhotoLevels = std::array<int, 4> LevelSettings::*;
// settings() walks this table from the histogram object to the photo and showCorrections() walks
// it back, so a pair listed here is copied both ways. Both copy gamma and its slider position
// separately.
const std::pair<KeptLevels, PhotoLevels> kLevelMembers[] = {
    {&QUBMac_Edtr_Histogramdata::low_input_level, &LevelSettings::lowInput},
    {&QUBMac_Edtr_Histogramdata::high_input_level, &LevelSettings::highInput},
    {&QUBMac_Edtr_Histogramdata::low_output_level, &LevelSettings::lowOutput},
    {&QUBMac_Edtr_Histogramdata::high_output_level, &LevelSettings::highOutput},
};

// Gamma is shown with two decimals in the C locale.
QString gammaText(double gamma)
{
    return QString::number(gamma, 'f', 2);
}

} // namespace

QUBMac_Edtr_LevelControl::QUBMac_Edtr_LevelControl(QWidget* parent)
    : QUBMac_Edtr_LevelControl(Target{}, parent)
{
}

QUBMac_Edtr_LevelControl::QUBMac_Edtr_LevelControl(Target target, QWidget* parent)
    : QWidget(parent)
    , m_target(std::move(target))
{
    setObjectName(QStringLiteral("QUBMac_Edtr_LevelControl"));
    // The widgets must exist before onSetValue, which writes to them and uses the neutral values
    // that build() stores. Nothing is applied during construction, because none of these calls
    // reaches OnCopyData.
    build();
    clearSettings();
    onSetValue();
}

void QUBMac_Edtr_LevelControl::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    m_otlSelection = tool::makePopup(this, QStringLiteral("otlSelection"),
                                     {"Master", "Red", "Green", "Blue"});
    connect(m_otlSelection, &QComboBox::activated, this, [this] { onSelectionChanged(); });
    column->addWidget(m_otlSelection);
    m_otlLevels = new QUBHistogram(this);
    m_otlLevels->setObjectName(QStringLiteral("otlLevels"));
    m_otlLevels->setLevelControl(this);
    m_otlLevels->setFixedSize(258, 100);
    column->addWidget(m_otlLevels, 0, Qt::AlignHCenter);

    auto* intFormatter = new QUBMac_Edtr_IntFormatter(this);
    // A leading minus may be typed, so that a negative level is seen and refused with the range
    // alert rather than silently dropped (typing -5 would otherwise enter 5).
    intFormatter->hasNegative(true);
    intFormatter->setMaxCharsAllowed(3);
    auto* decFormatter = new QUBMac_Edtr_DecFormatter(this);
    decFormatter->hasNegative(false);
    decFormatter->setMaxCharsAllowed(4);

    auto* grid = new QGridLayout;
    struct Row {
        Level level;
        const char* slider;
        const char* field;
        int neutral;
        void (QUBMac_Edtr_LevelControl::*moved)();
        void (QUBMac_Edtr_LevelControl::*edited)();
    };
    // The neutral values map input 0 to 255 onto output 0 to 255. Each row names its own index in
    // m_levels, so the order here matters only to the addLevel calls below.
    const Row rows[] = {
        {LowIn, "otlLowInputSlider", "otlLowInputText", 0,
         &QUBMac_Edtr_LevelControl::onLowInputSlider, &QUBMac_Edtr_LevelControl::onLowInputEdited},
        {HighIn, "otlHighInputSlider", "otlHighInputText", 255,
         &QUBMac_Edtr_LevelControl::onHighInputSlider,
         &QUBMac_Edtr_LevelControl::onHighInputEdited},
        {LowOut, "otlLowOutputSlider", "otlLowOutputText", 0,
         &QUBMac_Edtr_LevelControl::onLowOutputSlider,
         &QUBMac_Edtr_LevelControl::onLowOutputEdited},
        {HighOut, "otlHighOutputSlider", "otlHighOutputText", 255,
         &QUBMac_Edtr_LevelControl::onHighOutputSlider,
         &QUBMac_Edtr_LevelControl::onHighOutputEdited},
    };
    int line = 0;
    grid->addWidget(new QLabel(tool::localized("Input Levels"), this), line++, 0, 1, 2);
    // Builds one grid row: the slider and the field share the same line number, which advances
    // only once the field is placed.
    const auto addLevel = [&](const Row& row) {
        LevelControls& controls = m_levels[row.level];
        controls.neutral = row.neutral;
        controls.slider = tool::makeSlider(this, QString::fromLatin1(row.slider), 0, 255,
                                           row.neutral);
        controls.field = new QUBMac_Edtr_TextField(this);
        controls.field->setObjectName(QString::fromLatin1(row.field));
        controls.field->setMyState(0, 255, 1, false);
        intFormatter->attachTo(controls.field);
        controls.field->setFixedWidth(48);
        connect(controls.slider, &TECustomSlider::action, this, row.moved);
        QUBMac_Edtr_TextField* field = controls.field;
        // The member pointer is copied because the entry handler outlives build(), while row
        // refers to a local array that ends with it.
        const auto edited = row.edited;
        tool::connectEntry(field, [this, edited] { (this->*edited)(); });
        connect(field, &QLineEdit::textEdited, this, [this] { m_bTxtEdited = true; });
        grid->addWidget(controls.slider, line, 0);
        grid->addWidget(controls.field, line++, 1);
    };
    // The order of the calls from here on is the order on screen, since each takes the next grid
    // line: the two inputs, gamma, the output heading, then the two outputs.
    addLevel(rows[0]);
    addLevel(rows[1]);
    m_otlGammaSlider = tool::makeSlider(this, QStringLiteral("otlGammaSlider"),
                                        LevelsGamma::kMinimumPosition, 0,
                                        LevelsGamma::kNeutralPosition);
    connect(m_otlGammaSlider, &TECustomSlider::action, this, [this] { onGammaSlider(); });
    auto* gammaField = new QUBMac_Edtr_TextField(this);
    m_otlGammaText = gammaField;
    m_otlGammaText->setObjectName(QStringLiteral("otlGammaText"));
    decFormatter->attachTo(m_otlGammaText);
    m_otlGammaText->setFixedWidth(48);
    tool::connectEntry(gammaField, [this] { onGammaEdited(); });
    connect(m_otlGammaText, &QLineEdit::textEdited, this, [this] { m_bTxtEdited = true; });
    grid->addWidget(m_otlGammaSlider, line, 0);
    grid->addWidget(m_otlGammaText, line++, 1);
    grid->addWidget(new QLabel(tool::localized("Output Levels"), this), line++, 0, 1, 2);
    addLevel(rows[2]);
    addLevel(rows[3]);
    column->addLayout(grid);

    tool::addResetButtons(
        this, column, m_otlReset, m_otlResetAll, [this] { onReset(); }, [this] { onResetAll(); });
}

// Answers 0, the master channel, as long as the popup has not been made. A combo box without a
// selection gives -1, so callers clamp or check the index before using it on an array.
int QUBMac_Edtr_LevelControl::getotlSelection() const
{
    return m_otlSelection ? m_otlSelection->currentIndex() : 0;
}

void QUBMac_Edtr_LevelControl::setControls(bool enabled)
{
    for (LevelControls& controls : m_levels) {
        controls.slider->setEnabled(enabled);
        controls.field->setEnabled(enabled);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_otlGammaSlider, m_otlGammaText, m_otlSelection, m_otlReset, m_otlResetAll})
        control->setEnabled(enabled);
}

// Changes only what is seen. The applied position and the channel's stored level are left to the
// caller.
void QUBMac_Edtr_LevelControl::showLevel(Level level, int value)
{
    tool::setSliderValue(m_levels[level].slider, float(value));
    m_levels[level].field->setText(QString::number(value));
}

void QUBMac_Edtr_LevelControl::showGamma(float gamma)
{
    m_otlGammaText->setText(gammaText(double(gamma)));
}

// The applied positions are reset along with the sliders, so that the next slider move is measured
// from neutral and not from the old value. The stored settings change only when OnCopyData
// follows.
void QUBMac_Edtr_LevelControl::onSetValue()
{
    for (int l = 0; l < kLevelCount; ++l) {
        showLevel(Level(l), m_levels[l].neutral);
        m_levels[l].applied = m_levels[l].neutral;
    }
    tool::setSliderValue(m_otlGammaSlider, float(LevelsGamma::kNeutralPosition));
    showGamma(1.0f);
    m_iGamma = LevelsGamma::kNeutralPosition;
}

// Only the selected channel is made neutral in the stored settings, because OnCopyData writes no
// other. A caller that wants all four neutral clears the settings first.
void QUBMac_Edtr_LevelControl::onEditDialog()
{
    CalcHistData();
    onSetValue();
    OnCopyData();
}

// Counts the target's picture if the target supplies one, otherwise the current document's active
// image. It never calls OnCopyData or applyTables, so applyTables can call it after a change
// without starting a loop.
void QUBMac_Edtr_LevelControl::CalcHistData()
{
    const QUBMacCMBitmap* picture = nullptr;
    if (m_target.counted)
        picture = m_target.counted();
    else if (const QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::current())
        picture = document->activeImage();
    // The old counts go first, so a missing, null or grey picture leaves an empty histogram and
    // not that of the picture before it.
    for (int c = 0; c < QUBMac_Edtr_Histogramdata::kChannels; ++c) {
        std::fill(std::begin(m_histdata.freq[c]), std::end(m_histdata.freq[c]), 0.0);
        m_histdata.max_freq[c] = 0;
    }
    if (picture && !picture->isNull()) {
        m_histdata.bpp = int(picture->bitsPerPixel());
        m_histdata.bIsAlpha = picture->hasAlpha() ? 1 : 0;
        // Only red, green and blue samples are counted: a grey picture has none.
        if (picture->samplesPerPixel() >= 3)
            m_histdata.calculateFreq(picture->bitmapData(), picture->pixelsWide(),
                                     picture->pixelsHigh(), picture->bytesPerRow());
    }
    m_histdata.setMaxFreq();
    m_otlLevels->update();
}

// The fields are overwritten from the sliders, never read. A typed value must therefore be on its
// slider before this runs, or it is lost: with 40 typed and the slider still at 0, the field
// returns to 0 and 0 is stored.
void QUBMac_Edtr_LevelControl::UpdateEditBox(int& lowin, int& highin, int& lowout, int& highout,
                                             float& gamma)
{
    int* values[kLevelCount] = {&lowin, &highin, &lowout, &highout};
    for (int l = 0; l < kLevelCount; ++l) {
        *values[l] = tool::sliderIntValue(m_levels[l].slider);
        m_levels[l].field->setText(QString::number(*values[l]));
    }
    gamma = CalculateGamma(tool::sliderIntValue(m_otlGammaSlider));
    showGamma(gamma);
}

void QUBMac_Edtr_LevelControl::OnCopyData()
{
    // With no selection the index is -1 and is clamped to 0, so the values go to master and not
    // outside the arrays.
    const int c = std::clamp(getotlSelection(), 0, QUBMac_Edtr_Histogramdata::kChannels - 1);
    int lowin = 0, highin = 255, lowout = 0, highout = 255;
    float gamma = 1.0f;
    UpdateEditBox(lowin, highin, lowout, highout, gamma);
    m_histdata.low_input_level[c] = lowin;
    m_histdata.high_input_level[c] = highin;
    m_histdata.low_output_level[c] = lowout;
    m_histdata.high_output_level[c] = highout;
    m_histdata.fGamma[c] = gamma;
    // Kept beside the gamma because onSelectionChanged places the slider from this position and
    // works the shown gamma out from it.
    m_gammaPositions[std::size_t(c)] = tool::sliderIntValue(m_otlGammaSlider);
    // The tables are computed from the settings just written, and applyTables composes from them,
    // so this has to come between the two.
    m_histdata.CalculateLUT();
    applyTables();
}

LevelSettings QUBMac_Edtr_LevelControl::settings() const
{
    LevelSettings levels;
    for (const auto& [kept, photo] : kLevelMembers)
        std::copy(std::begin(m_histdata.*kept), std::end(m_histdata.*kept),
                  (levels.*photo).begin());
    std::copy(std::begin(m_histdata.fGamma), std::end(m_histdata.fGamma), levels.gamma.begin());
    levels.gammaPosition = m_gammaPositions;
    return levels;
}

// Loads a photo's stored levels for all four channels and leaves the popup where it is. Nothing is
// applied, so showing a photo does not write its levels back. The tables are still rebuilt, so
// that they match the loaded settings.
void QUBMac_Edtr_LevelControl::showCorrections(const ManualCorrections& corrections)
{
    const LevelSettings& levels = corrections.levels;
    for (const auto& [kept, photo] : kLevelMembers)
        std::copy((levels.*photo).begin(), (levels.*photo).end(), std::begin(m_histdata.*kept));
    std::copy(levels.gamma.begin(), levels.gamma.end(), std::begin(m_histdata.fGamma));
    m_gammaPositions = levels.gammaPosition;
    m_histdata.CalculateLUT();
    setResetFlags(false);
    onSelectionChanged();
    // Counting a large photo takes a while: only a histogram in sight is counted now, a hidden
    // one when its tab is chosen.
    if (isVisible())
        CalcHistData();
}

// The four tables are passed in the popup's order: master, red, green, blue. A target with its own
// apply function gets them and the work ends there, with no document touched and no recount.
// Otherwise the current document receives both the settings and the tables, and the histogram is
// counted again only if setLevels returns true.
void QUBMac_Edtr_LevelControl::applyTables()
{
    const auto& lut = m_histdata.LUT;
    const ChannelTables tables = ChannelTables::compose(lut[0], lut[1], lut[2], lut[3]);
    if (m_target.apply) {
        m_target.apply(tables);
        return;
    }
    QUBMac_Edtr_Document* document = QUBMac_Edtr_Document::current();
    if (document && document->setLevels(settings(), tables))
        CalcHistData();
}

// A move counts from one whole step away from the last applied level. With 100 applied, a slider
// at 100.6 is put back to 100, while one at 101 is taken and applied. This spares rebuilding the
// tables for a move that changes no level.
void QUBMac_Edtr_LevelControl::levelSliderMoved(Level level)
{
    LevelControls& controls = m_levels[level];
    const float s = tool::sliderValue(controls.slider);
    if (std::fabs(s - float(controls.applied)) >= 1) {
        controls.applied = tool::sliderIntValue(controls.slider);
        OnCopyData();
    } else {
        tool::setSliderValue(controls.slider, float(controls.applied));
    }
}

void QUBMac_Edtr_LevelControl::onLowInputSlider()
{
    levelSliderMoved(LowIn);
}

void QUBMac_Edtr_LevelControl::onLowOutputSlider()
{
    levelSliderMoved(LowOut);
}

void QUBMac_Edtr_LevelControl::onHighInputSlider()
{
    levelSliderMoved(HighIn);
}

void QUBMac_Edtr_LevelControl::onHighOutputSlider()
{
    levelSliderMoved(HighOut);
}

// Works as the level sliders do, but a move must cover at least three positions: two away from
// m_iGamma the slider is put back, three away it is applied. The field is rewritten on the way
// back too, so that it agrees with the slider.
void QUBMac_Edtr_LevelControl::onGammaSlider()
{
    const float s = tool::sliderValue(m_otlGammaSlider);
    if (std::fabs(s - float(m_iGamma)) >= 3) {
        m_iGamma = tool::sliderIntValue(m_otlGammaSlider);
        OnCopyData();
    } else {
        tool::setSliderValue(m_otlGammaSlider, float(m_iGamma));
        showGamma(CalculateGamma(m_iGamma));
    }
}

// Checks a typed level and applies it through the slider. Typing 300 normally brings back the old
// level with an alert and applies nothing, whereas during a reset it becomes 255 without an alert.
// Text that is not a number is read by toInt as 0.
void QUBMac_Edtr_LevelControl::levelEdited(Level level)
{
    LevelControls& controls = m_levels[level];
    const QString text = controls.field->text().trimmed();
    const bool white = level == HighIn || level == HighOut;
    // An empty white field stands for white, an empty black one for black.
    int v = text.isEmpty() ? (white ? 255 : 0) : text.toInt();
    // An entry within range ends the silent clamping for this field. One outside it is clamped and
    // leaves the flag set.
    if (controls.resetFlag) {
        if (v >= 0 && v <= 255)
            controls.resetFlag = false;
        v = std::clamp(v, 0, 255);
        controls.field->setText(QString::number(v));
    } else if (v > 255 || v < 0) {
        // Refused: the field shows the level in force again and the photo keeps it. (Applying
        // the nearest bound would change the photo to a value nobody typed: 300 as black input
        // turns it black.)
        controls.field->setText(QString::number(tool::sliderIntValue(controls.slider)));
        tool::rangeAlert(QStringLiteral("Error0to255"), controls.field);
        return;
    }
    // The slider is set before OnCopyData, which reads the sliders and not the fields.
    tool::setSliderValue(controls.slider, float(v));
    OnCopyData();
    controls.applied = v;
}

void QUBMac_Edtr_LevelControl::onLowInputEdited()
{
    levelEdited(LowIn);
}

void QUBMac_Edtr_LevelControl::onLowOutputEdited()
{
    levelEdited(LowOut);
}

void QUBMac_Edtr_LevelControl::onHighInputEdited()
{
    levelEdited(HighIn);
}

void QUBMac_Edtr_LevelControl::onHighOutputEdited()
{
    levelEdited(HighOut);
}

// An empty field stands for gamma 1. toFloat reads the C locale, the same form in which gammaText
// writes. Every accepted path leaves its value in the field, because EditGamma reads the field
// again to place the slider.
void QUBMac_Edtr_LevelControl::onGammaEdited()
{
    const QString text = m_otlGammaText->text().trimmed();
    float f = text.toFloat();
    if (text.isEmpty()) {
        f = 1.0f;
        showGamma(f);
    } else if (bResetG) {
        if (f >= LevelsGamma::kMinimum && f <= LevelsGamma::kMaximum)
            bResetG = false;
        f = std::clamp(f, LevelsGamma::kMinimum, LevelsGamma::kMaximum);
        showGamma(f);
    } else if (f > LevelsGamma::kMaximum || f < LevelsGamma::kMinimum) {
        // Refused as a level is: the gamma in force stays.
        showGamma(CalculateGamma(tool::sliderIntValue(m_otlGammaSlider)));
        tool::rangeAlert(QStringLiteral("Error0.1to9.99"), m_otlGammaText);
        return;
    }
    m_fValGamma = f;
    EditGamma();
    OnCopyData();
    // Taken from the slider after EditGamma has moved it, so the next drag is measured from the
    // new place.
    m_iGamma = tool::sliderIntValue(m_otlGammaSlider);
}

// While the gamma reset flag is set, the field is ignored and the slider goes to the position for
// 1. The gamma finally stored is the one OnCopyData works out from that position, not the typed
// text.
void QUBMac_Edtr_LevelControl::EditGamma()
{
    const float g = bResetG ? 1.0f : m_otlGammaText->text().toFloat();
    const LevelsGamma::Placed placed = LevelsGamma::positionOf(g);
    m_fValGamma = placed.value;
    tool::setSliderValue(m_otlGammaSlider, float(placed.position));
}

// Shows the stored settings of the chosen channel and applies nothing. If red holds a black input
// of 20, that slider and field show 20 and the applied level becomes 20, so a drag to 21 counts as
// one step. An index outside the four channels leaves the controls alone and only redraws the
// histogram.
void QUBMac_Edtr_LevelControl::onSelectionChanged()
{
    const int c = getotlSelection();
    if (c >= 0 && c < QUBMac_Edtr_Histogramdata::kChannels) {
        const int values[kLevelCount] = {
            m_histdata.low_input_level[c], m_histdata.high_input_level[c],
            m_histdata.low_output_level[c], m_histdata.high_output_level[c]};
        for (int l = 0; l < kLevelCount; ++l) {
            showLevel(Level(l), values[l]);
            // The next step compares with what this channel shows.
            m_levels[l].applied = values[l];
        }
        // The channel's gamma as its slider gave it.
        m_iGamma = m_gammaPositions[std::size_t(c)];
        tool::setSliderValue(m_otlGammaSlider, float(m_iGamma));
        showGamma(CalculateGamma(m_iGamma));
    }
    m_otlLevels->update();
}

void QUBMac_Edtr_LevelControl::setResetFlags(bool set)
{
    for (LevelControls& controls : m_levels)
        controls.resetFlag = set;
    bResetG = set;
}

// Resets the selected channel only: the controls go neutral and OnCopyData stores and applies them
// there. The flags are raised around it so that an entry handled meanwhile is clamped without an
// alert.
void QUBMac_Edtr_LevelControl::onReset()
{
    setResetFlags(true);
    onSetValue();
    OnCopyData();
    setResetFlags(false);
}

void QUBMac_Edtr_LevelControl::onResetAll()
{
    // Raised before the question is asked, so an entry handled while it is open raises no range
    // alert. They are lowered again whatever the answer.
    setResetFlags(true);
    if (tool::askResetAll())
        resetAllChannels();
    setResetFlags(false);
}

void QUBMac_Edtr_LevelControl::resetAllChannels()
{
    doReset();
    OnCopyData();
}

// Touches neither the controls nor the picture. Since the counts are cleared as well, a caller
// that goes on showing the histogram has to count again.
void QUBMac_Edtr_LevelControl::clearSettings()
{
    m_histdata.InitData();
    m_gammaPositions.fill(LevelsGamma::kNeutralPosition);
}

void QUBMac_Edtr_LevelControl::doReset()
{
    onSetValue();
    clearSettings();
    // Has to follow clearSettings, which drops the counts.
    CalcHistData();
    // The popup's activated signal comes only from the user, so this change of index does not call
    // onSelectionChanged, and it is called explicitly at the end. The index is set before
    // OnCopyData so that the neutral controls are stored in master.
    m_otlSelection->setCurrentIndex(0);
    OnCopyData();
    onSelectionChanged();
}

} // namespace editor
