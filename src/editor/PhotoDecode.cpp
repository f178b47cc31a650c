#include "editor/PhotoDecode.h"

#include "editor/document/QUBMac_Edtr_Document.h"
#include "editor/pictures/PictureOperations.h"

#include "PictureLib/support/LoadCancel.h"
#include "platform/Fs.h"

#include <QEventLoop>
#include <QMetaObject>

namespace editor {

PhotoDecode::PhotoDecode(QString path)
    : m_path(std::move(path))
{
    m_thread = std::thread([this] { run(); });
}

PhotoDecode::~PhotoDecode()
{
    m_cancel = true;
    if (m_thread.joinable())
        m_thread.join();
}

std::unique_ptr<PhotoDecode> PhotoDecode::forArguments(int argc, const char* const* argv)
{
    if (argc < 2 || !argv[1] || !*argv[1])
        return nullptr;
    // As QCoreApplication gives the arguments on this system. Only a regular file: a pipe could
    // hold the decode, and a second start that hands its photo over must end at once.
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (!platform::Fs::isRegularFile(path))
        return nullptr;
    if (!QUBMac_Edtr_Document::enoughMemory(DocumentHost::systemAvailableMemory()))
        return nullptr;
    return std::make_unique<PhotoDecode>(path);
}

void PhotoDecode::run()
{
    DocumentHost::DecodedPicture decoded;
    {
        const picturelib::LoadCancel::Scope scope(m_cancel);
        decoded.picture = PictureOperations::loadForEditing(m_path, decoded.alpha);
    }
    decoded.stopped = m_cancel && !decoded.picture;
    const std::lock_guard lock(m_mutex);
    m_decoded = std::move(decoded);
    m_done = true;
    if (m_waiting)
        QMetaObject::invokeMethod(m_waiting, &QEventLoop::quit, Qt::QueuedConnection);
}

DocumentHost::DecodedPicture PhotoDecode::take()
{
    QEventLoop loop;
    bool wait = false;
    {
        const std::lock_guard lock(m_mutex);
        wait = !m_done;
        if (wait)
            m_waiting = &loop;
    }
    if (wait)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = nullptr;
        if (!m_done)
            m_cancel = true;
    }
    // The loop ended before the picture came: the program is quitting.
    m_thread.join();
    return std::move(m_decoded);
}

} // namespace editor
