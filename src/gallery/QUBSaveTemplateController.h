// The small modal dialog that asks for one name: of a favourite template when the page is saved
// as a template, and of a new favourite category. Both template windows use the one dialog; each
// caller sets the title before running it and reads the name afterwards. GUI thread only.
#pragma once

#include "gallery/TemplateServices.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

class QUBSaveTemplateController : public QDialog {
    Q_OBJECT
public:
    explicit QUBSaveTemplateController(QWidget* parent = nullptr);
    ~QUBSaveTemplateController() override;

    // Shows the dialog centred on the screen and waits until it closes: true after OK with a
    // name, false after Cancel or the window's close control. The field keeps its text between
    // runs.
    bool runModal();
    // The name the last OK accepted.
    const QString& templateName() const { return m_templateName; }

    QLineEdit* textField() const { return m_textField; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // OK: an empty name, or one that is not a single plain file name, is refused with an alert
    // and the dialog stays open.
    void onClickOKButton();
    void onClickCancelButton();

private:
    bool m_blResponse = false;
    QString m_templateName;
    QLineEdit* m_textField = nullptr; // owned by the dialog
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The name dialog as the template windows ask for it: the one dialog, shared by both windows.
class SaveTemplateNameDialog : public ITemplateNameDialog {
public:
    explicit SaveTemplateNameDialog(std::shared_ptr<QUBSaveTemplateController> dialog);
    bool runModal(const QString& title, QString* name) override;

private:
    std::shared_ptr<QUBSaveTemplateController> m_dialog;
};
