#include "editor/manual/ChannelTables.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

std::uint8_t tableEntry(int value)
{
    return std::uint8_t(std::clamp(value, 0, 255));
}

std::uint8_t tableEntry(double value)
{
    // The level tables hold fractions; their users truncate toward zero.
    return std::uint8_t(std::clamp(std::trunc(value), 0.0, 255.0));
}

template <typename Entry>
ChannelTables::Table entryTable(const Entry* table)
{
    ChannelTables::Table result{};
    for (int i = 0; i < 256; ++i)
        result[std::size_t(i)] = table ? tableEntry(table[i]) : std::uint8_t(i);
    return result;
}

} // namespace

ChannelTables::ChannelTables()
{
    for (Table& table : m_tables)
        table = entryTable<int>(nullptr);
}

namespace {

template <typename Entry>
void composeTables(const Entry* master, const Entry* red, const Entry* green, const Entry* blue,
                   std::array<ChannelTables::Table, 3>& out)
{
    const ChannelTables::Table first = entryTable(master);
    const Entry* channels[3] = {red, green, blue};
    for (std::size_t c = 0; c < 3; ++c) {
        const ChannelTables::Table second = entryTable(channels[c]);
        for (std::size_t i = 0; i < 256; ++i)
            out[c][i] = second[first[i]];
    }
}

} // namespace

ChannelTables ChannelTables::compose(const int* master, const int* red, const int* green,
                                     const int* blue)
{
    ChannelTables result;
    composeTables(master, red, green, blue, result.m_tables);
    return result;
}

ChannelTables ChannelTables::compose(const double* master, const double* red, const double* green,
                                     const double* blue)
{
    ChannelTables result;
    composeTables(master, red, green, blue, result.m_tables);
    return result;
}

ChannelTables ChannelTables::compose(const int* red, const int* green, const int* blue)
{
    return compose(nullptr, red, green, blue);
}

bool ChannelTables::isIdentity() const
{
    return m_tables == ChannelTables().m_tables;
}

ChannelTables ChannelTables::then(const ChannelTables& next) const
{
    ChannelTables result;
    for (std::size_t c = 0; c < m_tables.size(); ++c)
        for (std::size_t i = 0; i < 256; ++i)
            result.m_tables[c][i] = next.m_tables[c][m_tables[c][i]];
    return result;
}

bool ChannelTables::apply(QUBMacCMBitmap& picture) const
{
    const long samples = picture.samplesPerPixel();
    if (picture.isNull() || samples < 3)
        return false;
    const Table& r = m_tables[0];
    const Table& g = m_tables[1];
    const Table& b = m_tables[2];
    const long width = picture.pixelsWide();
    const long stride = picture.bytesPerRow();
    std::uint8_t* row = picture.bitmapData();
    for (long y = 0; y < picture.pixelsHigh(); ++y, row += stride) {
        std::uint8_t* p = row;
        for (long x = 0; x < width; ++x, p += samples) {
            p[0] = r[p[0]];
            p[1] = g[p[1]];
            p[2] = b[p[2]];
        }
    }
    return true;
}

std::unique_ptr<QUBMacCMBitmap> ChannelTables::applied(const QUBMacCMBitmap& source) const
{
    auto copy = std::make_unique<QUBMacCMBitmap>(source);
    if (!apply(*copy))
        return nullptr;
    return copy;
}

} // namespace editor
