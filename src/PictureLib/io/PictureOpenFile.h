// Opening a picture file for reading: regular files only, and never a wait on the open itself.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

struct PictureFileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using PictureFile = std::unique_ptr<FILE, PictureFileCloser>;

// Opens `path` ("rb") when it is a regular file (a symbolic link to one is followed). A pipe, a
// device, a socket or a folder is refused without blocking, before anything is read from it;
// a refusal gives null and a message naming the reason in `error` (errorSize bytes).
PictureFile OpenPictureFile(const char* path, char* error, std::size_t errorSize);
