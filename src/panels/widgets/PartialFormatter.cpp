#include "panels/widgets/PartialFormatter.h"

#include "platform/Strings.h"

#include <QEvent>
#include <QLineEdit>

namespace {

// Notes the field's text and selection before every event that can edit it: keys, input
// methods, pastes from the context menu or the mouse, drops. Focus events are left alone: the
// field's destructor sends one when its line edit part is already gone.
class EditRecorder : public QObject {
public:
    explicit EditRecorder(QLineEdit* field)
        : QObject(field)
        , m_field(field)
    {
        setObjectName(QStringLiteral("EditRecorder"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_field && isEditing(event->type())) {
            if (const auto* formatter = qobject_cast<const PartialFormatter*>(
                    m_field->validator())) {
                const bool selected = m_field->hasSelectedText();
                const int location = selected ? m_field->selectionStart()
                                              : m_field->cursorPosition();
                const int length = selected ? int(m_field->selectedText().size()) : 0;
                formatter->noteOriginal(m_field->text(), location, length);
            }
        }
        return false;
    }

private:
    static bool isEditing(QEvent::Type type)
    {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
        case QEvent::Drop: return true;
        default: return false;
        }
    }

    QLineEdit* m_field;
};

} // namespace

PartialFormatter::PartialFormatter(QObject* parent)
    : QValidator(parent)
{
    if (auto* field = qobject_cast<QLineEdit*>(parent))
        recordEdits(field);
}

void PartialFormatter::attachTo(QLineEdit* field)
{
    field->setValidator(this);
    recordEdits(field);
}

void PartialFormatter::recordEdits(QLineEdit* field)
{
    if (field->findChild<QObject*>(QStringLiteral("EditRecorder"), Qt::FindDirectChildrenOnly))
        return;
    field->installEventFilter(new EditRecorder(field));
}

void PartialFormatter::noteOriginal(const QString& text, int location, int length) const
{
    m_original = text;
    m_location = location;
    m_length = length;
}

QValidator::State PartialFormatter::validate(QString& input, int& pos) const
{
    // A field's text is never nil: an empty field proposes the empty string.
    const QString proposed = input.isNull() ? QStringLiteral("") : input;
    const panels::EditVerdict verdict = judge({proposed, pos, m_original, m_location, m_length});
    m_lastError = verdict.error.isEmpty() ? QString() : platform::Strings::localized(verdict.error);
    return verdict.accepted ? acceptedState(proposed) : Invalid;
}

QValidator::State PartialFormatter::acceptedState(const QString& text) const
{
    return text.isEmpty() ? Intermediate : Acceptable;
}
