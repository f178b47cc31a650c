// Turning and mirroring picture files: the exact pixel remaps and the rewrite of one file in its
// own format, with its page sections, alpha and resolution.
#pragma once

#include <QString>

#include <memory>

class QUBMacCMBitmap;

namespace viewer {

// What a command does to a picture, as the user sees it upright.
enum class Turn { FlipVertical, FlipHorizontal, Left, Right, Half };

// The turn of a rotateSelectedFiles angle: 90 left, -90 right, 180 half.
Turn turnOfAngle(int angle);

// The writing filter of a file extension ("image/jpeg"), empty for an extension the list never
// shows. A GIF is written as GIF.
QString outputFilter(const QString& extension);

// The source's pixels moved to their place after the turn (no resampling): same samples per
// pixel, bitmap format and row order as the source; for a quarter turn the size and the
// resolution fields are swapped. Null when the result cannot be allocated.
std::unique_ptr<QUBMacCMBitmap> turnedBitmap(const QUBMacCMBitmap& source, Turn turn);

enum class TurnResult { Written, NotWritable, Unreadable, WriteFailed };

// Reads the picture file, turns it and writes it over itself in the same format and as
// compressed as it was (a JPEG at the quality its tables tell, a JRV with its body kind and
// quality, else quality 100), JRV pages with their sections and the own formats' first password.
// A file this user may not write is left alone; a failed write leaves the file as it was.
TurnResult turnPictureFile(const QString& path, Turn turn);

} // namespace viewer
