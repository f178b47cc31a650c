// The categories of one gallery content kind, with the validity and duplicate-name rules.
#pragma once

#include "settings/CCategoryInfo.h"

#include <QString>

#include <memory>
#include <vector>

// Names and paths are compared without regard to case. The group owns its categories; pointers it
// hands out stay valid until the category is removed or the list replaced.
class CCategoryInfoGrp {
public:
    static constexpr const char* kClassName = "CCategoryInfoGrp";

    // Answers of isValidCategory.
    enum Validity { Valid = 0, Duplicate = 1, FolderMissing = 2 };

    CCategoryInfoGrp() = default;
    CCategoryInfoGrp(const CCategoryInfoGrp& other);
    CCategoryInfoGrp& operator=(const CCategoryInfoGrp& other);
    CCategoryInfoGrp(CCategoryInfoGrp&&) noexcept = default;
    CCategoryInfoGrp& operator=(CCategoryInfoGrp&&) noexcept = default;

    // Appends the category.
    void insertCatInfo(std::unique_ptr<CCategoryInfo> info);
    // Builds a category and appends it when the check (isValidCategory) answers Valid, or
    // whatever it answers when both allowDuplicate and slideShow are set. Answers the check.
    int insertCatInfo(const QString& name, const QString& path, const QString& filter,
                      bool allowDuplicate, bool slideShow);

    // Whether the path exists and is a folder (a link to a folder counts).
    static bool isValidPath(const QString& path);
    // With allowDuplicate a clashing name is renamed (allowDuplicateCatName); Duplicate when the
    // category is already there, else Valid or FolderMissing.
    int isValidCategory(CCategoryInfo& info, bool allowDuplicate);
    // Whether another entry has the same name (with isSelf false the very object is skipped).
    // Nothing is a duplicate of a slide-show category.
    bool isDuplicateCatInfo(const CCategoryInfo& info, bool isSelf, bool slideShow) const;
    // Renames a category whose name clashes with an entry of another folder by appending "_n" to
    // its original name (n = 1, 2, ... until the name is free or names the same folder). True
    // when an entry with the (possibly new) name has the same folder: the category is already here.
    bool allowDuplicateCatName(CCategoryInfo& info, bool isSelf) const;

    // Appends copies of the categories; without append the list is emptied first.
    void copyCatInfo(const std::vector<CCategoryInfo>& infos, bool append);

    int count() const { return int(m_CategoryInfoList.size()); }
    // Null for an index outside the list (and for any index of an empty group).
    CCategoryInfo* getCatInfoFromIdx(int index) const;
    CCategoryInfo* getCatInfoFromPath(const QString& path) const;
    CCategoryInfo* getCatInfoFromName(const QString& name) const;
    void delCatInfoFromName(const QString& name);
    void delCatInfoFromPath(const QString& path);
    void delCatInfoFromIdx(int index);

    int getLastSelIdx() const { return m_nLastSelIdx; }
    void setLastSelIdx(int index) { m_nLastSelIdx = index; }
    void setLastSelFile(const QString& file) { m_szLastSelFile = file; }
    void setCategoryInfoList(std::vector<std::unique_ptr<CCategoryInfo>> list);
    // Remembers where the settings' change flags live (not archived).
    void setCategoryChanged(bool* isChanged, bool* backedUp);

    // Drops every category whose folder is missing, keeping the order of the others.
    void validateCategory();

    // Reserved number (int), last selected file, last selected index (int), the categories.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    bool initWithCoder(platform::ArchiveReader& coder);

    int m_nLastSelIdx = 0;
    // Null until set.
    QString m_szLastSelFile;
    std::vector<std::unique_ptr<CCategoryInfo>> m_CategoryInfoList;
    int m_nReserved = 0;
    bool* m_ptrIsChanged = nullptr;
    bool* m_ptrIsBackedUp = nullptr;

private:
    int indexOf(const CCategoryInfo* info) const;
    int indexOfPath(const QString& path) const;
    int indexOfName(const QString& name) const;
    // The first entry of that name other than skip, or null.
    const CCategoryInfo* findName(const QString& name, const CCategoryInfo* skip) const;
};
