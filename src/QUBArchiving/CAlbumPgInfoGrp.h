// The list of named page sizes of the application settings, in insertion order. Descriptions
// are compared without regard to case.
#pragma once

#include "QUBArchiving/CAlbumPgInfo.h"

#include <memory>
#include <utility>
#include <vector>

class CAlbumPgInfoGrp {
public:
    static constexpr const char* kClassName = "CAlbumPgInfoGrp";
    using PgInfo = std::shared_ptr<CAlbumPgInfo>;

    CAlbumPgInfoGrp() = default;

    const std::vector<PgInfo>& getPgInfoList() const { return m_lstAlbumPgInfo; }
    int count() const { return int(m_lstAlbumPgInfo.size()); }

    // Appends a record (a null one is ignored).
    void insertPgInfo(PgInfo info);
    // Appends every record of the list; without append the list is emptied first.
    void copyPgInfo(const std::vector<PgInfo>& list, bool append);
    // The record at the index, or null outside 0 to count - 1.
    PgInfo getPgInfoFromIdx(int index) const;
    // The first record with the description, or null.
    PgInfo getPgInfoFromDesc(const QString& description) const;
    // The first record with the description and its index; null and 0 when none matches.
    std::pair<PgInfo, int> getPgInfoAndIdxfromDesc(const QString& description) const;
    // Removes the first record with the description, if any.
    void delPgInfoFromDesc(const QString& description);
    // Some record has the description.
    bool isDuplicatePgInfo(const QString& description) const;
    // Some record other than the one at the index has the description; -1 excludes none.
    bool isDuplicatePgInfo(const QString& description, int index) const;
    // Kept for the settings dialog's calls; does nothing.
    void setIsChanged(bool* changed, bool* backedUp);

    // The reserved number, then the records.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Reads only page-size records; null when the archive holds anything else there.
    static std::unique_ptr<CAlbumPgInfoGrp> initWithCoder(platform::ArchiveReader& coder);

private:
    // Index of the first record with the description other than the one at skip, or -1.
    int indexOf(const QString& description, int skip = -1) const;

    std::vector<PgInfo> m_lstAlbumPgInfo;
    int m_nReserved = 0;
};
