// The category list of one content kind: checks, duplicate renaming, look-ups, archiving.
#include "settings/CCategoryInfoGrp.h"

#include "platform/ArchiveObject.h"
#include "platform/Fs.h"

namespace {

// Keeps an ordered, owning list of gallery categories and decides whether a new one may join it.
// An insertion by texts builds the category, lets isValidCategory rename it or answer Duplicate,
// looks at the folder last, and hands it to the pointer overload, which appends. Look-ups and
// deletions by name or path first turn the text into an index, -1 for no match, and rely on the
// range checks of the index methods. Names and paths are compared through sameText, so case does
// not matter.
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// The categories are cloned, as the list owns them through unique_ptr, but the two flag pointers
// are copied as they are: both groups then refer to the same flags.
CCategoryInfoGrp::CCategoryInfoGrp(const CCategoryInfoGrp& other)
    : m_nLastSelIdx(other.m_nLastSelIdx)
    , m_szLastSelFile(other.m_szLastSelFile)
    , m_nReserved(other.m_nReserved)
    , m_ptrIsChanged(other.m_ptrIsChanged)
    , m_ptrIsBackedUp(other.m_ptrIsBackedUp)
{
    for (const auto& info : other.m_CategoryInfoList)
        insertCatInfo(std::make_unique<CCategoryInfo>(*info));
}

CCategoryInfoGrp& CCategoryInfoGrp::operator=(const CCategoryInfoGrp& other)
{
    if (this != &other) {
        // Copying into a local first leaves this group as it was if an allocation throws. The
        // assignment from an rvalue picks the defaulted move operator, so it does not call itself.
        CCategoryInfoGrp copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CCategoryInfoGrp::insertCatInfo(std::unique_ptr<CCategoryInfo> info)
{
    // The loops over the list dereference entries without a check, so a null must not get in.
    if (info)
        m_CategoryInfoList.push_back(std::move(info));
}

int CCategoryInfoGrp::insertCatInfo(const QString& name, const QString& path, const QString& filter,
                                    bool allowDuplicate, bool slideShow)
{
    auto info = std::make_unique<CCategoryInfo>(name, path, filter);
    // The check has to run before the move below, and it may change the name in info; the category
    // is appended under that new name.
    const int result = isValidCategory(*info, allowDuplicate);
    if ((slideShow && allowDuplicate) || result == Valid)
        insertCatInfo(std::move(info));
    return result;
}

bool CCategoryInfoGrp::isValidPath(const QString& path)
{
    return !path.isEmpty() && platform::Fs::isFolder(path);
}

int CCategoryInfoGrp::isValidCategory(CCategoryInfo& info, bool allowDuplicate)
{
    if (allowDuplicate) {
        // The candidate is not in the list yet, so isSelf is true and no entry is skipped.
        if (allowDuplicateCatName(info, true))
            return Duplicate;
    } else if (isDuplicateCatInfo(info, true, false)) {
        return Duplicate;
    }
    return isValidPath(info.m_szPath) ? Valid : FolderMissing;
}

bool CCategoryInfoGrp::isDuplicateCatInfo(const CCategoryInfo& info, bool isSelf,
                                          bool slideShow) const
{
    if (slideShow)
        return false;
    // With isSelf false the object is skipped by its address, so a category already in the list
    // does not clash with itself.
    return findName(info.m_szName, isSelf ? nullptr : &info) != nullptr;
}

const CCategoryInfo* CCategoryInfoGrp::findName(const QString& name,
                                                const CCategoryInfo* skip) const
{
    for (const auto& entry : m_CategoryInfoList) {
        if (entry.get() != skip && sameText(entry->m_szName, name))
            return entry.get();
    }
    return nullptr;
}

bool CCategoryInfoGrp::allowDuplicateCatName(CCategoryInfo& info, bool isSelf) const
{
    const CCategoryInfo* skip = isSelf ? nullptr : &info;
    // The number always goes after the name the category came with, so a name that holds an
    // underscore itself keeps all of it ("My_Photos" -> "My_Photos_1" -> "My_Photos_2").
    const QString original = info.m_szName;
    // With "Photos" in /a and "Photos_1" in /b, a new "Photos" in /c tries "Photos_1", finds it
    // held by another folder, and ends as "Photos_2". The search ends because each n gives a new
    // name and the list is finite.
    int n = 1;
    for (const auto& entry : m_CategoryInfoList) {
        if (entry.get() == skip || !sameText(entry->m_szName, info.m_szName))
            continue;
        if (sameText(entry->m_szPath, info.m_szPath))
            return true;
        info.m_szName = original + QLatin1Char('_') + QString::number(n);
        for (;;) {
            const CCategoryInfo* holder = findName(info.m_szName, skip);
            if (!holder)
                break;
            // Registering a folder again ends here when it was renamed the first time: "Photos" in
            // /b reaches "Photos_1" in /b and counts as present instead of becoming "Photos_2".
            if (sameText(holder->m_szPath, info.m_szPath))
                return true;
            ++n;
            info.m_szName = original + QLatin1Char('_') + QString::number(n);
        }
    }
    return false;
}

void CCategoryInfoGrp::copyCatInfo(const std::vector<CCategoryInfo>& infos, bool append)
{
    if (!append)
        m_CategoryInfoList.clear();
    for (const CCategoryInfo& info : infos)
        insertCatInfo(std::make_unique<CCategoryInfo>(info));
}

CCategoryInfo* CCategoryInfoGrp::getCatInfoFromIdx(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_CategoryInfoList[std::size_t(index)].get();
}

int CCategoryInfoGrp::indexOfPath(const QString& path) const
{
    for (int i = 0; i < count(); ++i) {
        if (sameText(m_CategoryInfoList[std::size_t(i)]->m_szPath, path))
            return i;
    }
    return -1;
}

int CCategoryInfoGrp::indexOfName(const QString& name) const
{
    for (int i = 0; i < count(); ++i) {
        if (sameText(m_CategoryInfoList[std::size_t(i)]->m_szName, name))
            return i;
    }
    return -1;
}

CCategoryInfo* CCategoryInfoGrp::getCatInfoFromPath(const QString& path) const
{
    // A failed look-up passes -1 on, which getCatInfoFromIdx answers with null.
    return getCatInfoFromIdx(indexOfPath(path));
}

CCategoryInfo* CCategoryInfoGrp::getCatInfoFromName(const QString& name) const
{
    return getCatInfoFromIdx(indexOfName(name));
}

void CCategoryInfoGrp::delCatInfoFromName(const QString& name)
{
    delCatInfoFromIdx(indexOfName(name));
}

void CCategoryInfoGrp::delCatInfoFromPath(const QString& path)
{
    delCatInfoFromIdx(indexOfPath(path));
}

void CCategoryInfoGrp::delCatInfoFromIdx(int index)
{
    // The range check also covers the -1 of a failed look-up, so deleting an unknown name or path
    // does nothing.
    if (index >= 0 && index < count())
        m_CategoryInfoList.erase(m_CategoryInfoList.begin() + index);
}

void CCategoryInfoGrp::setCategoryInfoList(std::vector<std::unique_ptr<CCategoryInfo>> list)
{
    // Replaces the list without any duplicate or folder check; the caller must not pass null
    // entries.
    m_CategoryInfoList = std::move(list);
}

void CCategoryInfoGrp::setCategoryChanged(bool* isChanged, bool* backedUp)
{
    // The flags are not owned, so they must outlive any use of these pointers.
    m_ptrIsChanged = isChanged;
    m_ptrIsBackedUp = backedUp;
}

void CCategoryInfoGrp::validateCategory()
{
    std::erase_if(m_CategoryInfoList, [](const std::unique_ptr<CCategoryInfo>& info) {
        return !isValidPath(info->m_szPath);
    });
}

void CCategoryInfoGrp::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_nReserved);
    // A null text is written as its own kind, so "never set" and "set to empty" stay distinct
    // after reading.
    if (m_szLastSelFile.isNull())
        coder.encodeNull();
    else
        coder.encodeString(m_szLastSelFile);
    coder.encodeInt32(m_nLastSelIdx);
    coder.encodeArray([this](platform::ArchiveWriter& elements) {
        for (const auto& info : m_CategoryInfoList)
            platform::encodeArchivedObject(elements, *info);
    });
}

bool CCategoryInfoGrp::initWithCoder(platform::ArchiveReader& coder)
{
    m_nReserved = coder.decodeInt32();
    if (coder.nextKind() == platform::ArchiveKind::Null) {
        coder.decodeNull();
        m_szLastSelFile = QString();
    } else {
        m_szLastSelFile = coder.decodeString();
    }
    m_nLastSelIdx = coder.decodeInt32();
    // The elements are collected aside and swapped in only when the whole read succeeded, so a
    // damaged element leaves the old category list in place.
    std::vector<std::unique_ptr<CCategoryInfo>> list;
    coder.decodeArray([&list](platform::ArchiveReader& elements) {
        while (!elements.atEnd()) {
            auto info = std::make_unique<CCategoryInfo>();
            if (!platform::decodeArchivedObject(elements, *info))
                return false;
            list.push_back(std::move(info));
        }
        return true;
    });
    if (!coder.ok())
        return false;
    m_CategoryInfoList = std::move(list);
    return true;
}
