// The one pixel pass of the manual tools: a master table followed by a red, a green and a blue
// table, composed into one table per channel and applied to the first three samples of every
// pixel. The fourth sample (alpha) is left alone.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

class QUBMacCMBitmap;

namespace editor {

class ChannelTables {
public:
    using Table = std::array<std::uint8_t, 256>;

    // The identity in every channel.
    ChannelTables();
    // Entry i of channel c is channel[c][master[i]]; tables of int are limited to 0..255, tables
    // of double are truncated toward zero first (as the level tables are read).
    static ChannelTables compose(const int* master, const int* red, const int* green,
                                 const int* blue);
    static ChannelTables compose(const double* master, const double* red, const double* green,
                                 const double* blue);
    // Without a master table.
    static ChannelTables compose(const int* red, const int* green, const int* blue);

    const Table& channel(int c) const { return m_tables[std::size_t(c)]; }
    bool isIdentity() const;
    // Both map every value of every channel alike.
    bool operator==(const ChannelTables& other) const = default;
    // These tables followed by `next`: entry i of channel c is next's entry of this entry i, so
    // one pass maps a picture as the two would one after the other.
    ChannelTables then(const ChannelTables& next) const;

    // Maps the picture in place. A picture of fewer than three samples a pixel is left as it is
    // (false): it has no red, green and blue to map.
    bool apply(QUBMacCMBitmap& picture) const;
    // A copy of `source` mapped; null when it cannot be mapped.
    std::unique_ptr<QUBMacCMBitmap> applied(const QUBMacCMBitmap& source) const;

private:
    std::array<Table, 3> m_tables;
};

} // namespace editor
