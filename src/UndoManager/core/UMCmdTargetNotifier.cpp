/*
 * Passes the dirty flag of a notification on as a document change count; a null target or one of
 * another type fails the cast and is ignored.
 */
#include "UndoManager/core/UMCmdTargetNotifier.h"

#include "UndoManager/core/UMDocumentTarget.h"
#include "platform/Document.h"

undo::core::UMNotifyFn gUMDefaultNotifier = UMCmdTargetNotifier;

void UMCmdTargetNotifier(UMTarget* target, const UMNotificationData& data)
{
    if (auto* document = dynamic_cast<UMDocumentTarget*>(target))
        document->updateChangeCount(data.dirty ? platform::ChangeDone : platform::ChangeCleared);
}
