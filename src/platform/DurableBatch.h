// A run of durable saves of new files that waits for the disk once, at its end.
#pragma once

#include <string>
#include <vector>

namespace platform {

// While it lives, the durable replaces (replaceFileAtomically) on this thread of files that had
// no previous version are renamed into place with their writeback started instead of waiting for
// the disk each; finish() (or the destructor) then waits for all of them and flushes each folder
// once. A replace of a file that had a previous version is flushed before its rename as always,
// so nothing that existed is ever put at risk: a crash inside the batch can only leave a new file
// missing or short. Batches nest; an inner one hands its files to the outer one.
class DurableBatch {
public:
    DurableBatch();
    // Finishes, ignoring the outcome (finish() answers it).
    ~DurableBatch();
    DurableBatch(const DurableBatch&) = delete;
    DurableBatch& operator=(const DurableBatch&) = delete;

    // Waits until every file of the batch and its folder are on disk; false when one could not
    // be flushed (its save then did not reach the disk whole). The batch stays open for more.
    bool finish();

    // The batch of this thread, or null. For replaceFileAtomically.
    static DurableBatch* current();
    // Takes over a descriptor of a new file renamed into place in `folder` (closed by the batch)
    // and starts its writeback; false, closing nothing, when the batch cannot take it (the
    // caller then flushes it itself).
    bool adopt(int fd, const std::string& folder);

private:
    std::vector<int> m_files;
    std::vector<std::string> m_folders;
    DurableBatch* m_outer = nullptr;
};

} // namespace platform
