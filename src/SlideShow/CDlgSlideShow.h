// The slide-show maker: turns the open album's selected pages into a movie ("name.mov") or a
// self-running bundle ("name.app") in a target folder, with an optional sound, first-page and
// last-page picture and a client address. The export run renders the frames into
// "SlideShow_Temp" inside the target folder; when it ends the dialog renders the bundle's
// thumbnail on the GUI thread, writes the movie or bundle on a worker thread of its own while the
// progress stays on screen, removes the frames and registers the folder with the slide-show
// library.
#pragma once

#include "export/NullExportParts.h"
#include "platform/Strings.h"

#include <QDialog>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class CCategoryInfoGrp;
class QAudioOutput;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QMediaPlayer;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QUBMacCMBitmap;
class QWidget;

namespace thumbctrl {
class QUBThumbListCtrl;
}

namespace slideshow {

class ISlideShowHost;
class InfoArchive;

class CDlgSlideShow : public QDialog, public NullExportDialog {
    Q_OBJECT
public:
    // The three choosers of a file.
    enum class Chooser { Audio, FirstPage, LastPage };

    // The host must outlive the dialog.
    explicit CDlgSlideShow(ISlideShowHost& host, QWidget* parent = nullptr);
    ~CDlgSlideShow() override;

    // awakeFromNib: the page list, the name, the stored paths and the client address.
    void awakeFromNib();
    void setInitialValues();

    // Actions.
    void btnMainExePathClk();
    void btnAudioPathClk();
    void btnFirstPagePathClk();
    void btnLastPagePathClk();
    void btnAudioPlayStopClk();
    void onChkAudio();
    void onChkCoverPG();
    void onChkThankuPG();
    void onChkClientURL();
    void chkWaterMarkClk();
    void btnStartStopClk();
    void onCancel() override;
    // The window's close (the e-mail dialog's close of the run is the same here).
    void close() override { QDialog::close(); }
    void fileTypeChanges();
    void clientURLEntered();

    bool validateData();
    void setControls(bool enabled);
    void saveSlideShowSettings();
    void finalProcess();
    void insertInfo(const QString& folder);
    static bool checkForValidPath(const QString& path);

    // panel:shouldShowFilename: for the type pop-up's index and title: folders always, files by
    // their extension (compared exactly). A shown file under an audio title sets m_iAudioIndex.
    bool shouldShowFilename(const QString& path, bool isFolder);
    // The extensions the type pop-up's index and title allow (fileTypeChanges:).
    static QStringList allowedFileTypes(int index, const QString& title);

    // Output (the run's end).
    void createSlideShowMovie();
    void writeSlideShowBundle();
    std::unique_ptr<QUBMacCMBitmap> getPageThumbnailImage();
    // The archive of the output: the movie's ("FileInfo", "AlbumInfo") or the bundle's (all keys).
    InfoArchive movieArchive() const;
    InfoArchive bundleArchive() const;
    // The frame files of the selected pages, in order.
    QStringList frameFiles() const;
    // The number of pages selected in the page list.
    int selectedPageCount() const;
    QString frameFolder() const;

    // IExportDialog: the slide-show run's part (the export and e-mail parts do nothing here).
    QObject* dialogObject() override { return this; }
    exportlib::ExportDialogFields fields() const override;
    void setGenerateEnabled(bool enabled) override;
    void onUpdateExportLPARAM(int wParam, int lParam) override;
    using NullExportDialog::onUpdateProgressBar;
    void onUpdateProgressBar(int exported, const QString& status) override;
    void setWindowTitle(const QString& title) override { QDialog::setWindowTitle(title); }
    int getssMovieState() const override;
    QString getSSPath() const override;
    void playBundle(const QString& path) override;
    bool slideShowWritten() const override { return m_outputWritten; }

    // A worker writes the output.
    bool writingOutput() const { return m_writing; }
    // A sound of the audio chooser is being previewed.
    bool previewing() const { return soundFile != nullptr; }

    // Fields the dialog keeps.
    bool m_bAudioAppPath = false;
    bool m_bCoverAppPath = false;
    bool m_bThksAppPath = false;
    int nLower = 0;
    int nUpper = 100;
    int m_iAudioIndex = 0;
    int m_iCoverIndex = 0;
    int m_iThksIndex = 0;
    QString m_szExePath;
    QString m_szAudioPath;
    QString m_szFirstpagePath;
    QString m_szLastPagePath;
    QString szAlbumName;
    QString szClientURL;
    bool m_blPlayStop = true;
    bool m_blStop = false;
    int l_ptrIntVal = 0;
    int nListCount = 0;
    int m_nDPI = 72;
    QString m_szFileType;
    QString szExt;
    bool m_blShouldExport = true;
    QString m_szFilePath;
    int nTotalPages = 0;
    // The progress bar's value, kept in floating point so that many pages still move it.
    double m_progress = 0;
    // What the last output reported: the sound could not be decoded (MIDI) and was left out.
    bool m_soundSkipped = false;

    // Outlets.
    QProgressBar* m_prsMainBar = nullptr;
    QLabel* m_prsMainBarText = nullptr;
    QCheckBox* m_blWaterMark = nullptr;
    QCheckBox* m_chkAudio = nullptr;
    QCheckBox* m_chkCoverPg = nullptr;
    QCheckBox* m_chkThankuPg = nullptr;
    QCheckBox* m_chkClientURL = nullptr;
    QPushButton* m_audioPath = nullptr;
    QPushButton* m_coverPgPath = nullptr;
    QPushButton* m_thankuPgPath = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QPushButton* m_GenSS = nullptr;
    QPushButton* m_BrowsePath = nullptr;
    QLineEdit* m_references = nullptr;
    QLineEdit* m_saveIn = nullptr;
    QLineEdit* m_audio = nullptr;
    QLineEdit* m_firstPage = nullptr;
    QLineEdit* m_lastPage = nullptr;
    QLineEdit* m_ClientURL = nullptr;
    // The page thumbnails with their selection, in thumbView (owned by it).
    QWidget* thumbView = nullptr;
    thumbctrl::QUBThumbListCtrl* m_ListCtrl = nullptr;
    QRadioButton* ssModeApp = nullptr;
    QRadioButton* ssModeMov = nullptr;
    // The chooser's accessory view: the type pop-up and the audio preview toggle.
    QWidget* accView = nullptr;
    QComboBox* types = nullptr;
    QPushButton* playStopAudio = nullptr;
    // The chooser while it is open (tests answer it).
    QPointer<QFileDialog> ssOpenPanel;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildWindow();
    QWidget* buildOutputBox();
    QWidget* buildFilesBox();
    QWidget* buildProgressBox();
    void fillPageList();
    // One chooser's widgets, fields and keys.
    struct ChooserParts {
        QCheckBox* check;
        QLineEdit* field;
        QPushButton* choose;
        QString* path;
        int* index;
        bool* appFlag;
        QString pathKey;
        QString filterKey;
        QString defaultPath;
    };
    ChooserParts parts(Chooser chooser);
    void applyStoredPath(Chooser chooser, const QString& stored);
    void onCheckBox(Chooser chooser);
    void runPictureChooser(Chooser chooser);
    // Runs the chooser; the chosen file, or empty when cancelled.
    QString runChooser(const QString& title, const QString& start, bool folders, bool audio);
    void stopPreview();
    // Makes the slides' folder in the target folder. One that is there already is emptied only
    // after the user agreed: it may hold what the user keeps there. False, after the alert that
    // says why (or the user's No), when there is none.
    bool prepareTemporaryFolder();
    // Runs the work on a worker thread while the dialog's events go on; answers when it ended.
    void runOffGuiThread(const std::function<void()>& work);
    void showWritingProgress(const QString& textKey);
    static void alert(const QString& textKey);

    ISlideShowHost& m_host;
    std::unique_ptr<QMediaPlayer> soundFile;
    QAudioOutput* m_audioOutput = nullptr;
    // Set by Stop or closing the window while the output is written.
    std::atomic<bool> m_cancelWriting{false};
    bool m_writing = false;
    bool m_outputWritten = false;
    // The frame folder of the current run was made by this dialog.
    bool m_madeTemporary = false;
};

} // namespace slideshow
