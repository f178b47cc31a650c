// The thumbnail cache's records: reading a thumbnail, storing one, moving entries to the free
// slots.
#include "thumbctrl/ThumbCache.h"

#include "PictureLib/picture/CPicture.h"
#include "thumbctrl/FreeSlotTable.h"
#include "thumbctrl/ThumbCacheIndex.h"
#include "thumbctrl/ThumbFiles.h"
#include "thumbctrl/ThumbPictures.h"
#include "thumbctrl/ThumbRep.h"

#include <unistd.h>

#include <array>
#include <cstring>

namespace thumbctrl {

// The key is the category, a bar and the upper-cased name, so names differing only in case share
// one entry. With byFileName, category "A" and "/p/a.jpg" give "A|A.JPG"; otherwise the whole path
// goes in.
QByteArray ThumbCache::keyOf(const QString& itemPath, bool byFileName) const
{
    QString name = itemPath;
    if (byFileName)
        GetFileNameEx(itemPath, &name);
    return category.toUtf8() + "|" + upperCaseKey(name);
}

// Prefers the key's own record, then a free slot of the folder, and lets the file grow last. With
// 70000 bytes in the file, 70000 / 30020 is 2, so the new record starts at 60040. That end offset
// follows from the file size alone, so the record must be written before another key asks; callers
// hold m_lock across both steps.
std::uint32_t ThumbCache::chooseOffset(const QByteArray& key)
{
    const auto own = m_keyMap.find(key);
    if (own != m_keyMap.end() && own->second != cachefile::kNoRecord)
        return own->second;
    if (const auto slot = FreeSlotTable::shared().take(folderKey()))
        return *slot;
    // After the last whole record: a record cut short at the end is written over.
    const std::uint64_t end = recordFileSize() / cachefile::kRecordBytes * cachefile::kRecordBytes;
    // The whole record must end within 32 bits, which also keeps a real offset from equalling
    // kNoRecord.
    if (end + cachefile::kRecordBytes > cachefile::kNoRecord)
        return cachefile::kNoRecord;
    return std::uint32_t(end);
}

// Writes header and pixels with one positioned call, so the descriptor's file position plays no
// part. The caller must supply kPixelBytes (30000) readable bytes; a short write counts as
// failure.
bool ThumbCache::writeRecord(std::uint32_t offset, const _tag_FILESLIST& item,
                             const std::uint8_t* pixels)
{
    if (m_ctl < 0 || offset == cachefile::kNoRecord)
        return false;
    QByteArray record = cachefile::encodeRecordFacts({item.dwModTime, item.nFormat,
                                                      std::uint32_t(item.nWidth),
                                                      std::uint32_t(item.nHeight), item.nBitCount});
    record.append(reinterpret_cast<const char*>(pixels), cachefile::kPixelBytes);
    return ::pwrite(m_ctl, record.constData(), std::size_t(record.size()), off_t(offset))
        == record.size();
}

// A null image means a miss. Misses found before the header is decoded leave the item alone; later
// ones have already replaced its fields with the record's.
QImage ThumbCache::Get(_tag_FILESLIST& item, int W, int H, bool checkModTime,
                       const QVariantMap& albumDict, int pageIndex)
{
    const std::lock_guard lock(m_lock);
    const auto found = m_keyMap.find(keyOf(item.strPath, m_nScanMode == 0));
    if (found == m_keyMap.end() || found->second == cachefile::kNoRecord || m_ctl < 0)
        return {};
    // Kept aside because the record's time is about to overwrite the item's, and the two are
    // compared below.
    const std::uint32_t remembered = item.dwModTime;
    std::vector<std::uint8_t> record(cachefile::kRecordBytes);
    const ssize_t read = ::pread(m_ctl, record.data(), record.size(), off_t(found->second));
    if (read < ssize_t(cachefile::kRecordHeaderBytes))
        return {};
    const cachefile::RecordFacts facts = cachefile::decodeRecordFacts(record.data());
    item.dwModTime = facts.modTime;
    item.nFormat = facts.format;
    item.nWidth = int(facts.width);
    item.nHeight = int(facts.height);
    item.nBitCount = facts.bitCount;
    FillDesc(item);
    // For a known picture type the times must match in any case; for other files they are compared
    // when the caller asks for it.
    if ((GetImageType(FindExtensionThm(item.strPath)) != 0 || checkModTime)
        && facts.modTime != remembered) {
        // The item gets its own time back, so that a thumbnail made and added next is stored under
        // the current time rather than the stale one.
        item.dwModTime = remembered;
        return {};
    }
    // A pixel block cut short by the end of the file is a miss.
    if (read < ssize_t(cachefile::kRecordBytes))
        return {};
    const QImage square = squareFromBlock(record.data() + cachefile::kRecordHeaderBytes, W, H);
    if (square.isNull())
        return {};
    // The stored width and height are those of the source picture, not of the 100 x 100 square,
    // and they go into the shaping with the album data.
    return upright(
        CreatePhotoFromPictureThumb(square, item.nWidth, item.nHeight, W, H, albumDict, pageIndex));
}

// Stores the picture that KeepMadeThumb left in m_pImage, while the facts come from the item. Both
// must therefore belong to the same file: make the thumbnail, then add it before making another.
void ThumbCache::Add(_tag_FILESLIST& item, bool)
{
    const std::lock_guard lock(m_lock);
    // writeRecord copies a fixed 30000 bytes, so the picture must have exactly this shape. At 24
    // bits a row takes 300 bytes, a multiple of four, so row alignment adds no padding.
    if (!m_pImage || !m_pImage->GetBits(0) || m_pImage->head.biWidth != cachefile::kThumbSide
        || m_pImage->head.biHeight != cachefile::kThumbSide || m_pImage->head.biBitCount != 24)
        return;
    if (m_ctl < 0)
        return;
    const QByteArray key = keyOf(item.strPath, m_nScanMode == 0);
    const std::uint32_t offset = chooseOffset(key);
    if (offset == cachefile::kNoRecord)
        return;
    m_keyMap[key] = offset;
    FillDesc(item);
    writeRecord(offset, item, m_pImage->GetBits(0));
}

// Stores a ready pixel block from the caller instead of m_pImage, and keys it by file name
// whatever the scan mode is.
void ThumbCache::AddUserData(const _tag_FILESLIST& item, const std::uint8_t* pixels)
{
    const std::lock_guard lock(m_lock);
    if (!pixels || m_ctl < 0)
        return;
    const QByteArray key = keyOf(item.strPath, true);
    const std::uint32_t offset = chooseOffset(key);
    if (offset == cachefile::kNoRecord)
        return;
    m_keyMap[key] = offset;
    writeRecord(offset, item, pixels);
}

void ThumbCache::DeleteCacheEntry(const QString&, const QString& name)
{
    const std::lock_guard lock(m_lock);
    if (m_nScanMode == 0)
        return;
    const QByteArray key = category.toUtf8() + "|" + upperCaseKey(name);
    const auto found = m_keyMap.find(key);
    if (found != m_keyMap.end()) {
        // The record's bytes stay in the file; its offset goes to the shared table under this
        // folder. This must come before the erase, which invalidates the iterator the offset is
        // read through.
        FreeSlotTable::shared().set(folderKey(), key + "KESTO", found->second);
        m_keyMap.erase(found);
        return;
    }
    // Without an entry in the map there is no offset to hand over, so just the table's key is
    // changed.
    FreeSlotTable::shared().rename(folderKey(), key, key + "KESTO");
}

} // namespace thumbctrl
