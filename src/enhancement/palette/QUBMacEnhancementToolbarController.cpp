#include "enhancement/palette/QUBMacEnhancementToolbarController.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/modes/ModeSave.h"
#include "enhancement/palette/ToleranceField.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace enhancement {

namespace {

QUBMacEnhancementToolbarController* sharedPalette = nullptr;

QUBMacEnhancementToolbarController::Terminate& terminateHook()
{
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
    platform::AlertRequest request;
    request.style = platform::AlertStyle::Question;
    request.titleKey = QStringLiteral("IDS_TITLE_UNSAVED_CHANGES");
    request.textKey = textKey;
    request.textArguments = {path};
    request.defaultButtonKey = QStringLiteral("Yes");
    request.alternateButtonKey = QStringLiteral("No");
    return platform::Alert::run(request) == platform::Alert::DefaultReturn;
}

} // namespace

QUBMacEnhancementToolbarController*
QUBMacEnhancementToolbarController::sharedEnhancementToolbarController()
{
    return sharedPalette;
}

void QUBMacEnhancementToolbarController::setTerminate(Terminate terminate)
{
    terminateHook() = std::move(terminate);
}

QUBMacEnhancementToolbarController::QUBMacEnhancementToolbarController(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    sharedPalette = this;
    setObjectName(QStringLiteral("QUBMacEnhancementToolbarContent"));
    setWindowTitle(QStringLiteral("Jorv Enhancement"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    m_saveAs = addButton(QStringLiteral("Save"),
                         &QUBMacEnhancementToolbarController::onSaveAsSelected);
    layout->addSpacing(12);
    m_enhancementMode = addButton(QStringLiteral("IDS_ENH_MODE_COLOUR"),
                                  &QUBMacEnhancementToolbarController::onEnhancementModeSelected);
    m_lassoMode = addButton(QStringLiteral("IDS_ENH_MODE_LASSO"),
                            &QUBMacEnhancementToolbarController::onLassoModeSelected);
    m_touchUpMode = addButton(QStringLiteral("IDS_ENH_MODE_TOUCHUP"),
                              &QUBMacEnhancementToolbarController::onTouchUpModeSelected);
    for (QToolButton* mode : {m_enhancementMode, m_lassoMode, m_touchUpMode})
        mode->setCheckable(true);
    layout->addSpacing(12);
    m_undo = addButton(QStringLiteral("Undo"), &QUBMacEnhancementToolbarController::onUndoSelected);
    m_redo = addButton(QStringLiteral("Redo"), &QUBMacEnhancementToolbarController::onRedoSelected);
    layout->addSpacing(12);
    m_zoomOut = addButton(QStringLiteral("Zoom Out"),
                          &QUBMacEnhancementToolbarController::onZoomOutSelected);
    m_zoomIn = addButton(QStringLiteral("Zoom In"),
                         &QUBMacEnhancementToolbarController::onZoomInSelected);
    m_actSize = addButton(QStringLiteral("Actual Size"),
                          &QUBMacEnhancementToolbarController::onActualSizeSelected);
    m_fitToScreen = addButton(QStringLiteral("Fit to Screen"),
                              &QUBMacEnhancementToolbarController::onFitToScreenSelected);
    for (QToolButton* button : {m_saveAs, m_enhancementMode, m_lassoMode, m_touchUpMode, m_undo,
                                m_redo, m_zoomOut, m_zoomIn, m_actSize, m_fitToScreen})
        layout->addWidget(button);
    m_tolerance = new QLabel(platform::Strings::localized(QStringLiteral("Tolerance")), this);
    m_tolText = new ToleranceField(this);
    m_tolText->setMaximumWidth(48);
    auto* formatter = new ToleranceFormatter(m_tolText);
    formatter->hasNegative(false);
    formatter->setMaxCharsAllowed(3);
    formatter->attachTo(m_tolText);
    m_toleranceError = new QLabel(this);
    connect(m_tolText, &QLineEdit::inputRejected, this,
            [this, formatter] { m_toleranceError->setText(formatter->lastError()); });
    connect(m_tolText, &QLineEdit::textEdited, m_toleranceError, &QLabel::clear);
    connect(m_tolText, &QLineEdit::returnPressed, this,
            &QUBMacEnhancementToolbarController::onToleranceTxt);
    connect(m_tolText, &QUBMac_Edtr_TextField::action, this,
            &QUBMacEnhancementToolbarController::onToleranceTxt);
    layout->addSpacing(12);
    layout->addWidget(m_tolerance);
    layout->addWidget(m_tolText);
    layout->addWidget(m_toleranceError);
    m_tolerance->hide();
    m_tolText->hide();
    m_docName = new QLabel(this);
    m_docName->setMinimumWidth(200);
    layout->addWidget(m_docName, 1);
    m_back = addButton(QStringLiteral("IDS_ENH_BACK"),
                       &QUBMacEnhancementToolbarController::onBackToQUBSelected);
    layout->addWidget(m_back);
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    m_enhancementMode->setChecked(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(kPaletteGrey, kPaletteGrey, kPaletteGrey));
    setPalette(colours);
    setAutoFillBackground(true);
    // The mode that is on reads at a glance.
    setStyleSheet(QStringLiteral(
        "QToolButton:checked { background: #3d6fb6; color: white; border: 1px solid #244a80;"
        " border-radius: 3px; padding: 3px 6px; }"));
}

QUBMacEnhancementToolbarController::~QUBMacEnhancementToolbarController()
{
    if (sharedPalette == this)
        sharedPalette = nullptr;
}

QToolButton* QUBMacEnhancementToolbarController::addButton(
    const QString& key, void (QUBMacEnhancementToolbarController::*command)())
{
    auto* button = new QToolButton(this);
    button->setText(platform::Strings::localized(key));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(button, &QToolButton::clicked, this, command);
    return button;
}

void QUBMacEnhancementToolbarController::showEnhancementToolbar()
{
    show();
    raise();
}

void QUBMacEnhancementToolbarController::updateColorCorrectCtrls(bool on)
{
    m_enhancementMode->setChecked(on);
}

void QUBMacEnhancementToolbarController::updateLassoCtrls(bool on)
{
    m_lassoMode->setChecked(on);
}

void QUBMacEnhancementToolbarController::updateNormalCtrls(bool on)
{
    m_touchUpMode->setChecked(on);
}

void QUBMacEnhancementToolbarController::updateModeButton(int kind, bool on)
{
    if (kind == CAppModeManager::kColorCorrect)
        updateColorCorrectCtrls(on);
    else if (kind == CAppModeManager::kLasso)
        updateLassoCtrls(on);
    else if (kind == CAppModeManager::kTouchUp)
        updateNormalCtrls(on);
}

void QUBMacEnhancementToolbarController::onUpdateEditUndo()
{
    if (QUBDrawView* view = drawView(); view && view->enhancementDocument())
        m_undo->setEnabled(view->canDoUndo());
}

void QUBMacEnhancementToolbarController::onUpdateEditRedo()
{
    if (QUBDrawView* view = drawView(); view && view->enhancementDocument())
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

QUBMacEnhancementDocument* QUBMacEnhancementToolbarController::document()
{
    return CAppModeManager::currentDocument();
}

QUBMacEnhancementDrawWindowController* QUBMacEnhancementToolbarController::windowController()
{
    return QUBMacEnhancementDrawWindowController::of(document());
}

QUBDrawView* QUBMacEnhancementToolbarController::drawView()
{
    QUBMacEnhancementDrawWindowController* window = windowController();
    return window ? window->otlDrawView() : nullptr;
}

bool QUBMacEnhancementToolbarController::captured()
{
    QUBMacEnhancementDrawWindowController* window = windowController();
    return window && window->otlCapture() != 0;
}

void QUBMacEnhancementToolbarController::onSaveAsSelected()
{
    QUBMacEnhancementDocument* doc = document();
    if (captured() || !drawView() || !doc || !doc->isDocumentEdited())
        return;
    if (answeredYes(QStringLiteral("IDS_SAVE_MSG"), doc->docName()) && g_AppModeManager)
        g_AppModeManager->OnSave();
}

void QUBMacEnhancementToolbarController::onEnhancementModeSelected()
{
    if (captured()) {
        updateColorCorrectCtrls(g_AppModeManager && g_AppModeManager->currentKind() == 2);
        return;
    }
    if (g_AppModeManager)
        g_AppModeManager->ChangeMode(CAppModeManager::kColorCorrect);
}

void QUBMacEnhancementToolbarController::onLassoModeSelected()
{
    if (captured()) {
        updateLassoCtrls(g_AppModeManager && g_AppModeManager->currentKind() == 1);
        return;
    }
    if (g_AppModeManager)
        g_AppModeManager->ChangeMode(CAppModeManager::kLasso);
}

void QUBMacEnhancementToolbarController::onTouchUpModeSelected()
{
    if (captured()) {
        updateNormalCtrls(g_AppModeManager && g_AppModeManager->currentKind() == 0);
        return;
    }
    if (g_AppModeManager)
        g_AppModeManager->ChangeMode(CAppModeManager::kTouchUp);
}

void QUBMacEnhancementToolbarController::onUndoSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->onEditUndo();
    onUpdateEditUndo();
    onUpdateEditRedo();
}

void QUBMacEnhancementToolbarController::onRedoSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->onEditRedo();
    onUpdateEditUndo();
    onUpdateEditRedo();
}

void QUBMacEnhancementToolbarController::onZoomOutSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->zoomOutFromPoint();
}

void QUBMacEnhancementToolbarController::onZoomInSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->zoomInToPoint();
}

void QUBMacEnhancementToolbarController::onActualSizeSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->zoomToActualSizeFromPoint();
}

void QUBMacEnhancementToolbarController::onFitToScreenSelected()
{
    if (QUBDrawView* view = drawView(); view && !captured())
        view->DoZoomFitToScreen(1.25f);
}

void QUBMacEnhancementToolbarController::onBackToQUBSelected()
{
    QUBMacEnhancementDocument* doc = document();
    if (!drawView() || !doc)
        return;
    if (doc->isDocumentEdited() && answeredYes(QStringLiteral("IDS_ENH_BACK_MSG"), doc->docName())
        && (!g_AppModeManager || !g_AppModeManager->OnSave()))
        return;
    doc->updateChangeCount(platform::ChangeCleared);
    postEnhancementTermination();
    if (terminateHook())
        terminateHook()();
}

void QUBMacEnhancementToolbarController::onToleranceTxt()
{
    const int value = m_tolText->text().toInt();
    if (ToleranceField::clampTolerance(value) != value)
        m_tolText->setText(QString::number(ToleranceField::clampTolerance(value)));
}

} // namespace enhancement
