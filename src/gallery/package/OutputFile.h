// A file written from outside data in one step: the bytes go to a new temporary file beside the
// target, opened without following links, which replaces the target only when commit() is
// called, so a planted link at the target name is replaced as a name and its target never
// touched, and a failed write leaves nothing behind.
#pragma once

#include <QString>

#include <cstddef>

namespace gallery::package {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Removes the temporary file unless it was committed.
    ~OutputFile();

    // Makes the temporary file in target's folder; false with the reason in *error.
    bool open(const QString& target, QString* error = nullptr);
    bool write(const void* data, std::size_t size);
    // Closes the temporary file, which waits beside the target for commit() or discard(): many
    // files can wait so without holding a descriptor each.
    bool close(QString* error = nullptr);
    // Closes the temporary file (when still open) and renames it over the target.
    bool commit(QString* error = nullptr);
    // Drops the temporary file; the target stays as it was.
    void discard();
    const QString& target() const { return m_target; }

private:
    int m_fd = -1;
    QString m_target;
    QString m_temporary;
};

} // namespace gallery::package
