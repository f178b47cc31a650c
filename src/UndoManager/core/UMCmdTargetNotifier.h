// The default notifier: a document target is marked edited or clean; other targets are left alone.
#pragma once

#include "UndoManager/core/UMNotificationData.h"

void UMCmdTargetNotifier(UMTarget* target, const UMNotificationData& data);

// The notifier that page documents pass when they register (UMCmdTargetNotifier).
extern undo::core::UMNotifyFn gUMDefaultNotifier;
