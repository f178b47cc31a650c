// Reading the preset file: the line walk, the numbers of a line and the bounded file read.
#include "editor/presets/PresetFile.h"

#include "editor/presets/PresetsLog.h"

#include "platform/Fs.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <system_error>

namespace editor::presets {

namespace {

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= 127; });
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Hands out the file's lines one after another, trimmed; past the end every line is empty.
class LineWalk {
public:
    explicit LineWalk(QByteArrayView bytes)
        : m_rest(bytes)
    {
    }

    // The text after the last "\n" is still a line, so a file without a final line break loses
    // nothing. Once it is handed out, m_done makes further calls return empty views. The views
    // point into the caller's bytes, which must outlive them.
    QByteArrayView next()
    {
        if (m_done)
            return {};
        const qsizetype end = m_rest.indexOf('\n');
        QByteArrayView line = end < 0 ? m_rest : m_rest.first(end);
        if (end < 0)
            m_done = true;
        else
            m_rest = m_rest.sliced(end + 1);
        return line.trimmed();
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            next();
    }

private:
    QByteArrayView m_rest;
    bool m_done = false;
};

// Only a line that is exactly "1" after trimming switches a flag on; "01" or "true" reads as off.
bool flag(QByteArrayView line)
{
    return line == "1";
}

QString text(QByteArrayView line)
{
    return QString::fromLatin1(line);
}

QUBMac_PCConfigObj readBlock(LineWalk& lines)
{
    QUBMac_PCConfigObj preset;
    lines.next(); // a separator, never looked at
    preset.setConfigName(text(lines.next()));
    preset.setTintRemoval(flag(lines.next()));
    preset.setTintRemovalType(text(lines.next()));
    preset.setNoiseManagement(flag(lines.next()));
    preset.setColorVibrancy(flag(lines.next()));
    preset.setColorVibrancyLevel(leadingInteger(lines.next()));
    preset.setRecommendedStrength(leadingInteger(lines.next()));
    preset.setContrastType(text(lines.next()));
    preset.setContrastAlgo(flag(lines.next()));
    preset.setContrastLevel(leadingInteger(lines.next()));
    preset.setSharpness(flag(lines.next()));
    preset.setImageRatio(leadingDecimal(lines.next()));
    preset.setASS(flag(lines.next()));
    preset.setAggressiveType(text(lines.next()));
    preset.setMaxStrength(leadingInteger(lines.next()));
    preset.setSkinToneCorrection(flag(lines.next()));
    preset.setSkinToneLevel(leadingDecimal(lines.next()));
    preset.setLightdiffusion(flag(lines.next()));
    preset.setDCF(flag(lines.next()));
    preset.setQUBCMode(text(lines.next()));
    return preset;
}

} // namespace

// Reading stops at the first character that is not a digit, so "12abc" gives 12 and a lone "-"
// gives 0.
int leadingInteger(QByteArrayView line)
{
    const QByteArrayView s = line.trimmed();
    qsizetype i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    std::int64_t value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        // Checked after every digit, so the 64-bit value cannot overflow however long the line is.
        // The cap is one above INT_MAX because the negative range reaches one further:
        // "-9999999999" gives -2147483648, "9999999999" gives 2147483647.
        if (value > std::int64_t(INT_MAX) + 1) {
            value = std::int64_t(INT_MAX) + 1;
            break;
        }
    }
    if (negative)
        return int(-value);
    return int(std::min<std::int64_t>(value, INT_MAX));
}

// Scans the extent of the number by hand, then converts just that span. For "-2.5e1x" the span is
// "2.5e1" and the result -25.
float leadingDecimal(QByteArrayView line)
{
    const QByteArrayView s = line.trimmed();
    qsizetype i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    // The span starts after the sign because std::from_chars does not accept a leading "+"; the
    // minus is applied at the end.
    const qsizetype start = i;
    qsizetype digits = 0;
    for (; i < s.size() && isDigit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i)
            ++digits;
    }
    // Digits on either side of the point are enough: ".5" and "5." are numbers, "." and "-" are
    // not.
    if (digits == 0)
        return 0.0f;
    // An exponent counts only with its digits ("2e" reads as 2).
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            // The end moves past the exponent only when a digit was found; otherwise it stays
            // before the "e".
            i = j;
        }
    }
    float value = 0.0f;
    // A number beyond the float range, such as "1e99", also ends here.
    if (std::from_chars(s.data() + start, s.data() + i, value).ec != std::errc())
        return 0.0f;
    // At least one digit was found, so s is not empty and s[0] exists.
    return s[0] == '-' ? -value : value;
}

std::vector<QUBMac_PCConfigObj> parsePresetFile(QByteArrayView bytes)
{
    std::vector<QUBMac_PCConfigObj> presets;
    if (!isAscii(bytes))
        return presets;
    LineWalk lines(bytes);
    lines.skip(2);
    // Clamped before it sizes anything: -3 gives 0 presets, 5000 gives 1000. A count larger than
    // the blocks present adds presets made of empty lines.
    const int count = std::clamp(leadingInteger(lines.next()), 0, kMaxPresets);
    presets.reserve(std::size_t(count));
    for (int k = 0; k < count; ++k)
        presets.push_back(readBlock(lines));
    return presets;
}

PresetFileContents readPresetFile(const QString& path)
{
    PresetFileContents contents;
    if (path.isEmpty())
        return contents;
    // Set before the read, so a file that fails to read still differs from an empty path.
    contents.found = true;
    QByteArray bytes;
    const platform::ReadStatus status = platform::Fs::readRegularFile(path, kMaxFileBytes, bytes);
    if (status != platform::ReadStatus::Ok) {
        qCWarning(lcPresets) << "The preset file" << path << "cannot be read (status" << int(status)
                             << "); no presets";
        return contents;
    }
    contents.presets = parsePresetFile(bytes);
    // An ASCII file may hold no presets, for instance with a count of 0; testing the bytes again
    // keeps that case out of the log.
    if (contents.presets.empty() && !isAscii(bytes))
        qCWarning(lcPresets) << "The preset file" << path << "is not ASCII text; no presets";
    return contents;
}

} // namespace editor::presets
