// What the editor document needs of the program around it (the controller in the program, fakes
// in tests): the handed-over photos, the window of each document, the save panel, the quit after
// the memory alert, the available memory and where the hand-over files go.
#pragma once

#include "editor/document/CAlphaProcessing.h"
#include "editor/document/DocumentWindow.h"
#include "editor/handover/PhotoPaths.h"

#include <QString>

class QFileDialog;
class QWidget;
class QUBMacCMBitmap;

#include <cstdint>
#include <memory>
#include <optional>

namespace editor {

class QUBMac_Edtr_Document;

class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // m_arrOriginalFilesPath and m_arrSavedFilesPath of the controller.
    virtual PhotoPaths& photoPaths() = 0;
    // The window controller of a new document (makeWindowControllers); null: no window.
    virtual std::unique_ptr<DocumentWindow> makeWindowController(QUBMac_Edtr_Document& /*doc*/)
    {
        return nullptr;
    }
    // Runs the shared save panel set up for the document's formats (required type "jrv",
    // extension selectable, the format accessory with its one item) and answers the chosen path
    // and the format item selected, or nothing when the user cancelled.
    struct SaveChoice {
        QString path;
        int formatIndex = 0;
    };
    virtual std::optional<SaveChoice> runSavePanel(QUBMac_Edtr_Document& doc);
    // Sets the panel up for a save of the photo at photoPath: the "jrv" format, opened in the
    // photo's own folder.
    static void setUpSavePanel(QFileDialog& panel, const QString& photoPath);
    // Makes the panel a dialog of the photo's window (none: left as it is), so that the photo
    // saved stays the one shown when the panel closes.
    static void ownSavePanel(QFileDialog& panel, const QWidget* photoWindow);
    // The photo file's picture as the document edits it, a 32-bit picture's alpha set aside in
    // `alpha` (PictureOperations::loadForEditing): null when it cannot be read, or when the
    // program began to quit while it was decoded (`stopped`: the decode was cancelled, nothing is
    // reported). By default decoded on the calling thread; the program decodes on a worker while
    // the busy indicator animates.
    struct DecodedPicture {
        std::unique_ptr<QUBMacCMBitmap> picture;
        CAlphaProcessing alpha;
        bool stopped = false;
    };
    virtual DecodedPicture decodePicture(const QString& path);
    // After the memory alert: close every document and end the program (onCloseAll:, terminate).
    virtual void closeAllAndQuit() {}
    // Bytes of memory available to a new photo, or nothing when the kernel does not say
    // (MemAvailable of /proc/meminfo by default).
    virtual std::optional<std::uint64_t> availableMemory() const;
    // MemAvailable of /proc/meminfo, or nothing when the kernel does not say.
    static std::optional<std::uint64_t> systemAvailableMemory();
    // The folder where the answer to the designer goes (the per-user hand-over folder by default).
    virtual QString handOverFolder() const;
    // Posts "FileUpdatedInEditor" with the object "myObj" to the listening programs.
    virtual void postFileUpdated();
};

} // namespace editor
