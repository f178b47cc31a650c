/*
 * Writes a file by way of a temporary in the target's folder: open() creates it, write() fills it,
 * close() gives up the descriptor and commit() renames it over the target. Two fields hold the
 * state: m_fd is -1 while no descriptor is held, and m_temporary is empty while no temporary
 * waits. discard() resets both; the destructor, open() and the failure paths of close() and
 * commit() go through it.
 */
#include "gallery/package/OutputFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace gallery::package {

namespace {

QString systemError(const char* step)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(step),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::open(const QString& target, QString* error)
{
    discard();
    const QString folder = QFileInfo(target).absolutePath();
    // Hidden and short, so that the folder listings pass over it and the path stays in bounds.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = QStringLiteral("%1/.pkg%2-%3.tmp")
                                      .arg(folder)
                                      .arg(::getpid())
                                      .arg(QRandomGenerator::global()->bounded(1000000));
        const QByteArray encoded = QFile::encodeName(candidate);
        // O_EXCL fails with EEXIST when the name is taken, even by a link, so another random
        // number is tried; other errors end the loop at once.
        m_fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666);
        if (m_fd >= 0) {
            m_target = target;
            m_temporary = candidate;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    if (error)
        *error = systemError("create");
    return false;
}

bool OutputFile::write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, bytes, size);
        // A signal that came before any byte was written is no failure.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A short write goes on from where it stopped: with 4 of 10 bytes taken, the next round
        // offers 6.
        bytes += written;
        size -= std::size_t(written);
    }
    return m_fd >= 0;
}

bool OutputFile::close(QString* error)
{
    if (m_fd < 0)
        return !m_temporary.isEmpty();
    const int closed = ::close(m_fd);
    // Cleared before the result is checked, so that discard() cannot close the same number twice.
    m_fd = -1;
    if (closed != 0) {
        if (error)
            *error = systemError("close");
        discard();
        return false;
    }
    return true;
}

bool OutputFile::commit(QString* error)
{
    if (m_temporary.isEmpty() || !close(error))
        return false;
    // rename replaces a link at the target as a name, never writing through it.
    if (::rename(QFile::encodeName(m_temporary).constData(),
                 QFile::encodeName(m_target).constData())
        != 0) {
        // The reason is taken before discard(), whose unlink may change errno.
        if (error)
            *error = systemError("rename");
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void OutputFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
}

} // namespace gallery::package
