// The text keys of the alerts a test hook answered, in the order they were asked: what most
// checks of a dialog's or command's alerts compare.
#pragma once

#include "platform/Alert.h"

#include <QStringList>

namespace jorv::test {

inline QStringList alertKeys(const platform::AlertTestHook& hook)
{
    QStringList keys;
    for (const platform::AlertRecord& record : hook.records())
        keys << record.request.textKey;
    return keys;
}

} // namespace jorv::test
