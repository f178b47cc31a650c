/*
 * Puts one page prompt to the user in a dialog that lives on the stack, and turns the way it
 * closed into the returned answer. The call blocks in the dialog's own event loop until then, so
 * the local flag the stop button's handler captures by reference stays alive. Accepting gives the
 * field's text; rejecting gives no text, and the flag says which kind of rejection it was.
 */
#include "ordering/web/PagePromptDialog.h"

#include "platform/Strings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ordering {

PagePromptAnswer askPagePrompt(const QString& title, const QString& prompt,
                               const QString& defaultText, bool offerToStop, QWidget* parent)
{
    using platform::Strings;
    QDialog dialog(parent ? parent->window() : nullptr);
    dialog.setObjectName(QStringLiteral("PagePromptDialog"));
    dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Room for the title, which names the page's origin.
    dialog.setMinimumWidth(360);
    // The widgets below are made without a parent: adding them to this layout makes them children
    // of the dialog, which deletes them.
    auto* layout = new QVBoxLayout(&dialog);
    // The page's text is shown as it is: never markup.
    auto* text = new QLabel(prompt);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* field = new QLineEdit(defaultText);
    field->setObjectName(QStringLiteral("m_pPagePromptTextField"));
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(Strings::localized(QStringLiteral("OK")),
                                         QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(Strings::localized(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    bool stopped = false;
    if (offerToStop) {
        QPushButton* stop = buttons->addButton(
            Strings::localized(QStringLiteral("OOS_STOP_PAGE_MESSAGES")),
            QDialogButtonBox::DestructiveRole);
        stop->setObjectName(QStringLiteral("m_pStopPageMessagesButton"));
        // A button of the destructive role sets off neither accepted nor rejected of the button
        // box, so this one has to close the dialog itself.
        QObject::connect(stop, &QPushButton::clicked, &dialog, [&dialog, &stopped] {
            stopped = true;
            dialog.reject();
        });
    }
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    field->setFocus();
    // OK with an empty field is still Answered, with empty text; Escape ends as Cancelled.
    if (dialog.exec() == QDialog::Accepted)
        return {PagePromptAnswer::Kind::Answered, field->text()};
    return {stopped ? PagePromptAnswer::Kind::Stopped : PagePromptAnswer::Kind::Cancelled, {}};
}

} // namespace ordering
