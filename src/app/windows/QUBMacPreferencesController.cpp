/*
 * Builds the preferences dialog, fills it from two named sections of the profile, checks what the
 * user enters and writes it back on OK. The undo level, alignment flag, margins and image size
 * pass through three stages: siDisp and dDisp hold what was entered, siCh and dCh what
 * setChangedPreferences writes, siCur and dCur what was last loaded or saved. OK moves values
 * forward once the checks pass, and Close returns to the later stages. The image size also has
 * siImgSz, where 1 means the full image. The album folder skips these stages and is written as
 * soon as it is chosen.
 */
#include "app/windows/QUBMacPreferencesController.h"

#include "platform/CProfileStore.h"

#include "panels/widgets/QUBMac_DecFormatter.h"
#include "panels/widgets/QUB_Mac_TextFieldFormatter.h"
#include "panels/widgets/TextField.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include "panels/widgets/Stepper.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kPreferences = QStringLiteral("Preferences");
const QString kDorvain = QStringLiteral("Dorvain");
const QString kName = QStringLiteral("_name");

constexpr int kMinUndoLevel = 1;
constexpr int kMaxUndoLevel = 25;
constexpr int kMinCustomSize = 2;
constexpr int kMaxCustomSize = 10;
constexpr double kMaxMargin = 99999.0;
// Digits an integer field takes: enough for any number the user may mean, so a number too large
// is typed whole and refused with the range.
constexpr int kMaxTypedDigits = 3;
// The pages of the pop-up: undo, alignment, album folder.
constexpr int kPageCount = 3;

QString text(const char* key)
{
    return platform::Strings::localized(key);
}

// The name is compared without regard to case, and an element that is not an object never matches,
// so setChangedPreferences carries such an element over unchanged.
bool isSectionNamed(const QJsonValue& element, const QString& name)
{
    return element.isObject()
        && element.toObject().value(kName).toString().compare(name, Qt::CaseInsensitive) == 0;
}

// The integer a text starts with, as a numeric field's intValue reads it ("12.5" is 12).
int leadingInteger(const QString& text)
{
    // Takes an optional sign and then ASCII digits, stopping at the first other character: " 12.5"
    // gives 12, "-3x" gives -3, and "abc" or a lone sign gives 0. Since 0 can mean either zero or
    // no number, callers use isInteger to tell the two apart.
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size()
        && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit() && trimmed[end].unicode() < 128)
        ++end;
    bool ok = false;
    const long long value = trimmed.left(end).toLongLong(&ok);
    if (!ok)
        return 0;
    // A number that fits long long but not int is held at the int limit, so it still counts as too
    // large instead of wrapping round to a small or negative value.
    return int(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                     std::numeric_limits<int>::max()));
}

} // namespace

// The profile is kept by reference and must outlive the controller. The widgets have to exist
// before awakeFromNib, which writes the loaded values straight into them.
QUBMacPreferencesController::QUBMacPreferencesController(CProfileStore& profile)
    : m_profile(profile)
    , m_chooseFolder([](const QString& start) {
        // A cancelled folder dialog gives an empty string, which onBrowseBtnClicked takes as no
        // change.
        return QFileDialog::getExistingDirectory(nullptr, QString(), start);
    })
{
    loadWindow();
    awakeFromNib();
}

QUBMacPreferencesController::~QUBMacPreferencesController() = default;

QDialog* QUBMacPreferencesController::window() const
{
    return m_window.get();
}

QString QUBMacPreferencesController::defaultAlbumPath() const
{
    return platform::Places::path(platform::Place::Projects);
}

// Widgets are made and given their ranges first, and signals are connected last. Setting a range
// can move a new stepper's value, and at that point no handler is there to take it for a user's
// step. Group titles and button texts follow in setPreferencesDialog.
void QUBMacPreferencesController::loadWindow()
{
    // The interface "QUBMacPreferencesDlg": the page pop-up over one outer group that holds every
    // page's group, and the OK and Close buttons.
    m_window = std::make_unique<QDialog>();
    otlPrefsWindow = m_window.get();
    m_window->setObjectName(QStringLiteral("QUBMacPreferencesDlg"));
    m_window->installEventFilter(this);
    auto* column = new QVBoxLayout(m_window.get());
    otlSelPrefs = new QComboBox(m_window.get());
    otlSelPrefs->setObjectName(QStringLiteral("otlSelPrefs"));
    column->addWidget(otlSelPrefs, 0, Qt::AlignHCenter);
    otlSort = new QComboBox(m_window.get());
    otlSort->hide();
    otlGBPrfs = new QGroupBox(m_window.get());
    column->addWidget(otlGBPrfs, 1);
    auto* pages = new QVBoxLayout(otlGBPrfs);

    otlGBUndolevel = new QGroupBox(otlGBPrfs);
    auto* undoRow = new QHBoxLayout(otlGBUndolevel);
    otlUndo = new QLabel(otlGBUndolevel);
    otlTextUndolevel = new TextField(otlGBUndolevel);
    otlTextUndolevel->setObjectName(QStringLiteral("otlTextUndolevel"));
    otlTextUndolevel->setFixedWidth(50);
    otlStepperUndolevel = new Stepper(otlGBUndolevel);
    otlStepperUndolevel->setRange(kMinUndoLevel, kMaxUndoLevel);
    otlUndoRange = new QLabel(otlGBUndolevel);
    otlUndoRange->setObjectName(QStringLiteral("otlUndoRange"));
    undoRow->addWidget(otlUndo);
    undoRow->addWidget(otlTextUndolevel);
    undoRow->addWidget(otlStepperUndolevel);
    undoRow->addWidget(otlUndoRange);
    undoRow->addStretch(1);
    pages->addWidget(otlGBUndolevel);

    otlSafeAlign = new QCheckBox(otlGBPrfs);
    otlSafeAlign->setObjectName(QStringLiteral("otlSafeAlign"));
    pages->addWidget(otlSafeAlign);

    otlAlbumPathBox = new QGroupBox(otlGBPrfs);
    auto* pathRow = new QHBoxLayout(otlAlbumPathBox);
    txtAlbumPath = new QLineEdit(otlAlbumPathBox);
    txtAlbumPath->setObjectName(QStringLiteral("txtAlbumPath"));
    txtAlbumPath->setReadOnly(true);
    txtAlbumPath->setMinimumWidth(260);
    btnBrowseProjectPath = new QPushButton(otlAlbumPathBox);
    btnBrowseProjectPath->setObjectName(QStringLiteral("btnBrowseProjectPath"));
    pathRow->addWidget(txtAlbumPath, 1);
    pathRow->addWidget(btnBrowseProjectPath);
    pages->addWidget(otlAlbumPathBox);

    // The groups of no page: print margins, working image size and language.
    otlGBPrnMar = new QGroupBox(otlGBPrfs);
    auto* margins = new QGridLayout(otlGBPrnMar);
    otlLeft = new QLabel(otlGBPrnMar);
    otlTop = new QLabel(otlGBPrnMar);
    otlPrnMarLeft = new QLineEdit(otlGBPrnMar);
    otlPrnMarLeft->setObjectName(QStringLiteral("otlPrnMarLeft"));
    otlPrnMarTop = new QLineEdit(otlGBPrnMar);
    otlPrnMarTop->setObjectName(QStringLiteral("otlPrnMarTop"));
    margins->addWidget(otlLeft, 0, 0);
    margins->addWidget(otlPrnMarLeft, 0, 1);
    margins->addWidget(otlTop, 1, 0);
    margins->addWidget(otlPrnMarTop, 1, 1);
    pages->addWidget(otlGBPrnMar);

    otlGBWrkImgSz = new QGroupBox(otlGBPrfs);
    auto* sizes = new QGridLayout(otlGBWrkImgSz);
    otlFullImage = new QRadioButton(otlGBWrkImgSz);
    otlFullImage->setObjectName(QStringLiteral("otlFullImage"));
    otlCustomImage = new QRadioButton(otlGBWrkImgSz);
    otlCustomImage->setObjectName(QStringLiteral("otlCustomImage"));
    otlRadioWrkImgSize = new QButtonGroup(this);
    otlRadioWrkImgSize->addButton(otlFullImage, 0);
    otlRadioWrkImgSize->addButton(otlCustomImage, 1);
    otlTextWrkSize = new TextField(otlGBWrkImgSz);
    otlTextWrkSize->setObjectName(QStringLiteral("otlTextWrkSize"));
    otlStepperWrkSize = new Stepper(otlGBWrkImgSz);
    otlStepperWrkSize->setRange(kMinCustomSize, kMaxCustomSize);
    sizes->addWidget(otlFullImage, 0, 0, 1, 3);
    sizes->addWidget(otlCustomImage, 1, 0);
    sizes->addWidget(otlTextWrkSize, 1, 1);
    sizes->addWidget(otlStepperWrkSize, 1, 2);
    pages->addWidget(otlGBWrkImgSz);

    otlGBChoLang = new QGroupBox(otlGBPrfs);
    otlRadioChoLang = new QButtonGroup(this);
    auto* language = new QRadioButton(QStringLiteral("English"), otlGBChoLang);
    language->setChecked(true);
    otlRadioChoLang->addButton(language, 0);
    (new QVBoxLayout(otlGBChoLang))->addWidget(language);
    pages->addWidget(otlGBChoLang);
    pages->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    otlCancel = new QPushButton(m_window.get());
    otlCancel->setObjectName(QStringLiteral("otlCancel"));
    otlOk = new QPushButton(m_window.get());
    otlOk->setObjectName(QStringLiteral("otlOk"));
    otlOk->setDefault(true);
    buttons->addWidget(otlCancel);
    buttons->addWidget(otlOk);
    column->addLayout(buttons);

    // The steppers step their fields.
    connect(otlStepperUndolevel, &QSpinBox::valueChanged, this, [this](int value) {
        // The field receives the number before the handler runs, so the handler finds field and
        // stepper in agreement.
        otlTextUndolevel->setIntValue(value);
        onChangeUndoStepper();
    });
    connect(otlStepperWrkSize, &QSpinBox::valueChanged, this, [this](int value) {
        otlTextWrkSize->setIntValue(value);
        onChangeWrkImgStepper();
    });
    connect(otlTextUndolevel, &QLineEdit::editingFinished, this,
            &QUBMacPreferencesController::onEnterUndolevel);
    connect(otlSafeAlign, &QCheckBox::clicked, this,
            &QUBMacPreferencesController::onChangeSafeAlign);
    connect(otlRadioWrkImgSize, &QButtonGroup::idClicked, this,
            &QUBMacPreferencesController::onRadioWrkImgSize);
    connect(otlTextWrkSize, &QLineEdit::editingFinished, this,
            &QUBMacPreferencesController::onEnWrkImgCustSize);
    connect(otlPrnMarLeft, &QLineEdit::editingFinished, this,
            &QUBMacPreferencesController::onPrnMarLeft);
    connect(otlPrnMarTop, &QLineEdit::editingFinished, this,
            &QUBMacPreferencesController::onPrnMarTop);
    connect(otlSelPrefs, &QComboBox::activated, this,
            &QUBMacPreferencesController::onSelPrefsCombobox);
    connect(btnBrowseProjectPath, &QPushButton::clicked, this,
            &QUBMacPreferencesController::onBrowseBtnClicked);
    connect(otlOk, &QPushButton::clicked, this, &QUBMacPreferencesController::onPrefsOK);
    connect(otlCancel, &QPushButton::clicked, this, &QUBMacPreferencesController::onPrefsCancel);
    connect(otlRadioChoLang, &QButtonGroup::idClicked, this,
            &QUBMacPreferencesController::onRadioChoLang);
    // Escape and the window's close box are Close.
    connect(m_window.get(), &QDialog::rejected, this, [this] {
        if (m_window->isVisible())
            onPrefsCancel();
    });
}

void QUBMacPreferencesController::awakeFromNib()
{
    setPreferencesDialog();
}

void QUBMacPreferencesController::setPreferencesDialog()
{
    m_window->setWindowTitle(text("Preferences"));
    otlGBPrfs->setTitle(text("Preferences"));
    otlUndo->setText(text("Undo levels"));
    otlUndoRange->setText(
        platform::Strings::format(text("IDS_UNDO_LEVEL_LIMITS"), {kMinUndoLevel, kMaxUndoLevel}));
    otlLeft->setText(text("Left"));
    otlTop->setText(text("Top"));
    otlGBPrnMar->setTitle(text("Print Margin"));
    otlSafeAlign->setText(text("Align within Safe Area (Page Based)"));
    otlFullImage->setText(text("Full Image Size"));
    otlCustomImage->setText(text("Custom Size"));
    otlGBWrkImgSz->setTitle(text("Working Image Size"));
    otlGBUndolevel->setTitle(text("Undo"));
    otlAlbumPathBox->setTitle(text("Set Album Path"));
    btnBrowseProjectPath->setText(text("Browse..."));
    otlSelPrefs->clear();
    // The order of these items is the page number: hideGroupBoxes shows undo for 0, alignment for
    // 1 and the album folder for 2. A new page needs an item here, a test there and a higher
    // kPageCount.
    otlSelPrefs->addItems({text("Undo"), text("Alignment Options"), text("Set Album Path")});
    otlOk->setText(text("OK"));
    otlCancel->setText(text("Close"));
    hideGroupBoxes();

    // The defaults go in before the profile is read, because getCurrentPreferences leaves a value
    // alone when its entry is absent, and the write it then makes takes the siCh and dCh values as
    // they stand.
    dDispPrntLeft = dDispPrntTop = dChPrntLeft = dChPrntTop = dCurPrntLeft = dCurPrntTop
        = kDefaultMargin;
    siDispUndoLevel = siChUndoLevel = siCurUndoLevel = kDefaultUndoLevel;
    siDispSafeAlign = siChSafeAlign = siCurSafeAlign = 0;
    siDispImgSz = siChImgSz = siCurImgSz = siImgSz = kDefaultImageSize;
    getCurrentPreferences();
    showEnteredValues();

    nCurSel = m_profile.getProfileInt(kPreferences, QStringLiteral("LastPreferences"), 0);
    // Setting the index from code does not send activated, so onSelPrefsCombobox does not run
    // here. The remembered page's group comes up with the Show event, when sizeForAllPages ends by
    // calling hideGroupBoxes for nCurSel.
    otlSelPrefs->setCurrentIndex(nCurSel);

    for (QLineEdit* margin : {otlPrnMarLeft, otlPrnMarTop}) {
        auto* formatter = new QUBMac_DecFormatter(margin);
        formatter->setFormat(QStringLiteral("##0.00"));
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(5);
        margin->setValidator(formatter);
    }
    // The integer fields take digits only. A number out of range is typed whole and answered
    // with the range when it is entered: refused digit by digit it would silently become another
    // number (500 would stay 5).
    const auto integerFormatter = [](TextField* field, int maxChars) {
        auto* formatter = new QUB_Mac_TextFieldFormatter(field);
        formatter->setFormat(QStringLiteral("##0"));
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(maxChars);
        field->setValidator(formatter);
    };
    integerFormatter(otlTextUndolevel, kMaxTypedDigits);
    otlTextUndolevel->setMaxMinVal(kMaxUndoLevel, kMinUndoLevel);
    integerFormatter(otlTextWrkSize, kMaxTypedDigits);

    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f, 1.0f));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
    txtAlbumPath->setText(
        m_profile.getProfileString(kPreferences, QStringLiteral("Album Path"), defaultAlbumPath()));
}

// Sets field and stepper together without touching siDispUndoLevel. The stepper is kept quiet
// because its valueChanged handler would otherwise run onChangeUndoStepper as if the user had
// stepped.
void QUBMacPreferencesController::showUndoLevel(int value)
{
    otlTextUndolevel->setIntValue(value);
    const QSignalBlocker quiet(otlStepperUndolevel);
    otlStepperUndolevel->setValue(value);
}

// Works as showUndoLevel does, for the custom image size: siDispImgSz and siImgSz keep their
// values, which lets a check show a limit while remembering the number typed.
void QUBMacPreferencesController::showCustomSize(int value)
{
    otlTextWrkSize->setIntValue(value);
    const QSignalBlocker quiet(otlStepperWrkSize);
    otlStepperWrkSize->setValue(value);
}

void QUBMacPreferencesController::showEnteredValues()
{
    showUndoLevel(siDispUndoLevel);
    otlPrnMarLeft->setText(QString::number(dDispPrntLeft, 'f', 2));
    otlPrnMarTop->setText(QString::number(dDispPrntTop, 'f', 2));
    otlSafeAlign->setChecked(siDispSafeAlign != 0);
    showCustomSize(siDispImgSz);
    // A size of 1 selects the full image and greys the custom field and its stepper; any other
    // value selects the custom size.
    const bool full = siImgSz == 1;
    otlFullImage->setChecked(full);
    otlCustomImage->setChecked(!full);
    otlTextWrkSize->setEnabled(!full);
    otlStepperWrkSize->setEnabled(!full);
}

// ---- Pages ----

void QUBMacPreferencesController::hideGroupBoxes()
{
    // These three groups stay hidden on every page, yet their fields are still loaded, and
    // onPrefsOK still checks the margins and the image size.
    otlGBChoLang->hide();
    otlGBPrnMar->hide();
    otlGBWrkImgSz->hide();
    otlGBUndolevel->setVisible(nCurSel == 0);
    otlSafeAlign->setVisible(nCurSel == 1);
    otlAlbumPathBox->setVisible(nCurSel == 2);
}

// Finds the size that holds each page by showing them in turn and keeping the larger width and
// height: hints of 300 by 120 and 260 by 150 give 300 by 150. nCurSel is borrowed for this,
// because hideGroupBoxes reads it, and must be put back before the last call so that the right
// page stays visible.
QSize QUBMacPreferencesController::sizeForAllPages()
{
    const int shown = nCurSel;
    QSize size;
    for (int page = 0; page < kPageCount; ++page) {
        nCurSel = page;
        hideGroupBoxes();
        size = size.expandedTo(m_window->sizeHint());
    }
    nCurSel = shown;
    hideGroupBoxes();
    return size;
}

void QUBMacPreferencesController::setPrefSelection(int index)
{
    otlSelPrefs->setCurrentIndex(index);
    // Called directly, since a change of index made by code does not send activated.
    onSelPrefsCombobox();
}

void QUBMacPreferencesController::onSelPrefsCombobox()
{
    const int index = otlSelPrefs->currentIndex();
    // The index is -1 when nothing is selected; the page on show then stays.
    if (index < 0 || index >= kPageCount)
        return;
    nCurSel = index;
    hideGroupBoxes();
}

// ---- The profile ----

void QUBMacPreferencesController::getCurrentPreferences()
{
    // This local array is what the loop reads, so a write made by setChangedPreferences during the
    // loop does not alter the elements still to be visited.
    const std::optional<QJsonArray> sections = m_profile.sections();
    if (!sections) {
        // With no sections to read, the values set beforehand are written out, so the profile
        // gains both sections.
        setChangedPreferences();
        return;
    }
    bool dorvainFound = false;
    bool preferencesFound = false;
    for (const QJsonValue& element : *sections) {
        if (isSectionNamed(element, kDorvain)) {
            dorvainFound = true;
            const QJsonObject section = element.toObject();
            const auto margin = [&](const char* entry, double& current, double& entered,
                                    double& written) {
                const QJsonValue value = section.value(QString::fromLatin1(entry));
                if (value.isUndefined()) {
                    setChangedPreferences();
                    return;
                }
                // Margins are stored as text, and text that is no number reads as 0. The current
                // value keeps the stored number as it is, while the entered and written ones fall
                // back to the default when it lies outside 0 to 99999: a stored "-5" leaves -5 in
                // the first and the default in the other two.
                current = value.toString().toDouble();
                const double taken = current < 0.0 || current > kMaxMargin ? kDefaultMargin
                                                                           : current;
                entered = written = taken;
            };
            margin("PrintLeftMargin", dCurPrntLeft, dDispPrntLeft, dChPrntLeft);
            margin("PrintTopMargin", dCurPrntTop, dDispPrntTop, dChPrntTop);
        } else if (isSectionNamed(element, kPreferences)) {
            preferencesFound = true;
            const QJsonObject section = element.toObject();
            const auto entry = [&](const char* name) -> std::optional<int> {
                const QJsonValue value = section.value(QString::fromLatin1(name));
                if (value.isUndefined()) {
                    setChangedPreferences();
                    return std::nullopt;
                }
                // A value that is not a whole JSON number becomes the lowest int. That is outside
                // the ranges tested below, so it ends as the fallback, just as a stored undo level
                // of 30 does.
                return value.toInt(std::numeric_limits<int>::min());
            };
            if (const std::optional<int> undo = entry("UndoLevel")) {
                const int level = *undo >= kMinUndoLevel && *undo <= kMaxUndoLevel
                    ? *undo
                    : kDefaultUndoLevel;
                siCurUndoLevel = siDispUndoLevel = siChUndoLevel = level;
            }
            if (const std::optional<int> align = entry("SafeAreaBasedAlignment")) {
                const int flag = *align == 0 || *align == 1 ? *align : 0;
                siCurSafeAlign = siDispSafeAlign = siChSafeAlign = flag;
            }
            if (const std::optional<int> size = entry("WorkingBitmapSize")) {
                if (*size >= 1 && *size <= kMaxCustomSize) {
                    siImgSz = siCurImgSz = *size;
                    // The field cannot show 1 as a custom size, so a stored 1 gives siImgSz 1 for
                    // the full image and 2 for the field, while a stored 7 gives 7 for both.
                    siDispImgSz = std::max(*size, kMinCustomSize);
                    // The written size stays the stored one, so a write during loading never
                    // turns a stored full-image choice (1) into a custom size of 2.
                    siChImgSz = *size;
                } else {
                    siImgSz = siCurImgSz = siDispImgSz = siChImgSz = kDefaultImageSize;
                }
            }
        }
    }
    if (!dorvainFound || !preferencesFound)
        setChangedPreferences();
}

// Rebuilds the section list around the siCh and dCh values. Both sections start from their stored
// objects, so entries not set here, such as the last page, survive. Other sections keep their
// order and these two move to the end; if a name occurs more than once, the last one found is
// kept.
void QUBMacPreferencesController::setChangedPreferences()
{
    m_profile.updateSections([this](QJsonArray& sections) {
        QJsonObject dorvain{{kName, kDorvain}};
        QJsonObject preferences{{kName, kPreferences}};
        QJsonArray kept;
        for (const QJsonValue& element : sections) {
            if (isSectionNamed(element, kDorvain))
                dorvain = element.toObject();
            else if (isSectionNamed(element, kPreferences))
                preferences = element.toObject();
            else
                kept.append(element);
        }
        preferences.insert(QStringLiteral("UndoLevel"), siChUndoLevel);
        preferences.insert(QStringLiteral("SafeAreaBasedAlignment"), siChSafeAlign);
        preferences.insert(QStringLiteral("WorkingBitmapSize"), siChImgSz);
        // Written as text with six decimals, 12.5 becoming "12.500000", because
        // getCurrentPreferences reads the margins as strings.
        dorvain.insert(QStringLiteral("PrintLeftMargin"), QString::asprintf("%f", dChPrntLeft));
        dorvain.insert(QStringLiteral("PrintTopMargin"), QString::asprintf("%f", dChPrntTop));
        kept.append(dorvain);
        kept.append(preferences);
        sections = kept;
    });
}

// Accepts digits with at most one decimal point, so "12" and the margin text "12.50" pass, while
// an empty text, "-3", "1e3" and "1.2.3" do not. A sign is refused here even though leadingInteger
// reads one.
bool QUBMacPreferencesController::isInteger(const QString& text)
{
    if (text.isEmpty())
        return false;
    int points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.')) {
            if (++points > 1)
                return false;
        } else if (!(c.unicode() >= '0' && c.unicode() <= '9')) {
            return false;
        }
    }
    return true;
}

// ---- Checks ----

void QUBMacPreferencesController::alert(const QString& key)
{
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"), key).run();
}

void QUBMacPreferencesController::onEnterUndolevel()
{
    const QString text = otlTextUndolevel->text();
    siDispUndoLevel = leadingInteger(text);
    if (!isInteger(text)) {
        // Text that is no number counts as level 1 from here on, and the field is set to match.
        siDispUndoLevel = kMinUndoLevel;
        alert(QStringLiteral("Please enter an integer"));
        showUndoLevel(kMinUndoLevel);
        return;
    }
    // The entered level keeps the typed number: an OK that ran this check saves nothing.
    if (siDispUndoLevel > kMaxUndoLevel) {
        alert(QStringLiteral("IDS_UNDO_LEVEL_RANGE"));
        // Only the field and the stepper move to the limit. With 30 typed, siDispUndoLevel stays
        // 30 and the field shows 25; the next check reads 25 from the field and accepts it.
        showUndoLevel(kMaxUndoLevel);
    } else if (siDispUndoLevel < kMinUndoLevel) {
        alert(QStringLiteral("IDS_UNDO_LEVEL_RANGE"));
        showUndoLevel(kMinUndoLevel);
    }
}

void QUBMacPreferencesController::onChangeSafeAlign()
{
    siDispSafeAlign = std::clamp(otlSafeAlign->isChecked() ? 1 : 0, 0, 1);
    otlSafeAlign->setChecked(siDispSafeAlign != 0);
}

void QUBMacPreferencesController::onEnWrkImgCustSize()
{
    const QString text = otlTextWrkSize->text();
    siDispImgSz = leadingInteger(text);
    // Both values take the typed number, so a caller that wants the full image must set siImgSz to
    // 1 after this check.
    siImgSz = siDispImgSz;
    if (!isInteger(text)) {
        // 0 lies below the smallest custom size, so onPrefsOK refuses it. The field keeps the text
        // as typed, and only the stepper goes to 2.
        siDispImgSz = 0;
        const QSignalBlocker quiet(otlStepperWrkSize);
        otlStepperWrkSize->setValue(kMinCustomSize);
        alert(QStringLiteral("Please enter an integer"));
        return;
    }
    if (siDispImgSz < kMinCustomSize) {
        alert(QStringLiteral("Please enter an integer between 2 and 10"));
        showCustomSize(kMinCustomSize);
    } else if (siDispImgSz > kMaxCustomSize) {
        alert(QStringLiteral("Please enter an integer between 2 and 10"));
        showCustomSize(kMaxCustomSize);
    }
}

void QUBMacPreferencesController::onRadioWrkImgSize()
{
    if (otlCustomImage->isChecked()) {
        siImgSz = siDispImgSz;
        onEnWrkImgCustSize();
        otlTextWrkSize->setEnabled(true);
        otlStepperWrkSize->setEnabled(true);
        return;
    }
    // The full image still needs a siDispImgSz from 2 to 10, because onPrefsOK tests it whichever
    // button is chosen. The field is therefore checked once more before it is set to 2 and
    // disabled.
    const int typed = leadingInteger(otlTextWrkSize->text());
    siDispImgSz = typed == 0 ? kMinCustomSize : typed;
    onEnWrkImgCustSize();
    showCustomSize(kMinCustomSize);
    otlTextWrkSize->setEnabled(false);
    otlStepperWrkSize->setEnabled(false);
    // Has to come last, since onEnWrkImgCustSize has just put the field's number into siImgSz.
    // With 2 in the field, siDispImgSz ends as 2 and siImgSz as 1, and the 1 is what gets saved.
    siImgSz = 1;
}

void QUBMacPreferencesController::checkMargin(QLineEdit* field, double& entered, bool& isNumber)
{
    const QString text = field->text();
    isNumber = isInteger(text);
    entered = text.toDouble();
    if (!isNumber) {
        alert(QStringLiteral("Please enter an integer"));
        return;
    }
    // The entered margin keeps the typed value; the field shows the nearest limit.
    if (entered > kMaxMargin) {
        alert(QStringLiteral("Please enter an integer between 0 and 99999"));
        field->setText(QStringLiteral("99999"));
    } else if (entered < 0.0) {
        alert(QStringLiteral("Please enter an integer between 0 and 99999"));
        field->setText(QStringLiteral("0"));
    }
}

void QUBMacPreferencesController::onPrnMarLeft()
{
    checkMargin(otlPrnMarLeft, dDispPrntLeft, bPrnMarLeft);
}

void QUBMacPreferencesController::onPrnMarTop()
{
    checkMargin(otlPrnMarTop, dDispPrntTop, bPrnMarTop);
}

void QUBMacPreferencesController::onBrowseBtnClicked()
{
    const QString folder = m_chooseFolder ? m_chooseFolder(txtAlbumPath->text()) : QString();
    if (folder.isEmpty())
        return;
    txtAlbumPath->setText(folder);
    // Written at once and not held for OK, so Close does not bring the former folder back.
    m_profile.writeProfileString(kPreferences, QStringLiteral("Album Path"), folder);
}

void QUBMacPreferencesController::onPrefsOK()
{
    // Reads every field afresh, whether or not its own check has run, so the test below works on
    // what the fields held at this moment. Each of these checks may show its own message.
    onEnterUndolevel();
    onChangeSafeAlign();
    onRadioWrkImgSize();
    onPrnMarLeft();
    onPrnMarTop();
    // Saved before the validity test, so the page is remembered even when OK is refused, and
    // before setPrefSelection(0) below, which would make it page 0.
    m_profile.writeProfileInt(kPreferences, QStringLiteral("LastPreferences"), nCurSel);
    const bool valid = siDispUndoLevel >= kMinUndoLevel && siDispUndoLevel <= kMaxUndoLevel
        && siDispImgSz >= kMinCustomSize && siDispImgSz <= kMaxCustomSize && dDispPrntLeft >= 0.0
        && dDispPrntLeft <= kMaxMargin && dDispPrntTop >= 0.0 && dDispPrntTop <= kMaxMargin
        && bPrnMarLeft && bPrnMarTop;
    // The dialog stays open for the user to correct the field, and none of the checked values
    // reach the written or current stage.
    if (!valid)
        return;
    dChPrntLeft = dDispPrntLeft;
    dChPrntTop = dDispPrntTop;
    siChUndoLevel = siDispUndoLevel;
    siChSafeAlign = siDispSafeAlign;
    // Takes siImgSz and not siDispImgSz, which is at least 2 here and could not express the full
    // image.
    siChImgSz = siImgSz;
    setChangedPreferences();
    dCurPrntLeft = dChPrntLeft;
    dCurPrntTop = dChPrntTop;
    siCurUndoLevel = siChUndoLevel;
    siCurSafeAlign = siChSafeAlign;
    siCurImgSz = siChImgSz;
    setPrefSelection(0);
    m_window->hide();
}

void QUBMacPreferencesController::onPrefsCancel()
{
    dDispPrntLeft = dChPrntLeft;
    dDispPrntTop = dChPrntTop;
    siDispUndoLevel = siChUndoLevel;
    siDispSafeAlign = siChSafeAlign;
    // The last loaded or saved size may be 1, which showEnteredValues needs in siImgSz to select
    // the full image button.
    siDispImgSz = siCurImgSz;
    siImgSz = siCurImgSz;
    showEnteredValues();
    // For a full image the call above has put 1 into the disabled size field; this shows 2 there,
    // the smallest custom size.
    if (siCurImgSz == 1)
        showCustomSize(kMinCustomSize);
    setPrefSelection(0);
    m_window->hide();
}

void QUBMacPreferencesController::windowDidBecomeKey()
{
    // Changes the check box alone. siDispSafeAlign follows when onChangeSafeAlign next runs, on a
    // click or on OK.
    otlSafeAlign->setChecked(
        m_profile.getProfileInt(kPreferences, QStringLiteral("SafeAreaBasedAlignment"), 0) != 0);
}

bool QUBMacPreferencesController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        if (event->type() == QEvent::WindowActivate)
            windowDidBecomeKey();
        // The dialog keeps one size, which holds every page, whichever page it shows.
        if (event->type() == QEvent::Show)
            m_window->setFixedSize(sizeForAllPages());
    }
    // The events are only observed: passing them on lets the dialog handle its own activation and
    // showing as usual.
    return QObject::eventFilter(watched, event);
}
