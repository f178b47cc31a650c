// A text read with the wrong encoding: a UTF-8 text whose bytes were taken as Latin-1 shows each
// character beyond ASCII as two or three others ("Levelsâ€¦" for "Levels…").
#pragma once

#include <QString>

namespace jorv::test {

// Whether the text holds a UTF-8 sequence read as Latin-1: a lead byte (0xC2 to 0xF4) followed by
// a continuation byte (0x80 to 0xBF), each taken for a character of its own.
inline bool looksMisread(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const char16_t lead = text[i].unicode();
        const char16_t next = text[i + 1].unicode();
        if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF)
            return true;
    }
    return false;
}

} // namespace jorv::test
