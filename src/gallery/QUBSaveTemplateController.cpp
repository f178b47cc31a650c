/*
 * Asks for one name in a modal dialog and hands it back only if it is usable. The constructor
 * builds the field and buttons once, and runModal() resets the answer, centres the window and
 * blocks until it closes. The OK handler checks the name and keeps the dialog open on a refusal;
 * the answer and the name are shared state that the handlers write and the caller reads
 * afterwards. SaveTemplateNameDialog wraps this for callers that work through an interface.
 */
#include "gallery/QUBSaveTemplateController.h"

#include "gallery/TemplateFiles.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

void refuseName(const QString& textKey)
{
    platform::Alert::error(textKey).run();
}

} // namespace

QUBSaveTemplateController::QUBSaveTemplateController(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveFavouriteTemplate"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(platform::Strings::localized(QStringLiteral("IDS_TEMPLATE_NAME")),
                             this);
    column->addWidget(label);
    m_textField = new QLineEdit(this);
    m_textField->setObjectName(QStringLiteral("pTextField"));
    m_textField->setMinimumWidth(260);
    label->setBuddy(m_textField);
    column->addWidget(m_textField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(platform::Strings::localized(QStringLiteral("Cancel")), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_ok = new QPushButton(platform::Strings::localized(QStringLiteral("OK")), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    // Makes Enter in the field act as OK.
    m_ok->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { onClickOKButton(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { onClickCancelButton(); });
}

QUBSaveTemplateController::~QUBSaveTemplateController() = default;

bool QUBSaveTemplateController::runModal()
{
    // The dialog is reused, and its close control rejects it without calling
    // onClickCancelButton(). Without this reset, such a close would return the true of an earlier
    // run.
    m_blResponse = false;
    // The size has to be settled before the frame is centred.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    m_textField->setFocus();
    exec();
    return m_blResponse;
}

void QUBSaveTemplateController::onClickOKButton()
{
    const QString typed = m_textField->text();
    if (typed.isEmpty()) {
        refuseName(QStringLiteral("IDS_ALDATA_ISEMPTYMSG_ADDTOFAV"));
        return;
    }
    // The name becomes one file or folder in a collection: one plain path component.
    if (!gallery::templates::isPlainName(typed)) {
        refuseName(QStringLiteral("IDS_TEMPLATE_BADNAME"));
        return;
    }
    // Stored only after both checks, so a refused or cancelled run leaves the last accepted name
    // in place.
    m_templateName = typed;
    m_blResponse = true;
    accept();
}

void QUBSaveTemplateController::onClickCancelButton()
{
    m_blResponse = false;
    reject();
}

SaveTemplateNameDialog::SaveTemplateNameDialog(std::shared_ptr<QUBSaveTemplateController> dialog)
    : m_dialog(std::move(dialog))
{
}

bool SaveTemplateNameDialog::runModal(const QString& title, QString* name)
{
    if (!m_dialog)
        return false;
    m_dialog->setWindowTitle(title);
    const bool accepted = m_dialog->runModal();
    // The caller's string is written only on acceptance, and a null name is allowed.
    if (accepted && name)
        *name = m_dialog->templateName();
    return accepted;
}
