// Writing a picture file so that a failed write never replaces or damages the file it saves over.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Opens a new temporary file ("w+b") in the folder of `path`, hands it to `write`, and when
// `write` returns true and every byte reached the disk, renames it over `path`; otherwise the
// temporary file goes and `path` is left exactly as it was (platform/AtomicReplace.h: a save
// killed on the way leaves nothing the next save in that folder does not remove). The new file
// keeps the permissions of the file it replaces, or gets 0666 masked by the umask. A symbolic
// link at `path` is followed, so the link stays and its target is replaced. Returns false when
// the file may not be written (read-only, a folder), when the temporary file cannot be made
// (e.g. the folder does not exist), when `write` fails, or when the data cannot be flushed or
// renamed; then *error (when given) holds the reason. `write` must not close the stream.
bool WritePictureFileAtomically(const char* path, const std::function<bool(FILE*)>& write,
                                std::string* error = nullptr);
