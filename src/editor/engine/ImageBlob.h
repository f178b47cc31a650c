// The engine's packed working copy of a caller's image.
#pragma once

#include "editor/engine/EngineRecords.h"

// A new blob holding a packed copy of the image: blue, green, red per pixel, 8-bit rows of
// ((width * 24 + 31) / 32) * 4 bytes, 16-bit rows of width * 6 bytes. A format other than 0 or 1
// gets a blob without pixels (data null). Null when `image` is null, its width or height is
// negative, a row size does not fit an int, or memory runs out. Release it with FreeImageBlob.
ZOVEZARIRIVODUIMAGEBLOB* AllocImageBlob(ZovezarirIvoduImageTransfer* image);

// Releases a blob made by AllocImageBlob and its pixels; null does nothing.
void FreeImageBlob(void* blob);
