// The page-size group: look-ups by description and coder archiving.
#include "QUBArchiving/CAlbumPgInfoGrp.h"

// Dropping null records here keeps every stored pointer non-null, which indexOf and
// encodeWithCoder rely on when they dereference without a check.
void CAlbumPgInfoGrp::insertPgInfo(PgInfo info)
{
    if (info)
        m_lstAlbumPgInfo.push_back(std::move(info));
}

// Only the pointers are copied, so both lists then share the same records and an edit through one
// shows in the other. The list must not be this group's own: it would be cleared or grown while
// being read.
void CAlbumPgInfoGrp::copyPgInfo(const std::vector<PgInfo>& list, bool append)
{
    if (!append)
        m_lstAlbumPgInfo.clear();
    for (const PgInfo& info : list)
        insertPgInfo(info);
}

CAlbumPgInfoGrp::PgInfo CAlbumPgInfoGrp::getPgInfoFromIdx(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_lstAlbumPgInfo[std::size_t(index)];
}

int CAlbumPgInfoGrp::indexOf(const QString& description, int skip) const
{
    // The scan runs in insertion order, so the earliest of several equal descriptions wins. The
    // default skip of -1 equals no index and leaves nothing out.
    for (int i = 0; i < count(); ++i) {
        if (i != skip
            && m_lstAlbumPgInfo[std::size_t(i)]->getDescription().compare(description,
                                                                          Qt::CaseInsensitive)
                == 0)
            return i;
    }
    return -1;
}

CAlbumPgInfoGrp::PgInfo CAlbumPgInfoGrp::getPgInfoFromDesc(const QString& description) const
{
    return getPgInfoAndIdxfromDesc(description).first;
}

std::pair<CAlbumPgInfoGrp::PgInfo, int> CAlbumPgInfoGrp::getPgInfoAndIdxfromDesc(
    const QString& description) const
{
    const int index = indexOf(description);
    // The index 0 returned here is also a valid position, so callers must test the pointer, not
    // the index, to tell whether a record was found.
    if (index < 0)
        return {nullptr, 0};
    return {m_lstAlbumPgInfo[std::size_t(index)], index};
}

void CAlbumPgInfoGrp::delPgInfoFromDesc(const QString& description)
{
    const int index = indexOf(description);
    // Only one record goes per call; a later one with the same description stays and becomes the
    // next match.
    if (index >= 0)
        m_lstAlbumPgInfo.erase(m_lstAlbumPgInfo.begin() + index);
}

bool CAlbumPgInfoGrp::isDuplicatePgInfo(const QString& description) const
{
    return indexOf(description) >= 0;
}

bool CAlbumPgInfoGrp::isDuplicatePgInfo(const QString& description, int index) const
{
    // Suits checking a new name for the record at index. With "A4" and "Letter", testing "a4" for
    // index 1 finds index 0 and is a duplicate, while "LETTER" for index 1 is not.
    return indexOf(description, index) >= 0;
}

void CAlbumPgInfoGrp::setIsChanged(bool*, bool*)
{
}

void CAlbumPgInfoGrp::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_nReserved);
    coder.encodeArray([this](platform::ArchiveWriter& elements) {
        for (const PgInfo& info : m_lstAlbumPgInfo)
            elements.encodeObject(CAlbumPgInfo::kClassName, [&info](platform::ArchiveWriter& body) {
                info->encodeWithCoder(body);
            });
    });
}

std::unique_ptr<CAlbumPgInfoGrp> CAlbumPgInfoGrp::initWithCoder(platform::ArchiveReader& coder)
{
    auto group = std::make_unique<CAlbumPgInfoGrp>();
    group->m_nReserved = coder.decodeInt32();
    const bool read = coder.decodeArray([&group](platform::ArchiveReader& elements) {
        // The encoder writes no count of its own, so the records are read until the array ends.
        while (!elements.atEnd()) {
            const bool decoded = elements.decodeObject(
                CAlbumPgInfo::kClassName, [&group](platform::ArchiveReader& body) {
                    auto info = CAlbumPgInfo::initWithCoder(body);
                    // Returning false makes decodeObject fail, which ends the array loop below and
                    // discards the whole group, including the records already inserted.
                    if (!info)
                        return false;
                    group->insertPgInfo(std::move(info));
                    return true;
                });
            if (!decoded)
                return false;
        }
        return true;
    });
    if (!read || coder.failed())
        return nullptr;
    return group;
}
