/*
 * Holds at most one editing mode and replaces it on request. Saves, tool choices and the enter,
 * leave and exit calls go straight to that mode; those with a result answer false while there is
 * none. A switch first lets the old mode exit, asking beforehand when the document has unsaved
 * changes, then empties the document's undo history, and only then makes and enters the new mode.
 * A cancelled question or a failed save ends the switch before anything is replaced.
 */
#include "enhancement/modes/CAppModeManager.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CColorCorrectMode.h"
#include "enhancement/modes/CLassoMode.h"
#include "enhancement/modes/CNormalMode.h"
#include "enhancement/modes/ModeHost.h"

#include "UndoManager/core/CUndoManager.h"
#include "platform/Alert.h"

namespace enhancement {

namespace {

// The tool a mode chosen again starts with.
drawAction defaultToolOf(int kind)
{
    return kind == CAppModeManager::kTouchUp ? cloneStamp : pen;
}

// The question before a mode with unsaved changes is left: Yes (save), No (discard), Cancel.
int askToSave(const QUBMacEnhancementDocument& document)
{
    return platform::Alert::question(QStringLiteral("IDS_TITLE_UNSAVED_CHANGES"),
                                     QStringLiteral("IDS_SAVE_MSG"), {document.docName()})
        .withButtons(QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Cancel"))
        .run();
}

} // namespace

CAppModeManager::~CAppModeManager() = default;

std::unique_ptr<IAppMode> CAppModeManager::makeMode(int kind) const
{
    switch (kind) {
    case kTouchUp: return std::make_unique<CNormalMode>(m_parts);
    case kLasso: return std::make_unique<CLassoMode>(m_parts);
    case kColorCorrect: return std::make_unique<CColorCorrectMode>(m_parts);
    default: return nullptr;
    }
}

bool CAppModeManager::OnEnter()
{
    return m_pCurMode && m_pCurMode->OnEnter();
}

bool CAppModeManager::OnLeave()
{
    return m_pCurMode && m_pCurMode->OnLeave();
}

bool CAppModeManager::OnExit()
{
    return m_pCurMode && m_pCurMode->OnExit(true);
}

bool CAppModeManager::OnSave()
{
    return m_pCurMode && m_pCurMode->OnSave(true);
}

void CAppModeManager::SelectTool(drawAction action)
{
    if (m_pCurMode)
        m_pCurMode->SelectTool(action);
}

void CAppModeManager::restoreModeButtons() const
{
    const int kind = currentKind();
    // Turns off the button of a mode that was asked for but not entered. When the lasso mode (1)
    // stays, for example, buttons 0 and 2 go off.
    for (int other = kTouchUp; other <= kColorCorrect; ++other) {
        if (other != kind)
            m_parts.host.updateModeButton(other, false);
    }
}

bool CAppModeManager::ChangeMode(int kind)
{
    // Past this check makeMode cannot return null, so its result is used below without a test.
    if (kind < kTouchUp || kind > kColorCorrect)
        return false;
    const bool same = m_pCurMode && m_pCurMode->m_nModeType == kind;
    QUBMacEnhancementDocument* document = QUBMacEnhancementDocument::current();
    if (m_pCurMode && !same) {
        if (!document) {
            m_pCurMode->OnExit(false);
        } else if (!document->isDocumentEdited()) {
            m_pCurMode->OnExit(false);
            document->updateChangeCount(platform::ChangeCleared);
        } else {
            const int answer = askToSave(*document);
            if (answer == platform::Alert::DefaultReturn) {
                // A cancelled save panel or a failed write makes OnExit return before it cleans
                // up, so the old mode goes on with its work intact.
                if (!m_pCurMode->OnExit(true)) {
                    restoreModeButtons();
                    return false;
                }
                document->updateChangeCount(platform::ChangeCleared);
            } else if (answer == platform::Alert::AlternateReturn) {
                m_pCurMode->OnExit(false);
                document->updateChangeCount(platform::ChangeCleared);
            } else {
                restoreModeButtons();
                return false;
            }
        }
    }
    if (same)
        m_pCurMode->SelectTool(defaultToolOf(kind));
    m_pCurMode.reset();
    if (document) {
        // The exit above may have removed shapes or replaced the photo, so steps recorded before
        // it no longer fit the document.
        if (gUndoManager && gUndoManager->FindActionManager(document))
            gUndoManager->ClearTarget(document);
        document->registerWithUndoManager();
        m_parts.host.clearViewLastAction();
    }
    m_pCurMode = makeMode(kind);
    // Without this the field would keep its default 0, and currentKind and the test for the same
    // mode would take every mode for touch-up.
    m_pCurMode->m_nModeType = kind;
    m_pCurMode->OnEnter();
    m_parts.host.undoStateChanged();
    return true;
}

} // namespace enhancement
