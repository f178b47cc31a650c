/*
 * Shows the position and size of the selected object, or the position of the current ruler guide,
 * in ruler units and sends typed values back to the view in pixels. Filling starts in
 * setInitialValues or selectionDragged and runs through showSelection and displayObjPosition to
 * convertUnits. Applying starts in a field's action, holds the value to its range and goes through
 * onOK to convertForPhoto. Filling also stores the old size and position, which proportional
 * scaling and the reset button work from, so it has to come before either. Document, view, guide
 * and ruler mode are asked of the host each time they are needed.
 */
#include "app/windows/QUBMacInfoPanelController.h"

#include "app/DesignerParts.h"
#include "app/windows/QUBNoTiltlebarWindow.h"

#include "effects/PageServices.h"
#include "effects/services/StringUnitHelpers.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/GridLine.h"
#include "panels/widgets/QUBMac_DecFormatter.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// convert_Units codes of the ruler modes (inch, centimetre, millimetre) and of pixels.
constexpr int kRulerUnitCodes[] = {1, 3, 2};
constexpr int kPixels = 0;
// The direction value of a guide that has an X position only; convertUnits treats other values as
// horizontal.
constexpr int kGuideVertical = 1;
// The short names of the ruler units, by ruler mode.
constexpr const char* kUnitNames[] = {"IDS_UNIT_INCH", "IDS_UNIT_CM", "IDS_UNIT_MM"};

// The page document's canvas: DPI and size in pixels.
struct Canvas {
    float dpi = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Prefers the canvas data and falls back to the document's own DPI and canvas size when there is
// none, so callers need no null check of their own.
Canvas canvasOf(IPageDocument& document)
{
    if (CCanvasData* canvas = document.canvasData())
        return {float(canvas->getDPI()), float(canvas->getWidth()), float(canvas->getHeight())};
    const platform::Size size = document.getCanvasSize();
    return {float(document.getDPI()), float(size.width), float(size.height)};
}

} // namespace

platform::ServiceSlot<app::InfoPanelHost>& QUBMacInfoPanelController::sharedHost()
{
    static platform::ServiceSlot<app::InfoPanelHost> slot;
    return slot;
}

QUBMacInfoPanelController::QUBMacInfoPanelController(std::shared_ptr<app::InfoPanelHost> host,
                                                     QWidget* backdrop)
    : m_host(std::move(host))
{
    // The window comes first, because awakeFromNib works on the fields and buttons made there.
    loadWindow(backdrop);
    awakeFromNib();
}

QUBMacInfoPanelController::~QUBMacInfoPanelController() = default;

QUBMacInfoPanelController* QUBMacInfoPanelController::sharedInfoPanelController()
{
    // The pointer turns null by itself when the panel is destroyed, and the next call then makes a
    // new one instead of returning a dangling pointer.
    static QPointer<QUBMacInfoPanelController> shared;
    if (!shared) {
        const std::shared_ptr<app::InfoPanelHost> host = sharedHost().get();
        QWidget* backdrop = host ? host->backdropWindow() : nullptr;
        // Nothing is stored without a host or backdrop, so a call made too early returns null and
        // a later one tries again.
        if (!backdrop)
            return nullptr;
        shared = new QUBMacInfoPanelController(host, backdrop);
        // The owner becomes the Qt parent and deletes the panel along with itself.
        shared->setParent(host->owner());
    }
    return shared;
}

void QUBMacInfoPanelController::loadWindow(QWidget* backdrop)
{
    // The interface "QUBMacInfoPanelController": X and Y, W and H, the proportion switch and the
    // swap, reset and close buttons.
    m_window = std::make_unique<QUBNoTiltlebarWindow>(backdrop);
    m_window->setObjectName(QStringLiteral("QUBMacInfoPanelController"));
    auto* grid = new QGridLayout(m_window.get());
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Each field takes two grid columns, the label and then the edit. Y, with column 1, has its
    // label in grid column 2 and its edit in 3, which leaves column 4 free for the unit.
    const auto makeField = [&](const char* name, const char* label, int row, int column) {
        auto* field = new QLineEdit(m_window.get());
        field->setObjectName(QString::fromLatin1(name));
        field->setFixedWidth(70);
        field->setAlignment(Qt::AlignRight);
        auto* text = new QLabel(platform::Strings::localized(label), m_window.get());
        text->setBuddy(field);
        grid->addWidget(text, row, column * 2, Qt::AlignRight);
        grid->addWidget(field, row, column * 2 + 1);
        return field;
    };
    otlXField = makeField("otlXField", "X", 0, 0);
    otlYField = makeField("otlYField", "Y", 0, 1);
    otlWField = makeField("otlWField", "W", 1, 0);
    otlHField = makeField("otlHField", "H", 1, 1);
    otlUnit = new QLabel(m_window.get());
    otlUnit->setObjectName(QStringLiteral("otlUnit"));
    // As wide as the widest unit, so that the panel keeps its size (and its place) whichever
    // unit the rulers count in.
    int unitWidth = 0;
    for (const char* key : kUnitNames) {
        const QString name = platform::Strings::localized(key);
        unitWidth = std::max(unitWidth, otlUnit->fontMetrics().horizontalAdvance(name));
    }
    otlUnit->setFixedWidth(unitWidth);
    showUnit();
    // Spans both field rows, since the one unit applies to position and size alike.
    grid->addWidget(otlUnit, 0, 4, 2, 1, Qt::AlignVCenter | Qt::AlignLeft);
    otlProportionSwitch = new QCheckBox(
        platform::Strings::localized(QStringLiteral("IDS_KEEP_PROPORTIONS")), m_window.get());
    otlProportionSwitch->setObjectName(QStringLiteral("otlProportionSwitch"));
    grid->addWidget(otlProportionSwitch, 2, 0, 1, 5);
    auto* buttons = new QHBoxLayout;
    const QString images = platform::Places::path(platform::Place::Resources) + QLatin1Char('/');
    const auto makeButton = [&](const char* name, const char* image) {
        auto* button = new QUBuBitmapButton(m_window.get());
        button->setObjectName(QString::fromLatin1(name));
        button->setImages(QPixmap(images + QString::fromLatin1(image) + QStringLiteral(".png")));
        button->setFixedSize(30, 30);
        buttons->addWidget(button);
        return button;
    };
    otlSwap = makeButton("otlSwap", "IP_Swap");
    otlReset = makeButton("otlReset", "IP_Reset");
    buttons->addStretch(1);
    otlCancel = makeButton("otlCancel", "IP_Cancel");
    grid->addLayout(buttons, 3, 0, 1, 5);

    connectAction(otlWField, &QUBMacInfoPanelController::onChangeWidth);
    connectAction(otlHField, &QUBMacInfoPanelController::onChangeHeight);
    connectAction(otlXField, &QUBMacInfoPanelController::onChangeXPos);
    connectAction(otlYField, &QUBMacInfoPanelController::onChangeYPos);
    connect(otlSwap, &QAbstractButton::clicked, this, &QUBMacInfoPanelController::onSwap);
    connect(otlReset, &QAbstractButton::clicked, this, &QUBMacInfoPanelController::onReset);
    connect(otlCancel, &QAbstractButton::clicked, this, &QUBMacInfoPanelController::onCancel);
    m_window->adjustSize();
}

// Binds one field to the method that applies it. Both signals are needed: Return applies even an
// unchanged text, and leaving the field applies an edit that was not confirmed with Return.
void QUBMacInfoPanelController::connectAction(QLineEdit* field,
                                              void (QUBMacInfoPanelController::*action)())
{
    // Return sends the action; leaving the field sends it only after the user changed the text,
    // so moving the focus through the fields applies nothing.
    connect(field, &QLineEdit::returnPressed, this, [this, field, action] {
        // Qt sends editingFinished right after returnPressed. Clearing the flag before the action
        // makes the second handler return, so one Return applies once, even if the action opens a
        // message that takes the focus.
        field->setModified(false);
        (this->*action)();
    });
    connect(field, &QLineEdit::editingFinished, this, [this, field, action] {
        if (!field->isModified())
            return;
        field->setModified(false);
        (this->*action)();
    });
}

void QUBMacInfoPanelController::awakeFromNib()
{
    for (QLineEdit* field : {otlXField, otlYField, otlWField, otlHField}) {
        auto* formatter = new QUBMac_DecFormatter(field);
        formatter->setFormat(QStringLiteral("###0.00"));
        // Only X and Y accept a minus sign: a position can lie on either side of the ruler's
        // origin, a size cannot.
        formatter->hasNegative(field == otlXField || field == otlYField);
        formatter->setMaxCharsAllowed(6);
        field->setValidator(formatter);
    }
    m_window->setBackgroundColor(QUBNoTiltlebarWindow::panelGrey());
    // Two zeros mean that no point is given, so a current guide is shown at its own start point.
    setInitialValues(0.0f, 0.0f);
    setControlPosition();
    otlReset->setToolTip(platform::Strings::localized(QStringLiteral("IDS_RESET")));
    otlSwap->setToolTip(platform::Strings::localized(QStringLiteral("IDS_SWAP")));
    otlCancel->setToolTip(platform::Strings::localized(QStringLiteral("Cancel")));
    // Above the toolbar and the effects box, and above the storyboard it sits on: a
    // re-arrangement that orders the storyboard front never covers it.
    platform::WindowFrame::setLevel(m_window.get(), platform::WindowFrame::kFloatingLevel + 1);
}

// ---- Window ----

QWidget* QUBMacInfoPanelController::window() const
{
    return m_window.get();
}

void QUBMacInfoPanelController::orderOut()
{
    // A field that loses the focus because its window goes applies nothing.
    const QSignalBlocker quietX(otlXField), quietY(otlYField), quietW(otlWField), quietH(otlHField);
    platform::WindowFrame::orderOut(m_window.get());
}

void QUBMacInfoPanelController::orderFront()
{
    // The panel floats above the toolbar and the effects box.
    platform::WindowFrame::orderFront(m_window.get());
}

void QUBMacInfoPanelController::close()
{
    m_window->close();
}

// Moves the panel, at its present size, so that its right edge meets the storyboard's. With a
// storyboard at x 100 that is 800 wide and a panel 200 wide, x becomes 100 + 800 - 200 = 700.
void QUBMacInfoPanelController::setControlPosition()
{
    const platform::Rect s = platform::WindowFrame::frame(m_host->storyboardWindow());
    const platform::Rect p = platform::WindowFrame::frame(m_window.get());
    platform::WindowFrame::setFrame(m_window.get(),
                                    platform::Rect(s.x() + s.width() - p.width(),
                                                   s.y() + s.height() - p.height(), p.width(),
                                                   p.height()),
                                    true);
    if (m_window->isVisible())
        m_window->raise();
}

void QUBMacInfoPanelController::onCancel()
{
    // The window is only ordered out, not destroyed, so the fields and the stored old values
    // survive until the panel is shown again.
    orderOut();
    m_host->panelClosed();
}

void QUBMacInfoPanelController::onClick()
{
    platform::WindowFrame::makeKeyAndOrderFront(m_host->currentPageWindow());
}

// ---- Fields ----

void QUBMacInfoPanelController::writeField(QLineEdit* field, const QString& text)
{
    // sizeChanged returns at once while this flag is set, so a text written by the program is not
    // taken for a typed size. setText also clears the field's modified flag, so leaving the field
    // afterwards applies nothing.
    m_blValidate = true;
    field->setText(text);
    m_blValidate = false;
}

void QUBMacInfoPanelController::writeField(QLineEdit* field, float value)
{
    // The field keeps two decimals, so 3.14159 becomes 3.14. The old values are stored apart from
    // the text and don't lose digits here.
    writeField(field, QString::asprintf("%1.2f", double(value)));
}

float QUBMacInfoPanelController::fieldValue(const QLineEdit* field) const
{
    // An empty, blank or non-numeric text reads as 0, which is also what the blanked fields of a
    // text object or a guide give.
    return field->text().trimmed().toFloat();
}

bool QUBMacInfoPanelController::getProportionCheck() const
{
    return otlProportionSwitch->isChecked();
}

void QUBMacInfoPanelController::enableControls(bool enable)
{
    // The close button is left out, so the panel can be closed while the rest is disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             otlXField, otlYField, otlWField, otlHField, otlSwap, otlReset, otlProportionSwitch})
        control->setEnabled(enable);
}

void QUBMacInfoPanelController::setEditToZero()
{
    for (QLineEdit* field : {otlXField, otlYField, otlWField, otlHField})
        writeField(field, QStringLiteral("0"));
}

// ---- Units ----

float QUBMacInfoPanelController::toRuler(float pixels) const
{
    IPageDocument* document = m_host->activeDocument();
    // Limits the mode to the last entry of the unit tables: any mode above 2 counts as millimetres
    // instead of reading past their end.
    const unsigned mode = std::min(m_host->rulerMode(), 2u);
    return convert_Units(kPixels, kRulerUnitCodes[mode], pixels,
                         document ? canvasOf(*document).dpi : 0.0f, 0);
}

QString QUBMacInfoPanelController::unitName() const
{
    // Limited in the same way as in toRuler, so the name shown matches the unit the numbers are
    // converted to.
    const unsigned mode = std::min(m_host->rulerMode(), 2u);
    return platform::Strings::localized(kUnitNames[mode]);
}

void QUBMacInfoPanelController::showUnit()
{
    otlUnit->setText(unitName());
}

float QUBMacInfoPanelController::toPixels(float ruler) const
{
    IPageDocument* document = m_host->activeDocument();
    const unsigned mode = std::min(m_host->rulerMode(), 2u);
    // The reverse of toRuler: the same two unit codes with source and target exchanged.
    return convert_Units(kRulerUnitCodes[mode], kPixels, ruler,
                         document ? canvasOf(*document).dpi : 0.0f, 0);
}

// ---- Filling from the selection ----

void QUBMacInfoPanelController::setInitialValues(float a, float b)
{
    // The ruler commands refill the panel: the unit follows them.
    showUnit();
    // From here on the fields need a document and a view. Without them they keep their contents,
    // though the unit above is already up to date.
    if (!m_host->activeDocument())
        return;
    IDesignerView* view = m_host->currentView();
    if (!view)
        return;
    // The selection is reduced to InfoPanelObject values, the same form a drag delivers, so both
    // ways of filling share showSelection.
    std::vector<pageview::InfoPanelObject> selection;
    for (const CPaintObj* object : view->selection())
        selection.push_back(pageview::InfoPanelObject::of(*object));
    showSelection(selection, a, b);
}

// Fills from the objects handed in and not from the view's selection. The point matters only while
// there is a current guide.
void QUBMacInfoPanelController::selectionDragged(
    const std::vector<pageview::InfoPanelObject>& selection, const platform::Point& point)
{
    showUnit();
    if (m_host->activeDocument())
        showSelection(selection, float(point.x), float(point.y));
}

void QUBMacInfoPanelController::showSelection(
    const std::vector<pageview::InfoPanelObject>& selection, float a, float b)
{
    // Each pass overwrites the one before, so with several objects the fields and the stored size
    // end up with the last one's. An empty selection leaves them untouched.
    for (const pageview::InfoPanelObject& object : selection) {
        const float width = std::fabs(toRuler(float(object.size.width())));
        const float height = std::fabs(toRuler(float(object.size.height())));
        // Kept unrounded: the old size is the base for proportional scaling in sizeChanged and the
        // size that onReset returns to.
        oldWidth = initWidth = width;
        oldHeight = initHeight = height;
        writeField(otlWField, width);
        writeField(otlHField, height);
        // Has to follow the two size fields, because for a text object it blanks them again.
        displayObjPosition(selection);
    }
    // Comes last so that a current guide has the final say over the fields, whatever is selected.
    if (m_host->currentGuide())
        getMarkerPosition(a, b);
}

void QUBMacInfoPanelController::displayObjPosition(
    const std::vector<pageview::InfoPanelObject>& selection)
{
    if (!m_host->activeDocument() || selection.empty())
        return;
    // The last object counts, the same one whose size showSelection leaves in the fields.
    const pageview::InfoPanelObject& object = selection.back();
    if (!object.locked) {
        // Everything is switched on first and the cases below take controls away, so limits from
        // an earlier text, line or guide don't linger.
        enableControls(true);
        // A text object can only be moved here: its size fields are blanked and X and Y stay
        // enabled.
        if (object.text) {
            writeField(otlWField, QString());
            writeField(otlHField, QString());
            for (QWidget* control : std::initializer_list<QWidget*>{otlWField, otlHField, otlSwap,
                                                                    otlProportionSwitch, otlReset})
                control->setEnabled(false);
        } else if (object.line) {
            enableControls(false);
        }
    }
    // Has to come after the enabling above, which would undo it. One typed position cannot stand
    // for several objects.
    if (selection.size() > 1) {
        otlXField->setEnabled(false);
        otlYField->setEnabled(false);
    }
    convertUnits(float(object.position.x()), float(object.position.y()));
}

// Takes a position in pixels from the canvas centre, stores it in ruler units and shows it, for
// the selection and for a guide alike.
void QUBMacInfoPanelController::convertUnits(float x, float y)
{
    IPageDocument* document = m_host->activeDocument();
    if (!document)
        return;
    const Canvas canvas = canvasOf(*document);
    const bool fromCentre = m_host->rulerFromCentre();
    // Half the canvas is added when the ruler counts from the edge. On a canvas 1000 pixels wide,
    // x -500 becomes 0 and x 0 becomes 500; with the ruler at the centre x stays as it is.
    const float offsetX = fromCentre ? 0.0f : canvas.width * 0.5f;
    const float offsetY = fromCentre ? 0.0f : canvas.height * 0.5f;
    const float rulerX = toRuler(x + offsetX);
    const float rulerY = toRuler(y + offsetY);
    // Stored before the guide is looked at, so the old position is the guide's when
    // getMarkerPosition calls this.
    oldX = rulerX;
    oldY = rulerY;
    m_host->setCurrentPage(document);
    if (const std::shared_ptr<GridLine> guide = m_host->currentGuide()) {
        // A vertical guide can move only sideways, so X is filled and enabled while Y is blanked
        // and disabled; a horizontal guide is the other way round.
        const bool vertical = guide->getGirddLine_Direction() == kGuideVertical;
        otlXField->setEnabled(vertical);
        otlYField->setEnabled(!vertical);
        if (vertical) {
            writeField(otlXField, rulerX);
            writeField(otlYField, QString());
        } else {
            writeField(otlXField, QString());
            writeField(otlYField, rulerY);
        }
        // A guide has no size. The single space is trimmed away by fieldValue, so these fields
        // read as 0.
        for (QLineEdit* size : {otlWField, otlHField}) {
            writeField(size, QStringLiteral(" "));
            size->setEnabled(false);
        }
        return;
    }
    // Without a guide the position is the selection's, which the caller has.
    writeField(otlXField, rulerX);
    writeField(otlYField, rulerY);
}

void QUBMacInfoPanelController::getMarkerPosition(float a, float b)
{
    if (!m_host->activeDocument() || !m_host->currentView())
        return;
    const std::shared_ptr<GridLine> guide = m_host->currentGuide();
    if (!guide)
        return;
    // A pair of zeros stands for no point given, and the guide's stored start point is used.
    // During a drag the point passed in is shown instead.
    if (a == 0.0f && b == 0.0f) {
        const platform::Point start = guide->getGirddLine_Start_Point();
        convertUnits(float(start.x), float(start.y));
    } else {
        convertUnits(a, b);
    }
}

// ---- Applying ----

void QUBMacInfoPanelController::convertForPhoto(float width, float height, float x, float y)
{
    // Nothing is sent without both a document and a view; the fields are left as they are.
    IPageDocument* document = m_host->activeDocument();
    IDesignerView* view = m_host->currentView();
    if (!document || !view)
        return;
    float pixelX = toPixels(x);
    float pixelY = toPixels(y);
    // Undoes the offset of convertUnits, since the view is given positions from the canvas centre.
    // On a canvas 1000 pixels wide with the ruler at the edge, 0 becomes -500.
    if (!m_host->rulerFromCentre()) {
        const platform::Size size = document->getCanvasSize();
        pixelX -= float(size.width) * 0.5f;
        pixelY -= float(size.height) * 0.5f;
    }
    // The size goes out without a sign, whatever was passed in.
    view->onUpdatePhoto(pageview::InfoPanelGeometry{true, std::fabs(toPixels(width)),
                                                    std::fabs(toPixels(height)), pixelX, pixelY});
    view->performAction(QStringLiteral("setNeedsDisplay:"));
}

void QUBMacInfoPanelController::onOK()
{
    // All four fields are sent whichever one was edited, so the others have to hold current values
    // when this runs.
    convertForPhoto(fieldValue(otlWField), fieldValue(otlHField), fieldValue(otlXField),
                    fieldValue(otlYField));
}

// Rounds up to hundredths, the precision of the fields, so the limit shown is not below the pixel
// minimum. A converted 0.123 gives 12.3, then 13, then 0.13. The small amount taken off first
// keeps an exact 0.12 from becoming 0.13 through a float error.
float QUBMacInfoPanelController::lowestSize() const
{
    // A lowest size of a fixed number of units would be a different size in every unit (10
    // inches refused a 5-inch photo); a few page pixels are the same in all of them.
    return std::ceil(toRuler(kMinSizePixels) * 100.0f - 1e-3f) / 100.0f;
}

// Holds one field to its range and rewrites it with two decimals; a message with the limits and
// the unit follows only if the value had to change. The limits are worked out on each call because
// the lowest size depends on the ruler unit and the DPI.
void QUBMacInfoPanelController::validateForRange(QLineEdit* field)
{
    const bool size = field == otlWField || field == otlHField;
    if (size) {
        m_Min = lowestSize();
        m_Max = kMaxSize;
    } else {
        m_Min = kMinPosition;
        m_Max = kMaxPosition;
    }
    // Rounded as the field will show it before comparing, so digits beyond the second decimal
    // alone don't bring up the message.
    const float typed = QString::asprintf("%1.2f", double(fieldValue(field))).toFloat();
    const float value = std::clamp(typed, m_Min, m_Max);
    // Written before the message runs, so the corrected value is already in the field while the
    // message is open.
    writeField(field, value);
    if (value == typed)
        return;
    platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                             QStringLiteral("IDS_INFO_RANGE"),
                             {QString::asprintf("%1.2f", double(m_Min)),
                              QString::asprintf("%1.2f", double(m_Max)), unitName()})
        .run();
}

// Common to width and height, with the roles exchanged by the callers. The partner scales by the
// ratio stored at selection: from 10 by 5, a typed width of 20 gives a height of 20 * 5 / 10 = 10.
// The stored sizes are not changed here, so rounding does not build up over repeated edits.
void QUBMacInfoPanelController::sizeChanged(QLineEdit* typed, QLineEdit* partner, float oldTyped,
                                            float oldPartner)
{
    if (m_blValidate)
        return;
    // The partner follows the size as typed; the typed size itself is then held to its range.
    // Without the proportion switch the partner is left as it is.
    const float value = fieldValue(typed);
    validateForRange(typed);
    // Never divide by a zero size at selection: the partner then keeps its value.
    if (getProportionCheck() && oldTyped != 0.0f)
        writeField(partner, value * oldPartner / oldTyped);
    // Comes last, because it reads the fields after both have received their final values.
    onOK();
}

void QUBMacInfoPanelController::onChangeWidth()
{
    sizeChanged(otlWField, otlHField, oldWidth, oldHeight);
}

void QUBMacInfoPanelController::onChangeHeight()
{
    sizeChanged(otlHField, otlWField, oldHeight, oldWidth);
}

void QUBMacInfoPanelController::onChangeXPos()
{
    // Checked before onOK, which reads the position back from the field.
    validateForRange(otlXField);
    onOK();
}

void QUBMacInfoPanelController::onChangeYPos()
{
    validateForRange(otlYField);
    onOK();
}

void QUBMacInfoPanelController::onSwap()
{
    // Any answer but the default button leaves fields, stored sizes and object untouched.
    if (platform::Alert::question(QStringLiteral("IDS_SWAP"), QStringLiteral("IDS_SWAP_VAL_MSG"))
            .run()
        != platform::Alert::DefaultReturn)
        return;
    // The width text has to be saved first, as the next line overwrites it. A 4 by 6 object
    // becomes 6 by 4.
    const QString width = otlWField->text();
    writeField(otlWField, otlHField->text());
    writeField(otlHField, width);
    // The swapped size becomes the new base, so later proportional edits keep the swapped ratio
    // and onReset returns to the swapped size, not to the one before it.
    oldWidth = fieldValue(otlWField);
    oldHeight = fieldValue(otlHField);
    validateForRange(otlHField);
    validateForRange(otlWField);
    onOK();
}

void QUBMacInfoPanelController::onReset()
{
    // Applies the stored numbers directly and not by way of the fields, which would round them to
    // two decimals. The fields are then rewritten to match, replacing whatever was typed.
    convertForPhoto(oldWidth, oldHeight, oldX, oldY);
    writeField(otlWField, oldWidth);
    writeField(otlHField, oldHeight);
    writeField(otlXField, oldX);
    writeField(otlYField, oldY);
}
