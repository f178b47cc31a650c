// How the album configuration's text is read: 7-bit text split into lines at LF, CR LF or CR,
// numbers taken from the start of a value in the C locale, and picture names cut down to one file
// name so that a value never reaches outside its picture folder.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace albumsetup {

// True when every byte is below 128.
bool isSevenBitText(QByteArrayView bytes);

// The lines of the text without their terminators. Every terminator ends one line; the last line
// needs none, and a terminator at the very end starts no further line, so empty text has no lines.
QStringList splitConfigLines(QByteArrayView bytes);

// The integer at the start of the value after leading blanks (an optional sign, then digits), 0
// when there is none; beyond the int range it saturates.
int configInt(const QString& value);

// The decimal number at the start of the value after leading blanks (sign, digits, a point,
// digits, an exponent), read in the C locale; 0 when there is none.
float configFloat(const QString& value);

// The last component of a path written with "/" or "\" as separators; empty for "." and "..", so
// that the name can only name a file inside the folder it is joined to.
QString lastPathComponent(const QString& path);

// A configured picture value without its fixed prefix of prefixLength characters ("M_CoverType_"),
// cut down to its last path component.
QString pictureFileName(const QString& value, int prefixLength);

// The file name of a "BarCodePath" value: its part after the last backslash, cut down to its last
// path component.
QString barCodeFileName(const QString& value);

} // namespace albumsetup
