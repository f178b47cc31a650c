// One photo decoded for editing on a thread of its own, waited for on the window's thread with
// the windows kept painted: the open of a photo, and the photo named on the command line, whose
// decode begins before the toolkit and the windows are set up.
#pragma once

#include "editor/document/DocumentHost.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class QEventLoop;

namespace editor {

class PhotoDecode {
public:
    // Starts decoding the photo at `path` (PictureOperations::loadForEditing).
    explicit PhotoDecode(QString path);
    // Cancels a decode still running and waits for its thread.
    ~PhotoDecode();
    PhotoDecode(const PhotoDecode&) = delete;
    PhotoDecode& operator=(const PhotoDecode&) = delete;

    // The decode of the first photo named in a program's arguments (no Qt object needed yet),
    // or null when none is named, it is not a regular file, or the memory a new photo needs is
    // not available (the open then decodes it itself and gives the memory alert).
    static std::unique_ptr<PhotoDecode> forArguments(int argc, const char* const* argv);

    const QString& path() const { return m_path; }

    // The decoded picture, once the decode ended; events other than the user's are handled
    // meanwhile. When the event loops are told to end first (the program quits), the decode is
    // cancelled and `stopped` tells it. Once only.
    DocumentHost::DecodedPicture take();

private:
    void run();

    const QString m_path;
    std::atomic<bool> m_cancel = false;
    std::mutex m_mutex;
    bool m_done = false;
    // The loop take() runs while it waits, woken by the decode's end.
    QEventLoop* m_waiting = nullptr;
    DocumentHost::DecodedPicture m_decoded;
    std::thread m_thread;
};

} // namespace editor
