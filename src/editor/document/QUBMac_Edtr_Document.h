// The photo editor's document: one open photo. It loads the photo into the picture being edited
// (the active image), keeps a reference copy for the manual tools, saves (Save, Save As, the
// close question) and tells the designer after every successful save.
#pragma once

#include "editor/document/CAlphaProcessing.h"
#include "editor/document/DocumentHost.h"
#include "editor/document/DocumentWindow.h"
#include "editor/manual/ManualCorrections.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "platform/Document.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

namespace editor {

class QUBMac_Edtr_Document : public platform::Document {
public:
    // Below this many megabytes of available memory a photo is not opened.
    static constexpr std::uint64_t kMinimumAvailableMegabytes = 251;
    // The editor's preferences: domain, key and the two entries (decimal strings).
    static constexpr const char* kPreferencesDomain = "com.JorvMAC";
    static constexpr const char* kPreferencesKey = "JorvEditor";
    static constexpr const char* kFormatIndex = "FormatIndex";
    static constexpr const char* kSaveFormatIndex = "SaveFormatIndex";

    // The host outlives the document.
    explicit QUBMac_Edtr_Document(DocumentHost& host);
    ~QUBMac_Edtr_Document() override;

    // ---- The open photos, as the shared document controller lists them ----
    // The photo document that document is, or null (none of ours, or gone).
    static QUBMac_Edtr_Document* fromDocument(const platform::Document* document);
    // The current photo, or null.
    static QUBMac_Edtr_Document* current();
    // The current photo, else the first one opened; null when none is open.
    static QUBMac_Edtr_Document* currentOrFirst();

    // ---- Opening ----
    // The toolkit's load entry for the photo at `path` (which becomes fileName()): the memory
    // check (too little: the "Quit" alert, then the host closes everything and quits; false),
    // then LoadBackgroundImage.
    bool readFromFile(const QString& path);
    // Whether `availableBytes` (nothing: unknown) leaves room to open a photo.
    static bool enoughMemory(std::optional<std::uint64_t> availableBytes);
    // Loads the photo file into the active image (also the revert): the alpha of a 32-bit
    // picture is set aside and the picture made opaque; then the reference picture is made and
    // the manual corrections are none. An unreadable file shows "FileCorrupted" and answers
    // false, the picture left as it was; a reload clears isSavedOnce.
    bool LoadBackgroundImage();
    // The alert of a photo file that cannot be read ("FileCorrupted" with its name).
    static void reportLoadFailure(const QString& path);
    // The window controller from the host, kept in windowController().
    void makeWindowControllers();
    DocumentWindow* windowController() const { return m_windowController; }

    // ---- The picture ----
    // Keeps a copy as the active image and hands it to the window. The active image carries
    // the photo's resolution, which a save writes.
    void setActiveImage(const QUBMacCMBitmap& image);
    void setActiveImage(std::unique_ptr<QUBMacCMBitmap> image);
    const QUBMacCMBitmap* activeImage() const { return m_activeImage.get(); }
    // The active image to change in place. While the reference picture or the window still
    // hold its pixels, it is copied first (and the window handed the copy), so they keep what
    // they had; hand it to setActiveImage or the window again after the change to show it.
    QUBMacCMBitmap* activeImage();
    int bpp() const { return m_bpp; }
    // The photo's resolution in dots per inch, as its file gives it (0: none).
    int dpi() const { return m_xDpi; }
    int yDpi() const { return m_yDpi; }
    QWidget* window() const;

    // ---- The reference picture ----
    // Makes the active image the reference picture: held decoded (sharing the active image's
    // pixels until either changes), written losslessly to this document's private reference
    // folder when its path is asked for.
    void setRefereceImage();
    // The reference picture's path, its file written first when it is not yet; empty when the
    // private folder cannot be made or the file not written.
    QString getreferenceImagePath();
    // The reference picture itself (null before the first load): what every manual step starts
    // from.
    const QUBMacCMBitmap* referenceImage() const { return m_reference.get(); }

    // ---- The corrections ----
    // This photo's own manual corrections: what the manual tools show for it. Only the document
    // changes them, each change below keeping the others: the reference picture is shown through
    // them all, and a change that alters the picture shown marks the photo edited. Each answers
    // false (nothing changed) without a reference picture or for one that cannot be mapped.
    const ManualCorrections& manualCorrections() const { return m_manual; }
    bool setLevels(const LevelSettings& levels, const ChannelTables& tables);
    bool setCurves(const std::array<SplineCurve, 4>& curves, const ChannelTables& tables);
    bool setColourBalance(const std::array<std::array<int, 3>, 3>& balance,
                          const ChannelTables& tables);
    // A one-off correction of the picture shown (a one-click correction, a tool's dialog): kept
    // after the manual corrections, so that later changes of those keep it.
    bool correctShownPicture(const ChannelTables& tables);
    // No manual correction any more: the reference picture shown as it is.
    bool clearManualCorrections();
    // The reference picture mapped through the manual corrections becomes the active image;
    // false (nothing changed) without a reference picture or for one that cannot be mapped.
    bool showManualCorrections();
    // A picture made anew with preset k (k > 0; the photo file with the preset applied) becomes
    // the active image and the reference picture, without manual corrections; the photo is
    // edited and remembers k.
    void applyPreset(std::unique_ptr<QUBMacCMBitmap> picture, int k);
    // The photo as its file stores it (LoadBackgroundImage), clean, without a preset; false (the
    // load alert shown, the photo kept as it was) when the file cannot be read.
    bool revertToFile();
    // The picture as it is now becomes the reference picture, without manual corrections.
    void startManualCorrections();

    // ---- Presets and flags ----
    void setconfig(int index) { m_appliedConfig = index; }
    int getConfig() const { return m_appliedConfig; }
    bool isImageFlipped() const { return m_isImageRotated; }
    void setImageFlipped(bool flipped) { m_isImageRotated = flipped; }
    bool isSavedOnce() const { return m_isSavedOnce; }
    // The path this document was last saved to; empty before its first save.
    QString lastSavedPath() const { return m_lastSavedPath; }

    // ---- Zoom and status bar (forwarded to the window) ----
    void onZoomIn();
    void onZoomOut();
    void onActualSize();
    void onFitToScreen();
    void onStatusBar();
    void adjustContentsForNewSize(double width, double height);

    // ---- Saving ----
    // Save: the first save of a photo acts as Save As; later ones write again to where the photo
    // was last saved (the controller's list for a handed-over photo, else this document's own
    // last path). False when nothing was saved.
    bool onSave();
    // Save As: the save panel, then onSaveDocument with the chosen path (the chosen format item
    // stored under "SaveFormatIndex"). False when cancelled or when the save failed.
    bool onSaveAs();
    // Writes the active image (with its alpha put back) to `path` in the format of its
    // extension, quality 100, the first format password, the encode option "SaveFormatIndex".
    // On success: saved once, the path recorded, the answer to the designer holds the pair
    // (document path, path) and "FileUpdatedInEditor" is posted, the document is clean. On
    // failure: an alert,
    // the document stays edited, no list, no notification, and the file at `path` is unchanged.
    bool onSaveDocument(const QString& path);

    // ---- Closing ----
    // The close question: true when the document may close. A clean document may; otherwise
    // "FileSave" runs the save panel and may close only when the save succeeded; "Don't Save"
    // may; "Cancel" may not.
    bool canCloseDocument();
    // Closes the windows, forgets the document and removes the private reference folder.
    void close() override;

    // ---- Edited state ----
    void updateChangeCount(int change) override;

    // ---- Preferences ----
    static int savedFormatIndex();
    static void storeSavedFormatIndex(int index);
    static int formatIndex();
    static void storeFormatIndex(int index);

private:
    // Changes the manual corrections and shows them; see setLevels.
    template <typename Change>
    bool changeManualCorrections(Change&& change);
    // The private folder of this document's reference picture, made on first use (0700).
    QString referenceFolder();
    void removeReferenceFolder();
    void reportSaveFailure(const QString& path);

    DocumentHost& m_host;
    DocumentWindow* m_windowController = nullptr;
    // Shared with the reference picture and the window until a change in place detaches it.
    std::shared_ptr<QUBMacCMBitmap> m_activeImage;
    CAlphaProcessing m_alphaPro;
    int m_bpp = 0;
    int m_xDpi = 0;
    int m_yDpi = 0;
    int m_nBytesPerRow = 0;
    long m_width = 0;
    long m_height = 0;
    // The reference picture, held decoded; its file is written on demand.
    std::shared_ptr<const QUBMacCMBitmap> m_reference;
    QString m_referenceFolder;
    QString m_pReferenceFilePath;
    bool m_referenceWritten = false;
    ManualCorrections m_manual;
    bool m_isImageRotated = true;
    bool m_isSavedOnce = false;
    QString m_lastSavedPath;
    int m_appliedConfig = 0;
};

} // namespace editor
