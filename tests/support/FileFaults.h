// Faults of the file system for tests: a thread that obeys permissions although the tests run
// as root, and a disk that is full beyond a file size.
#pragma once

#include <functional>

#include <sys/resource.h>

namespace jorv::test {

// Drops the calling thread's right to override file permissions (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH of its effective set; only this thread, and for the rest of its life), so
// that a read-only folder refuses it as it refuses an ordinary user. Run it on a thread of the
// test's own. True when the thread now obeys permissions.
bool dropFilePermissionOverrides();

// Runs `body` on a thread of its own that obeys file permissions (dropFilePermissionOverrides),
// while this thread handles its events (an alert the body asks for is answered here). Throws when
// the thread could not drop its overrides.
void runObeyingPermissions(const std::function<void()>& body);

// While it lives, no file of the process can grow beyond `bytes` (RLIMIT_FSIZE; the signal a
// write beyond it raises is ignored, so the write fails with EFBIG as on a full disk). Only for
// a test body that runs no other writer meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace jorv::test
