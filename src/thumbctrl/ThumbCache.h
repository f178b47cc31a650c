// The thumbnail cache of one folder: 100 x 100 thumbnails in an index file ("<base>.idx") and a
// record file ("<base>.ctl") in the per-user cache folder, named after the folder's path.
#pragma once

#include "thumbctrl/ThumbCacheIndex.h"
#include "thumbctrl/ThumbItem.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

class CPicture;

namespace thumbctrl {

// A thumbnail made without a cache: the item's facts as the maker filled them, the 100 x 100
// record picture (null when the picture could not be made) and the bitmap shaped for the cell
// (null likewise).
struct MadeThumb {
    // Out of line: the picture class is complete only there.
    MadeThumb();
    ~MadeThumb();
    MadeThumb(MadeThumb&&) noexcept;
    MadeThumb& operator=(MadeThumb&&) noexcept;

    _tag_FILESLIST item;
    std::unique_ptr<CPicture> record;
    QImage shaped;
};

// Every call is serialised on the cache's own lock, so a rewrite asked from the GUI thread never
// overlaps a scan on a worker thread; calls use QImage only and work on any thread. Cache files
// are opened without following links and only as regular files; a file that cannot be opened
// leaves the cache without it (reads miss, writes are skipped). A damaged index deletes both
// files, which are then made anew.
class ThumbCache {
public:
    ThumbCache();
    // Rewrites the index (WriteIndexFile with empty strings).
    ~ThumbCache();
    ThumbCache(const ThumbCache&) = delete;
    ThumbCache& operator=(const ThumbCache&) = delete;

    // Opens the cache of a folder. Mode 0 keys items by file name; other modes by the whole
    // item path, mode 1 with a category (false when it is empty).
    bool InitScan(const QString& folder, const QString& baseName, std::uint32_t mode,
                  const QString& category);
    // Opens the cache of a folder for the one item at itemPath (folder mode), as the list does on
    // the GUI thread for a single file: only the item's entry is looked up, the folder is not
    // listed, and the rewrite changes only that entry (and then only when it changed). Get, Add
    // and AddUserData are for that item only.
    bool InitItemScan(const QString& folder, const QString& baseName, const QString& itemPath);
    // Reads the index into the key map and the free-slot table (for an item cache, the item's
    // entry into the key map).
    void LoadIdxData();
    // The cached thumbnail of the item shaped for a W x H cell (upright), or a null image on a
    // miss, a stale record or a short one. The item's picture facts and description are filled
    // from the record.
    QImage Get(_tag_FILESLIST& item, int W, int H, bool checkModTime, const QVariantMap& albumDict,
               int pageIndex);
    // Decodes the picture (reduced where the codec can), keeps its 100 x 100 thumbnail as the
    // current image for Add and answers it shaped for a W x H cell (upright); null when it
    // cannot be decoded.
    QImage MakeThumb(const QString& name, _tag_FILESLIST& item, int W, int H, int frame,
                     const QVariantMap& albumDict, int pageIndex);
    // MakeThumb's work on a file path without a cache: takes no lock and touches no cache, so
    // several pictures can be made at once on any threads.
    static MadeThumb MakeThumbFile(const QString& path, _tag_FILESLIST item, int W, int H,
                                   const QVariantMap& albumDict, int pageIndex);
    // Finishes MakeThumb with a thumbnail made by MakeThumbFile for the item: its facts go to
    // the item, its record picture becomes the current image for Add, and its shaped bitmap is
    // answered.
    QImage KeepMadeThumb(MadeThumb made, _tag_FILESLIST& item);
    // Stores the current image as the item's record.
    void Add(_tag_FILESLIST& item, bool flag = false);
    // Stores a caller-made 100 x 100 block (30000 bytes, B,G,R, bottom row first).
    void AddUserData(const _tag_FILESLIST& item, const std::uint8_t* pixels);
    // Moves a name's entry to the free slots (not in mode 0).
    void DeleteCacheEntry(const QString& category, const QString& name);
    // Merges the index on disk, rewrites it (to a temporary file renamed into place) and closes
    // the cache. Every record is written for one name at most, and the folder's free slots go
    // from the process-wide table into the index.
    void WriteIndexFile(const QString& category, const QString& name);

    // Splits a key at its first "|"; false when it holds none.
    static bool GetKeyValues(const QByteArray& key, QString* category, QString* name);
    // The item's tool-tip text from its facts, stored in strDesc when not empty.
    static void FillDesc(_tag_FILESLIST& item);
    // The format code of an extension (case ignored); 0 when none.
    static std::uint32_t GetImageType(const QString& extension);
    // The image library's description of a code; that of code 0 when the code has none.
    static QString GetImgDescFromType(std::uint32_t code);
    // Whether category + "|" + name (not upper-cased) is a key.
    bool IsFileExistInCategory(const QString& name) const;
    int GetSelIndexEntryCount() const;
    // Where the cache files of the folder lie, without their extensions: the folder's path with
    // every "/" made "_" and the base name, in the "Thumbnails" folder of the per-user cache
    // folder (made private to the user); the path's digest in place of a name too long for a
    // file. Empty when that folder cannot be made.
    static QString CacheFileBase(const QString& folder, const QString& baseName);

    const QString& idxFile() const { return idx_file; }
    const QString& ctlFile() const { return ctl_file; }

    // Test seam: runs at each scan of a whole index (LoadIdxData), on the scanning thread. Null
    // restores none.
    static void SetIndexScanHookForTesting(std::function<void()> hook);

    // The item list of the list control (not owned) and the scan thread's pending map.
    std::vector<_tag_FILESLIST*> items;
    std::map<long, long> pendingIndex;

private:
    QByteArray keyOf(const QString& itemPath, bool byFileName) const;
    void chooseLocation();
    void openFiles(const QString& folder, const QString& baseName);
    // The entries of the index file; nothing when it is missing or damaged (damaged files are
    // deleted and made anew).
    std::optional<std::vector<cachefile::IndexEntry>> readEntries();
    void writeIndex(const std::vector<cachefile::IndexEntry>& entries);
    void loadItemEntry();
    void writeItemEntry();
    // Whether a stored name is the item cache's name.
    bool isItemName(const QByteArray& stored) const;
    // Closes the record file, deleting it when it is empty.
    void closeAndTidy();
    void openRecordFile();
    void closeRecordFile();
    std::uint64_t recordFileSize() const;
    // Deletes both files and opens an empty record file.
    void resetFiles();
    void listFolder();
    bool nameExists(const QByteArray& upperName) const;
    std::uint32_t chooseOffset(const QByteArray& key);
    bool writeRecord(std::uint32_t offset, const _tag_FILESLIST& item, const std::uint8_t* pixels);
    QByteArray folderKey() const { return m_Path.toUtf8(); }

    mutable std::recursive_mutex m_lock;
    QString m_Path;
    QString m_fname;
    QString idx_file;
    QString ctl_file;
    QString category;
    std::uint32_t m_nScanMode = 0;
    int m_ctl = -1; // record file descriptor, open from InitScan to WriteIndexFile
    std::uint32_t m_dwVersion;
    std::unique_ptr<CPicture> m_pImage;
    std::map<QByteArray, std::uint32_t> m_keyMap;
    // The item of an item cache (InitItemScan) and its record as the index had it; empty for a
    // cache of the whole folder.
    QByteArray m_itemKey;
    std::optional<std::uint32_t> m_itemOffset;
    // Upper-cased names of the folder's entries, listed once per scan.
    std::set<QByteArray> m_names;
};

// "1023 Bytes", "1.00 KB", "1.00 MB".
QString FormatFileSize(std::uint64_t size);

} // namespace thumbctrl
