// QUBMacColorPicker: creation, setting the window up, the three pages and closing.
#include "panels/dialogs/QUBMacColorPicker.h"

#include "panels/dialogs/FillSettings.h"
#include "panels/dialogs/PreviewView.h"

#include "panels/widgets/ColorWell.h"
#include "panels/widgets/QUBMac_IntFormatter.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/Stepper.h"
#include "panels/widgets/TextField.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"
#include "platform/NotificationCenter.h"
#include "platform/PreferencesStore.h"
#include "platform/Strings.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include <array>

namespace {

// The window's saved frame, as the platform's frame autosave would keep it.
const QString kFrameDomain = QStringLiteral("com.Jorv");
const QString kFrameKey = QStringLiteral("NSWindow Frame QUBMacColorPicker");

// The direction list: localized entries, the English text is the key.
constexpr std::array<const char*, 6> kDirections{"Vertical",         "Horizontal",
                                                 "Forward Diagonal", "Backward Diagonal",
                                                 "From Corners",     "From Center"};

} // namespace

QUBMacColorPicker::QUBMacColorPicker(QWidget* parent)
    : QDialog(parent)
    , m_categories(FillDialogServices::makeCategoryList())
{
    setObjectName(QStringLiteral("QUBMacColorPicker"));
    // The order matters: buildWindow needs the category list made above for the texture page, and
    // connectActions needs the controls that buildWindow creates.
    buildWindow();
    connectActions();
}

QUBMacColorPicker::~QUBMacColorPicker()
{
    // windowWillClose removes the filter too, but it returns early for a window that was never set
    // up. Removing a filter that is not installed does nothing.
    ColorWell::sharedColorPanel()->removeEventFilter(this);
    // The program's one colour panel outlives the dialog that owned it.
    if (ColorWell::sharedColorPanel()->parentWidget() == this)
        ColorWell::setPanelHost(nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Closing stopped the scan already, unless the window never closed.
    stopTextureScan();
    if (m_ListCtrl)
        m_ListCtrl->m_Cache().WriteIndexFile(QString(), QString());
}

void QUBMacColorPicker::reset()
{
    // The object kind, the title, iResult and the awake state are not touched, so a dialog that
    // was set up stays set up.
    m_dlgPickerData = ClrPicker();
    m_blHide = 0;
    m_iDefaultColor = 0;
    m_bShadowColor = 0;
    m_Color = platform::Color::black();
    m_darkColor = platform::Color::black();
}

int QUBMacColorPicker::runModal()
{
    // Preset so that closing the window without Apply or Cancel answers kResultClosed.
    iResult = kResultClosed;
    if (!m_awake)
        awakeFromNib();
    exec();
    return iResult;
}

void QUBMacColorPicker::awakeFromNib()
{
    m_awake = true;
    m_closing = false;
    IFillDialogHost& host = FillDialogServices::host();
    // The open mode belongs to the host and is changed only while the dialog is up;
    // windowWillClose puts the saved value back.
    m_savedThumbOpenMode = host.thumbOpenMode();
    host.setThumbOpenMode(2);

    {
        // The first entry added to an empty combo box becomes current by itself; the blocker keeps
        // that change from being signalled.
        const QSignalBlocker quiet(m_CmbTypeOfGradient);
        m_CmbTypeOfGradient->clear();
        for (const char* entry : kDirections)
            m_CmbTypeOfGradient->addItem(platform::Strings::localized(entry));
    }
    for (QUBuBitmapButton* page : {solidButton, gradientButton, textureButton})
        page->setButtonType(QUBuBitmapButton::ToggleButton);
    setWindowTitle(m_szColorPickerTitle);
    setupFieldsAndSteppers();
    if (m_blHide != 0)
        hideButtons(m_blHide);
    createThumbListCtrl();
    m_categories->set_nThumbMode(7);
    m_categories->populateDrawerFromSerialize();
    OnSelchangeLstcategory();
    // Connected only after the list was filled and its selection handled once by hand, so this
    // filling can't run the handler through the callback.
    m_categories->onSelectionChange([this] { OnSelchangeLstcategory(); });

    // The shared colour panel belongs to the dialog while it is up: a window the modal dialog
    // does not own would be blocked by it and take no click.
    ColorWell::setPanelHost(this);
    solidColorPanel = ColorWell::sharedColorPanel();
    solidColorPanel->installEventFilter(this);

    // Comes after the panel host is set, because the solid page opens the colour panel. Both
    // gradient brushes open page 2 and everything else page 1. A texture record therefore also
    // opens on the solid page, which clears its file name and makes its brush solid.
    const std::int32_t brush = m_dlgPickerData.m_BrushType;
    onTypeOfBG(brush == kBrushRectGradient || brush == kBrushLinearGradient ? 2 : 1);
    m_blSetTransparentBg = 0;

    const std::optional<QJsonValue> frame = platform::PreferencesStore::shared().copyValue(
        kFrameDomain, kFrameKey);
    // Without a stored frame the size set by buildWindow stands.
    if (frame && frame->isString())
        restoreGeometry(QByteArray::fromBase64(frame->toString().toLatin1()));
}

void QUBMacColorPicker::setupFieldsAndSteppers()
{
    // Field and stepper of a channel must accept the same range, 0 to 255, since each is set from
    // the other. The formatter takes the minimum first, setMaxMinVal the maximum first. The field
    // is the formatter's parent and deletes it.
    for (int channel = 0; channel < 3; ++channel) {
        auto* formatter = new QUBMac_IntFormatter(field(channel));
        formatter->hasNegative(false);
        formatter->setMaxCharsAllowed(3);
        formatter->setMinAndMaxVal(0, 255);
        field(channel)->setValidator(formatter);
        field(channel)->setMaxMinVal(255, 0);
        field(channel)->setNeedsToSendAction(true);
        stepper(channel)->setRange(0, 255);
    }
}

void QUBMacColorPicker::hideButtons(int hide)
{
    if (hide == 1)
        gradientButton->hide();
    if (hide == 1 || hide == 2)
        textureButton->hide();
}

// ---- Pages ----

void QUBMacColorPicker::showPageControls(int page)
{
    const std::array<QUBuBitmapButton*, 3> buttons{solidButton, gradientButton, textureButton};
    // Pages count from 1 and the array from 0. onTypeOfBG has already refused a page outside 1 to
    // 3, so the index is not checked again.
    buttons[std::size_t(page - 1)]->setFocus();
    // Sets all three states, so exactly one toggle button is lit whatever the click did to them.
    for (int i = 0; i < 3; ++i)
        buttons[std::size_t(i)]->setState(i == page - 1 ? 1 : 0);
    TextureView->setVisible(page == 3);
    // The solid and gradient pages share the channel fields and the preview; only their colour
    // wells and the direction list differ.
    solidGradView->setVisible(page != 3);
    solidGradPreviewView->setVisible(page != 3);
    grad2ColorView->setVisible(page == 2);
    hiddenColorWell->setVisible(page == 1);
    gradColor1->setVisible(page == 2);
}

void QUBMacColorPicker::onTypeOfBG(int page)
{
    if (page < 1 || page > 3)
        return;
    showPageControls(page);
    ClrPicker& fill = m_dlgPickerData;
    if (page == 1) {
        solidGradFlag = 1;
        // The well must have the record's colour before it is activated: its action runs
        // solidColorUpdate, which copies the well's colour back into m_StartColor.
        hiddenColorWell->setColor(fill.m_StartColor.toQColor());
        // Activating the well opens the colour panel for it and runs its action at once.
        hiddenColorWell->activate(true);
    } else if (page == 2) {
        solidGradFlag = 0;
        gradColor1->setColor(fill.m_StartColor.toQColor());
        gradColor2->setColor(fill.m_EndColor.toQColor());
        // Hiding a visible panel reaches OnColorPanelClose through the event filter, so the
        // channel fields are locked until the action of a gradient well unlocks them.
        closeColorPanel();
    } else {
        closeColorPanel();
        m_categories->set_nThumbMode(7);
        m_categories->populateDrawerFromSerialize();
        const QVariant stored = FillSettings::preference(QStringLiteral("PrevDrawerForTexture"));
        bool ok = false;
        // A preference that is missing or not a number leaves ok false, and the first category is
        // selected.
        const int index = stored.toInt(&ok);
        m_categories->setSelectedByIndex(ok ? index : 0);
        OnSelchangeLstcategory();
        // Returns before the common end, which would clear the file name and give the record a
        // solid or gradient brush.
        return;
    }
    fill.m_fileName.clear();
    afterPageShown();
}

void QUBMacColorPicker::afterPageShown()
{
    ClrPicker& fill = m_dlgPickerData;
    if (solidGradFlag == 1) {
        fill.m_BrushType = kBrushSolid;
        const QSignalBlocker quiet(m_CmbTypeOfGradient);
        // No direction applies to a solid fill, so the list shows none. The gradient page then
        // starts from index -1.
        m_CmbTypeOfGradient->setCurrentIndex(-1);
        solidGradPreviewView->updatecolor(fill.m_StartColor, fill.m_StartColor, 1);
    } else {
        // A record that already holds a gradient keeps its kind, so a primed gradient opens on
        // its own direction; otherwise the list's entry decides.
        int index = m_CmbTypeOfGradient->currentIndex();
        // Coming from the solid page, index is -1, which counts as below 4, so a record that is
        // not a gradient becomes linear. If its m_linearFillMode is 2, the list then moves to
        // entry 2, Forward Diagonal. A mode outside 0 to 3 leaves index as it was.
        if (!fill.isGradient())
            fill.m_BrushType = index < 4 ? kBrushLinearGradient : kBrushRectGradient;
        if (fill.m_BrushType == kBrushLinearGradient) {
            if (fill.m_linearFillMode >= 0 && fill.m_linearFillMode <= 3)
                index = fill.m_linearFillMode;
        } else {
            // The reverse of OnSelchangeCmbOptions, which stores m_bToCenter as 1 for entry 4 and
            // 0 for entry 5. The two must change together.
            index = fill.m_bToCenter == 1 ? 4 : 5;
        }
        {
            const QSignalBlocker quiet(m_CmbTypeOfGradient);
            m_CmbTypeOfGradient->setCurrentIndex(index);
        }
        solidGradPreviewView->updatecolor(fill.m_StartColor, fill.m_EndColor, 0);
        solidGradPreviewView->gradPopDownSelection(index);
    }
    solidGradPreviewView->update();
    showStartColor();
}

void QUBMacColorPicker::showStartColor()
{
    const platform::Color& c = m_dlgPickerData.m_StartColor;
    // These keep the unrounded channel on a scale of 0 to 255, so 0.5 gives 127.5, while the
    // fields show the whole number that profileChannel returns.
    m_nRed = 255.0f * c.red;
    m_nGreen = 255.0f * c.green;
    m_nBlue = 255.0f * c.blue;
    showChannels(c);
}

void QUBMacColorPicker::showChannels(const platform::Color& c)
{
    const std::array<float, 3> values{c.red, c.green, c.blue};
    for (int channel = 0; channel < 3; ++channel) {
        const int value = profileChannel(values[std::size_t(channel)]);
        field(channel)->setIntValue(value);
        // Without the blocker the stepper's valueChanged would run stepperEdited and
        // channelEdited, and a colour that is only being shown would be treated as an edit.
        const QSignalBlocker quiet(stepper(channel));
        stepper(channel)->setValue(value);
    }
}

// ---- Apply, Cancel, Set-default ----

void QUBMacColorPicker::SetPreviousSettings()
{
    FillSettings::SetPreviousSettings(m_nObjectType, m_dlgPickerData);
}

QVariant QUBMacColorPicker::GetPreviousSettings() const
{
    return FillSettings::GetPreviousSettings(m_nObjectType);
}

void QUBMacColorPicker::applyButtonclick()
{
    // The record is stored as the kind's previous fill before the host writes the settings and is
    // told of the new brush.
    SetPreviousSettings();
    IFillDialogHost& host = FillDialogServices::host();
    host.writeAppSettings();
    host.fillApplied(m_dlgPickerData.m_BrushType);
    closeColorPanel();
    // Must be set before done, which ends the modal loop; runModal then returns this value.
    iResult = kResultApply;
    done(QDialog::Accepted);
}

void QUBMacColorPicker::cancelButtonClick()
{
    closeColorPanel();
    iResult = kResultCancel;
    done(QDialog::Rejected);
}

// Any answer but the default button leaves the stored defaults alone. The dialog stays open either
// way.
void QUBMacColorPicker::setDefaultButtonClick()
{
    // A question, so it is titled after what it asks.
    if (platform::Alert::question(QStringLiteral("IDS_TITLE_SET_DEFAULT"),
                                  QStringLiteral("IDS_SaveDefault"))
            .run()
        != platform::Alert::DefaultReturn)
        return;
    IFillDialogHost& host = FillDialogServices::host();
    FillSettings::SetDefaultSettings(m_iDefaultColor, m_nObjectType, m_dlgPickerData,
                                     host.thumbOpenMode(), host);
}

// ---- Closing ----

void QUBMacColorPicker::closeColorPanel()
{
    if (QColorDialog* panel = ColorWell::sharedColorPanel(); panel && panel->isVisible())
        panel->hide();
}

void QUBMacColorPicker::windowWillClose()
{
    // Makes closing run once. A window that was never set up must stop here too, as
    // m_savedThumbOpenMode would still be its initial 0 and would overwrite the host's mode.
    if (m_closing || !m_awake)
        return;
    m_closing = true;
    // The geometry is binary, so it is stored as base64 text; awakeFromNib decodes it the same
    // way.
    platform::PreferencesStore::shared().setValue(kFrameDomain, kFrameKey,
                                                  QString::fromLatin1(saveGeometry().toBase64()));
    FillDialogServices::host().setThumbOpenMode(m_savedThumbOpenMode);
    stopTextureScan();
    // The panel is hidden while the event filter is still installed, so OnColorPanelClose still
    // runs for this last hide.
    closeColorPanel();
    if (solidColorPanel)
        solidColorPanel->removeEventFilter(this);
    ColorWell::setPanelHost(nullptr);
}

// Apply and Cancel call this directly, and QDialog sends Escape and the title bar's close button
// here through reject. The clean-up thus runs for each of these ways out.
void QUBMacColorPicker::done(int result)
{
    windowWillClose();
    QDialog::done(result);
}

bool QUBMacColorPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only watches for the hide; the event itself goes on to the base class and is not swallowed.
    if (watched == solidColorPanel && event->type() == QEvent::Hide)
        OnColorPanelClose();
    return QDialog::eventFilter(watched, event);
}

void QUBMacColorPicker::OnColorPanelClose()
{
    // With the panel closed the channels can be read but not edited. takeWellColor unlocks them at
    // the next action of a well.
    for (int channel = 0; channel < 3; ++channel) {
        field(channel)->setReadOnly(true);
        stepper(channel)->setEnabled(false);
    }
}

TextField* QUBMacColorPicker::field(int channel) const
{
    // Channel 0 is red, 1 green and 2 blue, as in stepper and component. The index is not checked,
    // so callers must stay within 0 to 2.
    return std::array<TextField*, 3>{solidGradRedVal, solidGradGreenVal,
                                     solidGradBlueVal}[std::size_t(channel)];
}

Stepper* QUBMacColorPicker::stepper(int channel) const
{
    return std::array<Stepper*, 3>{redSpinControl, greenSpinControl,
                                   blueSpinControl}[std::size_t(channel)];
}
