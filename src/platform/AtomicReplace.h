// Replacing a file in one step, in plain POSIX terms: the core of Fs's atomic writes and of the
// image library's picture saves (which must not depend on Qt).
#pragma once

#include <functional>
#include <string>

namespace platform {

struct AtomicReplaceOptions {
    // Mode of a new file; an existing file keeps its own unless `forceMode` is set.
    unsigned newFileMode = 0666;
    bool forceMode = false;
    // Flush the contents and the rename to disk. Off only for caches that can be made again: the
    // old file is removed just before the new one takes its name, so a killed process leaves the
    // old file, the new one or none, never a mix; a power loss may leave it short.
    bool durable = true;
    // A symbolic link at the path is followed (its target replaced, the link kept). Off for files
    // in shared or per-user folders that another program reads: the link itself is replaced by
    // the new file, so a link planted there never redirects the write.
    bool followLink = true;
};

// Replaces the file at `path` with what `write` puts into the descriptor it is given, or leaves
// it exactly as it was. The contents go to an unnamed temporary file in the same folder, which is
// flushed to disk (when `durable`) and only then given a name and renamed over the target; so a
// process killed on the way leaves nothing behind, and the stale named temporaries a kill between
// those two steps can leave (or that folders without unnamed files need) are removed by the next
// replace in that folder once their process is gone. Inside a DurableBatch of this thread, a file
// that had no previous version is the exception: it is named and renamed into place first, with
// its writeback started, and reaches the disk only when the batch finishes (a power loss before
// then may leave it short or missing; a file that replaces another is flushed first as always).
// A symbolic link at `path` is followed (the link stays) unless `followLink` is off.
// Refused: a target that is not a regular file, a file this user may not write (replacing it
// would go around its mode), a folder that is missing or not writable. `write` answers false to
// abandon the replace. On failure answers false with the reason in *error (when given): a short
// text such as "the file is read-only" or the system's text for the error, and the name of the
// step that failed.
bool replaceFileAtomically(const std::string& path, const AtomicReplaceOptions& options,
                           const std::function<bool(int fd)>& write, std::string* error = nullptr);

// The umask of this process (0-0777), read without changing it where the kernel reports it.
unsigned processUmask();

// Whether a file name has the form of the named temporary files, ".<name>.<pid>-<n>.tmp", and
// which process made it.
bool isTemporaryName(const std::string& fileName, long* pid = nullptr);

} // namespace platform
