// The ordering's diagnostics: "jorv.ordering" (steps, request roots, reply sizes, error codes)
// and "jorv.ordering.bodies", off by default, for request and reply bodies with their secrets
// blanked.
#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcOrdering)
Q_DECLARE_LOGGING_CATEGORY(lcOrderingBodies)

namespace ordering::orderinglog {

// The most of a body the log shows.
inline constexpr qsizetype kLoggedBodyChars = 64 * 1024;

// The body's head (kLoggedBodyChars) with the text of every element that holds a session id,
// password, security answer, personal address or contact detail replaced by "***", also of one
// the cut leaves open.
QString blanked(const QString& body);

// The name of the document's root element (after the declaration and DOCTYPE), for the log;
// empty when there is none.
QString rootName(const QString& document);

} // namespace ordering::orderinglog
