// The question a page's script asks with prompt(): the page's text as it is, a field for the
// answer, OK and Cancel, and, where the page has caused dialogs before, a way to show no more of
// them.
#pragma once

#include <QString>

class QWidget;

namespace ordering {

struct PagePromptAnswer {
    enum class Kind { Answered, Cancelled, Stopped };
    Kind kind = Kind::Cancelled;
    // What the user typed (Answered only).
    QString text;
};

// Asks modally, over `parent`'s window. `title` names the page's origin.
PagePromptAnswer askPagePrompt(const QString& title, const QString& prompt,
                               const QString& defaultText, bool offerToStop, QWidget* parent);

} // namespace ordering
