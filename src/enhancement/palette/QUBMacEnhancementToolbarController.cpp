/*
 * Builds the palette window and turns its buttons into commands on whatever document and drawing
 * view are current at the click. Mode changes and saves go through the application's mode manager,
 * while undo and zoom go straight to the view. Most of these commands do nothing while the mouse
 * is captured, so that a drag under way is not disturbed. Back and the designer's quit both settle
 * unsaved changes first and then meet in end(), which notifies the designer before it runs the
 * terminate hook.
 */
#include "enhancement/palette/QUBMacEnhancementToolbarController.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/palette/PaletteToleranceControls.h"
#include "enhancement/palette/ToleranceField.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/DocumentRoute.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"
#include "platform/WindowStacking.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace enhancement {

namespace {

QUBMacEnhancementToolbarController::Terminate& terminateHook()
{
    // The quit is queued rather than called directly, so the click or quit request that led here
    // returns before the event loop ends.
    static QUBMacEnhancementToolbarController::Terminate terminate = [] {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    };
    return terminate;
}

// The palette's grey.
constexpr int kPaletteGrey = int(0.74 * 255 + 0.5);

// Yes or No to a question about the document's unsaved changes.
bool answeredYes(const QString& textKey, const QString& path)
{
    // Any answer but the default one counts as No.
    return platform::Alert::question(QStringLiteral("IDS_TITLE_UNSAVED_CHANGES"), textKey, {path})
               .run()
        == platform::Alert::DefaultReturn;
}

} // namespace

void QUBMacEnhancementToolbarController::setTerminate(Terminate terminate)
{
    // The hook is static, so it holds for every palette; an empty function makes end() only post
    // its notification.
    terminateHook() = std::move(terminate);
}

QUBMacEnhancementToolbarController::QUBMacEnhancementToolbarController(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    // A panel: in front of the photo, shown while the tool is the active program (a window kept
    // on top of every program would cover the designer after Back).
    platform::WindowStacking::makePanel(this);
    setObjectName(QStringLiteral("QUBMacEnhancementToolbarContent"));
    setWindowTitle(QStringLiteral("Jorv Enhancement"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    // addButton only creates and connects a button. Its place in the row comes from the layout
    // calls further down, so the order of creation here does not matter to the user.
    m_saveAs = addButton("TB_Save", "IDS_ENH_TIP_SAVE",
                         &QUBMacEnhancementToolbarController::onSaveAsSelected);
    m_enhancementMode = addButton("GL_ColorBalance", "IDS_ENH_MODE_COLOUR",
                                  &QUBMacEnhancementToolbarController::onEnhancementModeSelected);
    m_lassoMode = addButton("GL_Lasso", "IDS_ENH_MODE_LASSO",
                            &QUBMacEnhancementToolbarController::onLassoModeSelected);
    m_touchUpMode = addButton("EN_TouchUp", "IDS_ENH_MODE_TOUCHUP",
                              &QUBMacEnhancementToolbarController::onTouchUpModeSelected);
    // The mode buttons stay on once pressed; the mode manager turns the others off.
    for (QUBuBitmapButton* mode : {m_enhancementMode, m_lassoMode, m_touchUpMode})
        mode->setButtonType(QUBuBitmapButton::RadioButton);
    m_undo = addButton("TB_Undo", "IDS_ENH_TIP_UNDO",
                       &QUBMacEnhancementToolbarController::onUndoSelected);
    m_redo = addButton("TB_Redo", "IDS_ENH_TIP_REDO",
                       &QUBMacEnhancementToolbarController::onRedoSelected);
    m_zoomOut = addButton("TB_ZoomOut", "IDS_ENH_TIP_ZOOM_OUT",
                          &QUBMacEnhancementToolbarController::onZoomOutSelected);
    m_zoomIn = addButton("TB_ZoomIn", "IDS_ENH_TIP_ZOOM_IN",
                         &QUBMacEnhancementToolbarController::onZoomInSelected);
    m_actSize = addButton("TB_ActualSize", "IDS_ENH_TIP_ACTUAL_SIZE",
                          &QUBMacEnhancementToolbarController::onActualSizeSelected);
    m_fitToScreen = addButton("TB_FitToScreen", "IDS_ENH_TIP_FIT",
                              &QUBMacEnhancementToolbarController::onFitToScreenSelected);
    // Groups: save; the modes; undo and redo; the zoom commands.
    for (QUBuBitmapButton* button :
         {m_saveAs, m_enhancementMode, m_lassoMode, m_touchUpMode, m_undo, m_redo, m_zoomOut,
          m_zoomIn, m_actSize, m_fitToScreen}) {
        // The gap goes in front of the first button of each group after save, so a button added at
        // the start of a group has to take over this test.
        if (button == m_enhancementMode || button == m_undo || button == m_zoomOut)
            layout->addSpacing(12);
        layout->addWidget(button);
    }
    m_tolerance = new QLabel(platform::Strings::localized(QStringLiteral("Tolerance")), this);
    m_tolText = new ToleranceField(this);
    m_tolText->setMaximumWidth(48);
    auto* formatter = new ToleranceFormatter(m_tolText);
    formatter->hasNegative(false);
    // Three characters are enough for 255 but also let 999 through; onToleranceTxt clamps such a
    // value when the entry is finished.
    formatter->setMaxCharsAllowed(3);
    formatter->attachTo(m_tolText);
    m_toleranceError = new QLabel(this);
    // The formatter's message appears beside the field when an edit is refused.
    connect(m_tolText, &QLineEdit::inputRejected, this,
            [this, formatter] { m_toleranceError->setText(formatter->lastError()); });
    // textEdited comes only from the user's edits, not from setText, so a value set by the program
    // leaves the message standing.
    connect(m_tolText, &QLineEdit::textEdited, m_toleranceError, &QLabel::clear);
    connect(m_tolText, &QLineEdit::returnPressed, this,
            &QUBMacEnhancementToolbarController::onToleranceTxt);
    // The field emits action after an arrow key or wheel step, so stepped values pass the same
    // clamp as typed ones.
    connect(m_tolText, &QUBMac_Edtr_TextField::action, this,
            &QUBMacEnhancementToolbarController::onToleranceTxt);
    layout->addSpacing(12);
    layout->addWidget(m_tolerance);
    layout->addWidget(m_tolText);
    layout->addWidget(m_toleranceError);
    // Hidden explicitly, because Qt would otherwise show the children together with the palette.
    // They appear when showTolerance(true, ...) is called on the controls made below.
    m_tolerance->hide();
    m_tolText->hide();
    m_toleranceControls = std::make_unique<PaletteToleranceControls>(m_tolerance, m_tolText);
    m_docName = new QLabel(this);
    m_docName->setMinimumWidth(200);
    // The stretch of 1 gives the file name all the spare width and keeps the back button at the
    // far end.
    layout->addWidget(m_docName, 1);
    m_back = addButton("EN_Back", "IDS_ENH_BACK",
                       &QUBMacEnhancementToolbarController::onBackToQUBSelected);
    layout->addWidget(m_back);
    // Both stay off until onUpdateEditUndo and onUpdateEditRedo find a view with a document that
    // has something to undo or redo.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    // Colour correction is shown as the mode in force before any mode has reported its button.
    m_enhancementMode->setState(1);
    QPalette colours = palette();
    // The grey comes to 189: 0.74 * 255 + 0.5 is 189.2, cut to a whole number. It is painted only
    // because the background is filled automatically.
    colours.setColor(QPalette::Window, QColor(kPaletteGrey, kPaletteGrey, kPaletteGrey));
    setPalette(colours);
    setAutoFillBackground(true);
    // Its own size from the start: the windows may be laid out before it is first shown.
    adjustSize();
}

// Defined here because the header only declares PaletteToleranceControls, and unique_ptr needs the
// complete type to delete it.
QUBMacEnhancementToolbarController::~QUBMacEnhancementToolbarController() = default;

IToleranceControls& QUBMacEnhancementToolbarController::toleranceControls() const
{
    // Made in the constructor and never replaced, so the reference is good for as long as the
    // palette lives.
    return *m_toleranceControls;
}

QUBuBitmapButton* QUBMacEnhancementToolbarController::addButton(
    const char* picture, const char* toolTipKey,
    void (QUBMacEnhancementToolbarController::*command)())
{
    auto* button = new QUBuBitmapButton(this);
    // The picture's name serves twice: "TB_Undo" is the object name and also loads TB_Undo.png
    // from the resources folder. Renaming one therefore renames the other.
    button->setObjectName(QString::fromLatin1(picture));
    button->setImages(QPixmap(platform::Places::path(platform::Place::Resources) + QLatin1Char('/')
                              + QString::fromLatin1(picture) + QStringLiteral(".png")));
    button->setFixedSize(32, 32);
    button->setToolTip(platform::Strings::localized(toolTipKey));
    connect(button, &QAbstractButton::clicked, this, command);
    return button;
}

void QUBMacEnhancementToolbarController::showEnhancementToolbar()
{
    show();
    raise();
}

void QUBMacEnhancementToolbarController::updateColorCorrectCtrls(bool on)
{
    m_enhancementMode->setState(on ? 1 : 0);
}

void QUBMacEnhancementToolbarController::updateLassoCtrls(bool on)
{
    m_lassoMode->setState(on ? 1 : 0);
}

void QUBMacEnhancementToolbarController::updateNormalCtrls(bool on)
{
    m_touchUpMode->setState(on ? 1 : 0);
}

void QUBMacEnhancementToolbarController::updateModeButton(int kind, bool on)
{
    // Sets just the one button that belongs to the kind; the others keep their state, and an
    // unknown kind changes nothing.
    if (kind == CAppModeManager::kColorCorrect)
        updateColorCorrectCtrls(on);
    else if (kind == CAppModeManager::kLasso)
        updateLassoCtrls(on);
    else if (kind == CAppModeManager::kTouchUp)
        updateNormalCtrls(on);
}

void QUBMacEnhancementToolbarController::onUpdateEditUndo()
{
    // Without a view or its document the button keeps the state it had.
    if (QUBDrawView* view = route::currentDrawView(); view && view->enhancementDocument())
        m_undo->setEnabled(view->canDoUndo());
}

void QUBMacEnhancementToolbarController::onUpdateEditRedo()
{
    if (QUBDrawView* view = route::currentDrawView(); view && view->enhancementDocument())
        m_redo->setEnabled(view->canDoRedo());
}

void QUBMacEnhancementToolbarController::showDocName(const QString& path, bool saved)
{
    m_docName->setText(path);
    // White once saved, on a dark backing so that it reads on the palette's grey.
    m_docName->setStyleSheet(saved ? QStringLiteral("color: white; background: #5b5b5b;"
                                                    " padding: 2px 6px; border-radius: 3px;")
                                   : QStringLiteral("color: black; padding: 2px 6px;"));
}

void QUBMacEnhancementToolbarController::onSaveAsSelected()
{
    QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
    // An unedited document never gets as far as the save panel, so pressing save twice in a row
    // asks only once.
    if (route::capturing() || !route::currentDrawView() || !doc || !doc->isDocumentEdited())
        return;
    // The user asked to save: the save panel is the one question (a "save the changes?" before
    // it asked twice).
    doc->app().GetModeManager().OnSave();
}

void QUBMacEnhancementToolbarController::selectMode(
    int kind, void (QUBMacEnhancementToolbarController::*restore)(bool))
{
    CEnhancementApp* program = route::currentApp();
    // The pressed button has already lit itself by the time this runs. If lasso is pressed during
    // a drag in colour correction, the kinds differ, so restore(false) puts the lasso button out
    // again; pressing the current mode's button gives restore(true). Without an application object
    // the button goes out as well.
    if (route::capturing()) {
        (this->*restore)(program && program->GetModeManager().currentKind() == kind);
        return;
    }
    if (program)
        program->GetModeManager().ChangeMode(kind);
}

void QUBMacEnhancementToolbarController::onEnhancementModeSelected()
{
    selectMode(CAppModeManager::kColorCorrect,
               &QUBMacEnhancementToolbarController::updateColorCorrectCtrls);
}

void QUBMacEnhancementToolbarController::onLassoModeSelected()
{
    selectMode(CAppModeManager::kLasso, &QUBMacEnhancementToolbarController::updateLassoCtrls);
}

void QUBMacEnhancementToolbarController::onTouchUpModeSelected()
{
    selectMode(CAppModeManager::kTouchUp, &QUBMacEnhancementToolbarController::updateNormalCtrls);
}

void QUBMacEnhancementToolbarController::onUndoSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->onEditUndo();
    // Both buttons are refreshed, as one undo can use up the last step and at the same time make a
    // redo possible. This also runs when the capture kept the undo from happening.
    onUpdateEditUndo();
    onUpdateEditRedo();
}

void QUBMacEnhancementToolbarController::onRedoSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->onEditRedo();
    // The mirror case of undo: a redo can empty its own list and give undo a step.
    onUpdateEditUndo();
    onUpdateEditRedo();
}

void QUBMacEnhancementToolbarController::onZoomOutSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->zoomOutFromPoint();
}

void QUBMacEnhancementToolbarController::onZoomInSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->zoomInToPoint();
}

void QUBMacEnhancementToolbarController::onActualSizeSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->zoomToActualSizeFromPoint();
}

void QUBMacEnhancementToolbarController::onFitToScreenSelected()
{
    if (QUBDrawView* view = route::currentDrawView(); view && !route::capturing())
        view->DoZoomFitToScreen(1.25f);
}

void QUBMacEnhancementToolbarController::onBackToQUBSelected()
{
    backToDesigner(QStringLiteral("IDS_ENH_BACK_MSG"));
}

bool QUBMacEnhancementToolbarController::onQuitRequested()
{
    QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
    // Unlike the back command, which does nothing without a document, a quit request must be
    // answered, so it ends the tool and reports true.
    if (!route::currentDrawView() || !doc) {
        // Nothing to keep: the tool ends, so that the designer's quit goes on.
        end();
        return true;
    }
    if (doc->isDocumentEdited()) {
        const int answer = platform::Alert::question(QStringLiteral("IDS_TITLE_UNSAVED_CHANGES"),
                                                     QStringLiteral("IDS_ENH_QUIT_MSG"),
                                                     {doc->docName()})
                               .withButtons(QStringLiteral("Yes"), QStringLiteral("No"),
                                            QStringLiteral("Cancel"))
                               .run();
        // Cancel takes the designer's quit back; a save cancelled or failed keeps the work too.
        if (answer == platform::Alert::OtherReturn)
            return false;
        // Yes saves through the current mode, and only a successful save goes on. No matches
        // neither test and falls through to the end without saving.
        if (answer == platform::Alert::DefaultReturn && !doc->app().GetModeManager().OnSave())
            return false;
    }
    // After No the document still counts as edited; clearing the count here marks its changes as
    // given up before the program ends.
    doc->updateChangeCount(platform::ChangeCleared);
    end();
    return true;
}

void QUBMacEnhancementToolbarController::backToDesigner(const QString& questionKey)
{
    QUBMacEnhancementDocument* doc = QUBMacEnhancementDocument::current();
    if (!route::currentDrawView() || !doc)
        return;
    // The order of the tests matters: an unedited document asks nothing, No skips the save and
    // goes on to end, and only Yes followed by an unsuccessful save stays in the tool.
    if (doc->isDocumentEdited() && answeredYes(questionKey, doc->docName())
        && !doc->app().GetModeManager().OnSave())
        return;
    doc->updateChangeCount(platform::ChangeCleared);
    end();
}

void QUBMacEnhancementToolbarController::end()
{
    // Posted before the hook runs, while the program is still there to send it.
    postEnhancementTermination();
    if (terminateHook())
        terminateHook()();
}

void QUBMacEnhancementToolbarController::onToleranceTxt()
{
    const int value = m_tolText->text().toInt();
    // The text is replaced only when clamping changes the number, so a value within the range
    // stays exactly as typed, leading zeros included. Text that is no number, an empty field too,
    // is judged as 0.
    if (ToleranceField::clampTolerance(value) != value)
        m_tolText->setText(QString::number(ToleranceField::clampTolerance(value)));
}

} // namespace enhancement
