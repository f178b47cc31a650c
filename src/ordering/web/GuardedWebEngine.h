// The browser engine as the order's web views start it: every connection it makes, whatever
// opened it (a page, a worker, a socket, a peer connection), goes through the process's
// WebTrafficGate, peer connections get no UDP of their own, and a picture a page names in clear
// is not fetched over https instead, so that nothing a page does leaves in clear or goes where no
// https request of it went.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QWebEngineProfile;

namespace ordering {

class WebTrafficGate;

// The process's gate, started as the engine is; it ends with the application (the engine keeps
// its switches for the rest of the process). GUI thread.
WebTrafficGate& webTrafficGate();

// The engine's switches for a gate on `gatePort`, added to `userFlags` (the value of
// QTWEBENGINE_CHROMIUM_FLAGS) without the user's switches that choose where connections go, so
// that none undoes the gate.
QString guardedEngineFlags(const QString& userFlags, quint16 gatePort);

// A new off-the-record profile for the order's views. The first one of the process starts the
// engine with guardedEngineFlags; the environment is as it was afterwards, so that the programs
// the designer starts later meet none of it. Every profile of the process must come from here.
// GUI thread.
std::unique_ptr<QWebEngineProfile> makeGuardedProfile();

} // namespace ordering
