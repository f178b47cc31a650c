// The preferences dialog: undo levels, alignment within the safe area and the album folder,
// with the print margins and the working image size it loads, checks and saves with them. The
// values come from the profile store and go back only when OK finds every value valid.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Stepper;
class CProfileStore;
class QWidget;
class TextField;

// The delegate of the dialog window; made by the controller on the first Preferences command and
// kept for the program's life. GUI thread only.
class QUBMacPreferencesController : public QObject {
    Q_OBJECT
public:
    // What the album-folder button asks: a folder, starting in the one given; empty when
    // cancelled. Tests answer it.
    using FolderChooser = std::function<QString(const QString& startFolder)>;

    static constexpr int kDefaultUndoLevel = 10;
    static constexpr double kDefaultMargin = 0.25;
    static constexpr int kDefaultImageSize = 2;

    explicit QUBMacPreferencesController(CProfileStore& profile);
    ~QUBMacPreferencesController() override;

    QDialog* window() const;
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }

    // Loading: titles, defaults, the profile, the controls, the formatters.
    void awakeFromNib();
    void setPreferencesDialog();
    void hideGroupBoxes();
    // The size that holds the dialog with any of its pages.
    QSize sizeForAllPages();
    // Shows the dialog's page of the index.
    void setPrefSelection(int index);
    // The profile entries of the dialog, read and written.
    void getCurrentPreferences();
    void setChangedPreferences();
    // A non-empty string of the digits 0 to 9 with at most one '.'.
    static bool isInteger(const QString& text);

    // Control actions.
    void onEnterUndolevel();
    void onChangeSafeAlign();
    void onRadioWrkImgSize();
    void onEnWrkImgCustSize();
    void onPrnMarLeft();
    void onPrnMarTop();
    void onSelPrefsCombobox();
    void onBrowseBtnClicked();
    void onPrefsOK();
    void onPrefsCancel();
    void onChangeUndoStepper() {}
    void onChangeWrkImgStepper() {}
    void onRadioChoLang() {}
    // The alignment check box follows the profile (the page view's menu may have changed it).
    void windowDidBecomeKey();

    // ---- Fields, in the dialog's order ----
    QGroupBox* otlGBChoLang = nullptr;
    QGroupBox* otlGBPrnMar = nullptr;
    QGroupBox* otlGBUndolevel = nullptr;
    QGroupBox* otlGBWrkImgSz = nullptr;
    QGroupBox* otlAlbumPathBox = nullptr;
    QLineEdit* txtAlbumPath = nullptr;
    QPushButton* btnBrowseProjectPath = nullptr;
    QDialog* otlPrefsWindow = nullptr;
    QLineEdit* otlPrnMarLeft = nullptr;
    QLineEdit* otlPrnMarTop = nullptr;
    QButtonGroup* otlRadioChoLang = nullptr;
    QButtonGroup* otlRadioWrkImgSize = nullptr;
    QCheckBox* otlSafeAlign = nullptr;
    QComboBox* otlSelPrefs = nullptr;
    QComboBox* otlSort = nullptr;
    Stepper* otlStepperUndolevel = nullptr;
    Stepper* otlStepperWrkSize = nullptr;
    TextField* otlTextUndolevel = nullptr;
    TextField* otlTextWrkSize = nullptr;
    QLabel* otlLeft = nullptr;
    QLabel* otlTop = nullptr;
    QLabel* otlUndo = nullptr;
    // The range of the undo levels, beside its stepper.
    QLabel* otlUndoRange = nullptr;
    QPushButton* otlOk = nullptr;
    QPushButton* otlCancel = nullptr;
    QRadioButton* otlFullImage = nullptr;
    QRadioButton* otlCustomImage = nullptr;
    QGroupBox* otlGBPrfs = nullptr;
    double dCurPrntLeft = kDefaultMargin;
    double dCurPrntTop = kDefaultMargin;
    int siCurUndoLevel = kDefaultUndoLevel;
    int siCurSafeAlign = 0;
    int siCurImgSz = kDefaultImageSize;
    int siImgSz = kDefaultImageSize;
    int nCurSel = 0;
    double dDispPrntLeft = kDefaultMargin;
    double dDispPrntTop = kDefaultMargin;
    int siDispUndoLevel = kDefaultUndoLevel;
    int siDispSafeAlign = 0;
    int siDispImgSz = kDefaultImageSize;
    double dChPrntLeft = kDefaultMargin;
    double dChPrntTop = kDefaultMargin;
    int siChUndoLevel = kDefaultUndoLevel;
    int siChSafeAlign = 0;
    int siChImgSz = kDefaultImageSize;
    bool bPrnMarLeft = true;
    bool bPrnMarTop = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    void showEnteredValues();
    void showUndoLevel(int value);
    void showCustomSize(int value);
    void checkMargin(QLineEdit* field, double& entered, bool& isNumber);
    void alert(const QString& key);
    QString defaultAlbumPath() const;

    CProfileStore& m_profile;
    std::unique_ptr<QDialog> m_window;
    FolderChooser m_chooseFolder;
};
