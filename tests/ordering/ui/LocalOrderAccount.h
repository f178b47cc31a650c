// The customer account the local order server knows from its start (its accounts.json).
#pragma once

#include <QString>

namespace jorv::test {

inline const QString kAccountEmail = QStringLiteral("anna.berg@example.org");
inline const QString kAccountPassword = QStringLiteral("Album-Trial-7");

} // namespace jorv::test
