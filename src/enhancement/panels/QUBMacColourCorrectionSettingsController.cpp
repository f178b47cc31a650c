#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"

#include "enhancement/document/CDrawPhoto.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/panels/PhotoProperties.h"

#include "panels/widgets/QUBMac_Edtr_IntFormatter.h"
#include "panels/widgets/QUBMac_Edtr_TextField.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/ToneFile.h"
#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/Strings.h"
#include "platform/WindowStacking.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace enhancement {

namespace {

using Controller = QUBMacColourCorrectionSettingsController;
namespace code = photoproperty;

struct SettingRange {
    int code;
    int minimum;
    int maximum;
    int start;
    const char* tooltipKey;
};

// In the order of the Setting enumeration.
constexpr std::array<SettingRange, Controller::kSettingCount> kSettingRanges{{
    {code::kSharp, -100, 100, 0, "Blur <-----> Sharp"},
    {code::kFeather, 0, 100, 0, "Feather"},
    {code::kOpacity, 0, 100, 100, "Opacity"},
    {code::kBrightness, -100, 100, 0, "Brightness"},
    {code::kContrast, -100, 100, 0, "Contrast"},
    {code::kGamma, -10, 10, 0, "Gamma"},
    {code::kRed, -100, 100, 0, "Cyan <-----> Red"},
    {code::kGreen, -100, 100, 0, "Magenta <-----> Green"},
    {code::kBlue, -100, 100, 0, "Yellow <-----> Blue"},
}};

const SettingRange& rangeOf(Controller::Setting setting)
{
    return kSettingRanges[std::size_t(setting)];
}

// The swatch of a ready tone: our own picture, the tone's colour.
QIcon toneIcon(int tone)
{
    const auto& shift = photoproperty::kReadyTones[std::size_t(tone - 1)];
    const auto channel = [](int s) { return std::clamp(128 + s * 3, 0, 255); };
    QPixmap swatch(16, 16);
    swatch.fill(QColor(channel(shift[0] - shift[1] / 2 - shift[2] / 2),
                       channel(shift[1] - shift[0] / 2 - shift[2] / 2),
                       channel(shift[2] - shift[0] / 2 - shift[1] / 2)));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(swatch);
}

void refuseTone(const char* key, const QString& path)
{
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QString::fromLatin1(key), {QFileInfo(path).fileName()})
        .run();
}

} // namespace

Controller::QUBMacColourCorrectionSettingsController(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    platform::WindowStacking::makePanel(this);
    setObjectName(QStringLiteral("QUBMacColourCorrectionSettings"));
    setWindowTitle(platform::Strings::localized(QStringLiteral("IDS_ENH_COLOUR_SETTINGS")));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    setPalette(grey);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    otlColorDlg = new QGroupBox(this);
    outer->addWidget(otlColorDlg);
    auto* grid = new QGridLayout(otlColorDlg);
    const QColor red = QColor::fromRgbF(1, 0, 0, 1);
    // Rows: the effects, the adjustments, the colour; each group ends with its reset.
    const std::array<Setting, kSettingCount> order{kSharpness,  kFeather,       kOpacity,
                                                   kBrightness, kContrast,      kGamma,
                                                   kCyan2Red,   kMagenta2Green, kYellow2Blue};
    int row = 0;
    for (const Setting setting : order) {
        const SettingRange& range = rangeOf(setting);
        auto* slider = new TECustomSlider(Qt::Horizontal, otlColorDlg);
        slider->setRange(range.minimum, range.maximum);
        slider->setValue(range.start);
        slider->setSliderAttributes(red, red, float(range.start));
        slider->setToolTip(platform::Strings::localized(range.tooltipKey));
        slider->setObjectName(QString::fromLatin1(range.tooltipKey));
        connect(slider, &TECustomSlider::action, this, [this, setting] { onChanging(setting); });
        auto* field = new QUBMac_Edtr_TextField(otlColorDlg);
        field->setMyState(float(range.minimum), float(range.maximum), 1, false);
        // Feather and opacity admit no minus sign.
        const bool negatives = range.minimum < 0;
        field->setMaxLength(negatives ? 4 : 3);
        auto* formatter = new QUBMac_Edtr_IntFormatter(field);
        formatter->hasNegative(negatives);
        formatter->setMaxCharsAllowed(negatives ? 4 : 3);
        formatter->attachTo(field);
        field->setText(QString::number(range.start));
        field->setFixedWidth(48);
        connect(field, &QUBMac_Edtr_TextField::action, this, [this, setting] { onTxt(setting); });
        connect(field, &QLineEdit::returnPressed, this, [this, setting] { onTxt(setting); });
        m_sliders[std::size_t(setting)] = slider;
        m_fields[std::size_t(setting)] = field;
        // Each row is named by its tooltip's text, so the sliders can be told apart.
        grid->addWidget(new QLabel(slider->toolTip(), otlColorDlg), row, 0);
        grid->addWidget(slider, row, 1);
        grid->addWidget(field, row, 2);
        ++row;
        if (setting == kOpacity || setting == kGamma || setting == kYellow2Blue) {
            auto* reset = new QPushButton(
                platform::Strings::localized(QStringLiteral("IDS_ENH_RESET")), otlColorDlg);
            grid->addWidget(reset, row++, 2);
            if (setting == kOpacity)
                otlEffectsReset = reset;
            else if (setting == kGamma)
                otlAdjustmentsReset = reset;
            else
                otlColourReset = reset;
        }
    }
    connect(otlEffectsReset, &QPushButton::clicked, this, &Controller::onSelectingResetEffects);
    connect(otlAdjustmentsReset, &QPushButton::clicked, this,
            &Controller::onSelectingResetAdjustments);
    connect(otlColourReset, &QPushButton::clicked, this, &Controller::onSelectingResetColour);

    auto* tones = new QHBoxLayout;
    const char* const toneKeys[] = {"IDS_CLBAL_TONE_RED",     "IDS_CLBAL_TONE_GREEN",
                                    "IDS_CLBAL_TONE_BLUE",    "IDS_CLBAL_TONE_YELLOW",
                                    "IDS_CLBAL_TONE_MAGENTA", "IDS_CLBAL_TONE_CYAN"};
    for (int tone = 1; tone <= int(otlRT.size()); ++tone) {
        auto* button = new QPushButton(otlColorDlg);
        button->setIcon(toneIcon(tone));
        button->setToolTip(platform::Strings::localized(toneKeys[tone - 1]));
        connect(button, &QPushButton::clicked, this, [this, tone] { onSelectingReadyTone(tone); });
        otlRT[std::size_t(tone - 1)] = button;
        tones->addWidget(button);
    }
    grid->addLayout(tones, row++, 0, 1, 3);
    otlGrayscale = new QCheckBox(platform::Strings::localized(QStringLiteral("IDS_CLBAL_BTN_BW")),
                                 otlColorDlg);
    connect(otlGrayscale, &QCheckBox::clicked, this, &Controller::onSelectingGrayscale);
    otlLoadTone = new QPushButton(
        platform::Strings::localized(QStringLiteral("IDS_CLBAL_BTN_LOADTONE")), otlColorDlg);
    otlSaveTone = new QPushButton(
        platform::Strings::localized(QStringLiteral("IDS_CLBAL_BTN_SAVETONE")), otlColorDlg);
    connect(otlLoadTone, &QPushButton::clicked, this, &Controller::onSelectingLoadTone);
    connect(otlSaveTone, &QPushButton::clicked, this, &Controller::onSelectingSaveTone);
    auto* files = new QHBoxLayout;
    files->addWidget(otlGrayscale);
    files->addStretch(1);
    files->addWidget(otlLoadTone);
    files->addWidget(otlSaveTone);
    grid->addLayout(files, row, 0, 1, 3);
    registerForNotifications();
    // Its own size from the start: the photo window keeps its room before it is first shown.
    adjustSize();
}

Controller::~QUBMacColourCorrectionSettingsController()
{
    unregisterForNotifications();
}

void Controller::showColourCorrectionPanel()
{
    show();
    raise();
}

void Controller::showDialogArea()
{
    otlColorDlg->show();
}

void Controller::hideDialogArea()
{
    otlColorDlg->hide();
}

void Controller::registerForNotifications()
{
    for (int i = 0; i < kSettingCount; ++i) {
        const auto setting = Setting(i);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, QString::fromLatin1(TECustomSlider::kMouseUpNotification),
            [this, setting](const QObject*) { onSliderMouseUp(setting); }, slider(setting));
    }
}

void Controller::unregisterForNotifications()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void Controller::enableControls(bool enabled)
{
    for (int i = 0; i < kSettingCount; ++i) {
        slider(Setting(i))->setEnabled(enabled);
        field(Setting(i))->setEnabled(enabled);
    }
    for (QWidget* control :
         {static_cast<QWidget*>(otlAdjustmentsReset), static_cast<QWidget*>(otlColourReset),
          static_cast<QWidget*>(otlEffectsReset), static_cast<QWidget*>(otlLoadTone),
          static_cast<QWidget*>(otlSaveTone), static_cast<QWidget*>(otlGrayscale)})
        control->setEnabled(enabled);
    for (QPushButton* button : otlRT)
        button->setEnabled(enabled);
}

void Controller::setValue(CDrawObj* object)
{
    const auto* photo = dynamic_cast<const CDrawPhoto*>(object);
    if (!photo)
        return;
    showSetting(kSharpness, photo->m_nSharp);
    showSetting(kFeather, photo->m_nFeather);
    showSetting(kOpacity, photo->m_nOpacity);
    showSetting(kBrightness, photo->m_nBrightness);
    showSetting(kContrast, photo->m_nContrast);
    showSetting(kGamma, photo->m_nGamma);
    showSetting(kCyan2Red, photo->m_nRed);
    showSetting(kMagenta2Green, photo->m_nGreen);
    showSetting(kYellow2Blue, photo->m_nBlue);
}

int Controller::sliderValue(Setting setting) const
{
    return slider(setting)->value();
}

void Controller::showSetting(Setting setting, int value)
{
    TECustomSlider* s = slider(setting);
    const QSignalBlocker quiet(s);
    s->setValue(value);
    s->updateSlider();
    field(setting)->setText(QString::number(value));
}

IDocumentView* Controller::drawingView() const
{
    const QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    return document ? document->view() : nullptr;
}

int Controller::applyObjProperties(int code, int value)
{
    IDocumentView* view = drawingView();
    if (!view)
        return 0;
    const int changed = photoproperty::applyObjProperties(*view, code, value);
    if (code >= photoproperty::kReadyTone1 && code <= photoproperty::kReadyTone6) {
        const auto& shift = photoproperty::kReadyTones[std::size_t(code - 11)];
        showSetting(kCyan2Red, shift[0]);
        showSetting(kMagenta2Green, shift[1]);
        showSetting(kYellow2Blue, shift[2]);
    }
    return changed;
}

void Controller::onChanging(Setting setting)
{
    // While dragging only the field follows; nothing is applied until the release.
    field(setting)->setText(QString::number(sliderValue(setting)));
}

void Controller::onSliderMouseUp(Setting setting)
{
    const int value = sliderValue(setting);
    applyObjProperties(rangeOf(setting).code, value);
    field(setting)->setText(QString::number(value));
}

void Controller::onTxt(Setting setting)
{
    const SettingRange& range = rangeOf(setting);
    // Feather's field admits no minus sign; its lower bound stays where the slider's range ends.
    const int lowest = setting == kFeather ? -100 : range.minimum;
    const int value = std::clamp(field(setting)->text().trimmed().toInt(), lowest, range.maximum);
    showSetting(setting, value);
    applyObjProperties(range.code, value);
}

void Controller::onSelectingReadyTone(int tone)
{
    applyObjProperties(photoproperty::kReadyTone1 + tone - 1, 0);
}

void Controller::onSelectingGrayscale()
{
    m_bIsGreyScale = !m_bIsGreyScale;
    otlGrayscale->setChecked(m_bIsGreyScale);
    applyObjProperties(photoproperty::kGrayscale, m_bIsGreyScale ? 1 : 0);
}

void Controller::onSelectingResetEffects()
{
    for (const auto& [setting, value] :
         {std::pair{kSharpness, 0}, {kFeather, 0}, {kOpacity, 100}}) {
        applyObjProperties(rangeOf(setting).code, value);
        showSetting(setting, value);
    }
}

void Controller::onSelectingResetAdjustments()
{
    for (const Setting setting : {kBrightness, kContrast, kGamma}) {
        applyObjProperties(rangeOf(setting).code, 0);
        showSetting(setting, 0);
    }
}

void Controller::onSelectingResetColour()
{
    for (const Setting setting : {kCyan2Red, kMagenta2Green, kYellow2Blue}) {
        applyObjProperties(rangeOf(setting).code, 0);
        showSetting(setting, 0);
    }
}

void Controller::onSelectingLoadTone()
{
    QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(QStringLiteral("*.") + QString::fromLatin1(panels::ToneFile::kExtension));
    panel->setDirectory(panels::ToneFile::folder());
    panel->selectFile(QString());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    loadToneFrom(panel->selectedFiles().first());
}

bool Controller::loadToneFrom(const QString& path)
{
    const std::optional<panels::ToneRecord> tone = panels::ToneFile::read(path);
    if (!tone) {
        refuseTone("IDS_TONE_UNREADABLE", path);
        return false;
    }
    const std::pair<Setting, int> values[] = {
        {kCyan2Red, tone->cyanRed},       {kMagenta2Green, tone->magentaGreen},
        {kYellow2Blue, tone->yellowBlue}, {kBrightness, tone->brightness},
        {kContrast, tone->contrast},      {kGamma, tone->gamma},
    };
    for (const auto& [setting, value] : values) {
        applyObjProperties(rangeOf(setting).code, value);
        showSetting(setting, value);
    }
    // The box and m_bIsGreyScale stay: only the regions take the file's greyscale.
    applyObjProperties(photoproperty::kGrayscale, tone->greyscale ? 1 : 0);
    return true;
}

void Controller::onSelectingSaveTone()
{
    // A panel of its own, as every save of the tool (QUBMacEnhancementController::runSavePanel).
    const std::unique_ptr<QUB_Mac_SavePanel> panel = QUB_Mac_SavePanel::savePanel();
    panel->setDefaultSuffix(QString::fromLatin1(panels::ToneFile::kExtension));
    panel->setNameFilter(QStringLiteral("*.") + QString::fromLatin1(panels::ToneFile::kExtension));
    panel->setDirectory(panels::ToneFile::folder());
    panel->selectFile(QString());
    if (panel->exec() != QDialog::Accepted || panel->selectedFiles().isEmpty())
        return;
    saveToneTo(panel->selectedFiles().first());
}

bool Controller::saveToneTo(const QString& path)
{
    panels::ToneRecord record;
    record.brightness = sliderValue(kBrightness);
    record.contrast = sliderValue(kContrast);
    record.gamma = sliderValue(kGamma);
    record.cyanRed = sliderValue(kCyan2Red);
    record.magentaGreen = sliderValue(kMagenta2Green);
    record.yellowBlue = sliderValue(kYellow2Blue);
    // From the check box, not from the region, as the panel always saved it.
    record.greyscale = otlGrayscale->isChecked();
    if (!panels::ToneFile::write(path, record)) {
        refuseTone("IDS_TONE_NOT_SAVED", path);
        return false;
    }
    return true;
}

} // namespace enhancement
