// The one modal dialog in which the user makes a new gallery category or edits one: a name, the
// folder whose pictures the category shows (only ever chosen in the shared open panel) and a
// file-type filter. It adds to or changes the category group of one content kind of the settings
// object; nothing on disk is touched. GUI thread only.
#pragma once

#include <QDialog>
#include <QString>

class CCategoryInfoGrp;
class QComboBox;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QUBuBitmapButton;

class DlgNewCategoryController : public QDialog {
    Q_OBJECT
public:
    // The one instance, made on first use (and anew after it was destroyed); it lives until the
    // program quits.
    static DlgNewCategoryController* sharedInstance();

    // init and awakeFromNib: the window and its controls, kind 0, answer NO, empty info.
    DlgNewCategoryController();
    ~DlgNewCategoryController() override;

    void setThumbMode(int kind) { m_iThumbMode = kind; }
    int thumbMode() const { return m_iThumbMode; }
    // The category the dialog opens with (for an edit: its current name, folder and filter).
    // The texts stay from one run to the next.
    void setCategoryInfo(const QString& name, const QString& path, const QString& filter);

    // Runs the dialog until its window closes; YES when a category was made or changed (also a
    // new category whose folder is gone, which the group does not take).
    bool runModal();
    void initializeDialog();
    // The folder chooser: on confirming, the folder field shows the folder and the name field its
    // last path component.
    void onClickSetPathButton();
    void onClickOKButton();
    void onClickCancelButton();

    // The settings object's group of kinds 2, 3, 4, 6, 7, 8, 11 and 12; null for any other.
    CCategoryInfoGrp* getCategoryInfoGrpForThumbMode(int kind) const;

    // YES: editing the category named by the info; NO: making a new one.
    bool blEditFlag = false;

    QLineEdit* m_CatNameTextField;
    QLineEdit* m_CatPathTextField;
    QComboBox* m_FilesTypeComboBox;
    QLabel* m_CategoryLabel;
    QLabel* m_FilesTypeLabel;
    QPushButton* m_SetPathButton;
    QUBuBitmapButton* m_btnOk;
    QUBuBitmapButton* m_btnCancel;

    bool response() const { return m_blResponse; }

protected:
    // Every way the window closes (OK, Cancel, the close box, Escape) ends the run.
    void done(int result) override;

private:
    void buildWindow();
    void fillFilters();
    // The checks of OK, each with its alert; false leaves the dialog open.
    bool checkFields(const QString& name, const QString& path, const QString& filter);
    // Applies a new category or the edit; false when the name is taken (after the alert).
    bool addCategory(CCategoryInfoGrp* group, const QString& name, const QString& path,
                     const QString& filter);
    bool editCategory(CCategoryInfoGrp* group, const QString& name, const QString& path,
                      const QString& filter);
    void nameTaken();

    bool m_blResponse = false;
    bool m_blStopModal = true;
    int m_iThumbMode = 0;
    QString m_szCategoryName;
    QString m_szPathName;
    QString m_szFilter;
    QEventLoop* m_loop = nullptr;
};
