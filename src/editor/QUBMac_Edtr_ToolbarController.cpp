/*
 * Builds a frameless tool window with a row of buttons from one table and turns a click into the
 * command stored for that button. Commands are looked up at the time of the click, so they can be
 * set or replaced after the window is made. Buttons are switched in groups; those of the
 * correction group also need a command of their own. The window's frame is read from the
 * preferences in the constructor, and written once moves and resizes have settled and again on
 * hiding.
 */
#include "editor/QUBMac_Edtr_ToolbarController.h"

#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/PreferencesStore.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "platform/WindowStacking.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace editor {

namespace {

// A QPointer becomes null by itself when the window is deleted, by whatever route, so the next
// request makes a new window instead of returning a dangling pointer.
QPointer<QUBMac_Edtr_ToolbarController>& sharedSlot()
{
    static QPointer<QUBMac_Edtr_ToolbarController> shared;
    return shared;
}

// Ties a button to a string that is its object name as it stands and, once localized, its label
// and tool tip. The constructor walks the table from top to bottom, so the table's order is the
// order in the row.
struct ButtonFacts {
    QUBMac_Edtr_ToolbarController::Button button;
    const char* key;
};

// The localized keys of the buttons' labels and tool tips.
constexpr ButtonFacts kButtons[] = {
    {QUBMac_Edtr_ToolbarController::Save, "Save"},
    {QUBMac_Edtr_ToolbarController::SaveAs, "Save As"},
    {QUBMac_Edtr_ToolbarController::ZoomIn, "Zoom In"},
    {QUBMac_Edtr_ToolbarController::ZoomOut, "Zoom Out"},
    {QUBMac_Edtr_ToolbarController::ActualSize, "Actual Size"},
    {QUBMac_Edtr_ToolbarController::Fit2Screen, "Fit to Screen"},
    {QUBMac_Edtr_ToolbarController::AutoLevel, "Auto Level"},
    {QUBMac_Edtr_ToolbarController::AutoContrast, "Auto Contrast"},
    {QUBMac_Edtr_ToolbarController::AutoColor, "Auto Color"},
    {QUBMac_Edtr_ToolbarController::Levels, "Levels"},
    {QUBMac_Edtr_ToolbarController::Curve, "Curves"},
    {QUBMac_Edtr_ToolbarController::RGB, "Color Balance"},
    {QUBMac_Edtr_ToolbarController::First, "First"},
    {QUBMac_Edtr_ToolbarController::Prev, "Previous"},
    {QUBMac_Edtr_ToolbarController::Next, "Next"},
    {QUBMac_Edtr_ToolbarController::Last, "Last"},
    {QUBMac_Edtr_ToolbarController::Close, "Close"},
    {QUBMac_Edtr_ToolbarController::QUB, "Back to Designer"},
    {QUBMac_Edtr_ToolbarController::Viewer, "Viewer"},
    {QUBMac_Edtr_ToolbarController::Help, "Help"},
};

// Our own button face: the label on a light bezel; the pressed face a shade darker.
QPixmap buttonFace(const QString& label, bool pressed)
{
    QPixmap face(62, 40);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(90, 90, 90));
    painter.setBrush(pressed ? QColor(170, 170, 170) : QColor(226, 226, 226));
    // The half-pixel offsets put the one-pixel outline on whole pixels: it runs from 1.5 to 60.5
    // across and from 1.5 to 38.5 down, inside the 62 by 40 face.
    painter.drawRoundedRect(QRectF(1.5, 1.5, 59, 37), 6, 6);
    painter.setPen(Qt::black);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    // Three pixels stay free on either side, so a longer label wraps within 56.
    painter.drawText(face.rect().adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextWordWrap, label);
    return face;
}

// The window frame's place among the editor's preferences, as the platform's frame autosave
// would keep it.
const QString kFrameDomain = QStringLiteral("com.JorvMAC");

// Shared by the constructor and saveFrame: both must use the same key, or a saved frame would not
// be found again.
QString frameKey()
{
    return QStringLiteral("NSWindow Frame ")
        + QLatin1String(QUBMac_Edtr_ToolbarController::kFrameAutosaveName);
}

} // namespace

QUBMac_Edtr_ToolbarController::QUBMac_Edtr_ToolbarController(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("QUBMac_Edtr_Toolbar"));
    setWindowTitle(platform::Strings::localized(QStringLiteral("Jorv Editor")));
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor::fromRgbF(0.74f, 0.74f, 0.74f));
    setPalette(grey);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(2);
    for (const ButtonFacts& facts : kButtons) {
        auto* button = new QUBuBitmapButton(this);
        const QString label = platform::Strings::localized(facts.key);
        button->setObjectName(QString::fromLatin1(facts.key));
        button->setImages(buttonFace(label, false), buttonFace(label, true));
        button->setButtonType(QUBuBitmapButton::PushButton);
        button->setToolTip(platform::Strings::localized(facts.key));
        const Button which = facts.button;
        connect(button, &QAbstractButton::clicked, this, [this, which] {
            // A button without a command does nothing; the second check matters because calling an
            // empty std::function throws.
            const auto action = m_actions.find(which);
            if (action != m_actions.end() && action->second)
                action->second();
        });
        m_buttons[which] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    m_progress = new QProgressBar(this);
    // Equal bounds of 0 turn the bar into a busy indicator without a percentage.
    m_progress->setRange(0, 0);
    m_progress->setFixedWidth(80);
    m_progress->hide();
    row->addWidget(m_progress);

    // Set-up: nothing to save, edit or navigate until a photo's window becomes main.
    getCloseBtn()->setEnabled(false);
    // These calls reach the buttons through m_buttons, so they must stay below the loop that fills
    // it. Close belongs to no group, hence its own call; QUB, Viewer and Help are in none either
    // and stay enabled.
    setSaveEnabled(false);
    setEditingEnabled(false);
    setZoomingEnabled(false);
    setNavigationEnabled(false);
    // A panel: in front of the photo windows, shown while the editor is the active program.
    platform::WindowStacking::makePanel(this);

    // A missing value, or one that is not a string, leaves the default frame. m_frameSaver is
    // still null here; the move and resize handlers touch it only when the window is visible.
    const auto frame = platform::PreferencesStore::shared().copyValue(kFrameDomain, frameKey());
    if (frame && frame->isString())
        restoreGeometry(QByteArray::fromBase64(frame->toString().toLatin1()));
    m_frameSaver = new QTimer(this);
    // Each move or resize starts the 400 ms again: events at 0, 100 and 300 ms lead to one write
    // at 700 ms.
    m_frameSaver->setSingleShot(true);
    m_frameSaver->setInterval(400);
    connect(m_frameSaver, &QTimer::timeout, this, [this] { saveFrame(); });
}

void QUBMac_Edtr_ToolbarController::saveFrame() const
{
    // saveGeometry gives binary data; base64 makes it text that can be kept as a string, and the
    // constructor decodes it.
    platform::PreferencesStore::shared().setValue(kFrameDomain, frameKey(),
                                                  QString::fromLatin1(saveGeometry().toBase64()));
}

void QUBMac_Edtr_ToolbarController::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (isVisible())
        m_frameSaver->start();
}

void QUBMac_Edtr_ToolbarController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The same timer as for moves, so dragging a corner that changes both position and size still
    // ends in one write.
    if (isVisible())
        m_frameSaver->start();
}

void QUBMac_Edtr_ToolbarController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The frame is written right below, so a write still waiting would only repeat it.
    m_frameSaver->stop();
    saveFrame();
}

QUBMac_Edtr_ToolbarController* QUBMac_Edtr_ToolbarController::sharedToolbarController()
{
    auto& shared = sharedSlot();
    // Made without a parent, so no other widget deletes it; releaseShared does.
    if (!shared)
        shared = new QUBMac_Edtr_ToolbarController;
    return shared;
}

void QUBMac_Edtr_ToolbarController::releaseShared()
{
    // Does nothing when no window exists. A window made afterwards starts without the commands set
    // on the old one.
    delete sharedSlot().data();
}

QUBuBitmapButton* QUBMac_Edtr_ToolbarController::button(Button which) const
{
    // at() throws for a button that is not in the map, where operator[] would insert a null
    // pointer.
    return m_buttons.at(which);
}

void QUBMac_Edtr_ToolbarController::setAction(Button which, std::function<void()> action)
{
    m_actions[which] = std::move(action);
    // The group may have been switched on before the command arrived: after
    // setEditingEnabled(true), setting a command for Curve enables it at once, and setting an
    // empty one disables it. Other buttons keep their state.
    if (isEditingButton(which))
        button(which)->setEnabled(m_editingEnabled && hasAction(which));
}

bool QUBMac_Edtr_ToolbarController::hasAction(Button which) const
{
    const auto action = m_actions.find(which);
    // An entry may exist and still hold an empty function, so both are checked.
    return action != m_actions.end() && action->second;
}

void QUBMac_Edtr_ToolbarController::setGroupEnabled(std::initializer_list<Button> group,
                                                    bool enabled)
{
    for (Button which : group)
        button(which)->setEnabled(enabled);
}

void QUBMac_Edtr_ToolbarController::setSaveEnabled(bool enabled)
{
    setGroupEnabled({Save, SaveAs}, enabled);
}

void QUBMac_Edtr_ToolbarController::setEditingEnabled(bool enabled)
{
    // Kept so that setAction can later give a correction button the state of its group.
    m_editingEnabled = enabled;
    for (Button which : kEditingGroup)
        button(which)->setEnabled(enabled && hasAction(which));
}

bool QUBMac_Edtr_ToolbarController::isEditingButton(Button which)
{
    return std::find(kEditingGroup.begin(), kEditingGroup.end(), which) != kEditingGroup.end();
}

void QUBMac_Edtr_ToolbarController::setZoomingEnabled(bool enabled)
{
    setGroupEnabled({ActualSize, Fit2Screen, ZoomIn, ZoomOut}, enabled);
}

void QUBMac_Edtr_ToolbarController::setNavigationEnabled(bool enabled)
{
    setGroupEnabled({First, Last, Next, Prev}, enabled);
}

void QUBMac_Edtr_ToolbarController::showProgress(bool shown)
{
    m_progress->setVisible(shown);
}

} // namespace editor
