// The folder tree's model over FileSystemItem.
#include "viewer/QUBMac_Vr_DataSource.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace viewer {

// Presents the FileSystemItem tree to a Qt view as a model of one column. An index carries the raw
// item pointer, and the model keeps no rows of its own: index() asks the items for a child, and
// parent() finds the way back through indexOfItem. reloadItem is where a row's children change
// after a new reading; it announces those changes between the begin and end calls, so that the
// view's own indexes stay right.
QUBMac_Vr_DataSource::QUBMac_Vr_DataSource(QObject* parent)
    : QAbstractItemModel(parent)
{
}

// An invalid index holds a null pointer, so the result is null for it; the window's handlers count
// on that when nothing is current in the tree.
FileSystemItem* QUBMac_Vr_DataSource::itemOf(const QModelIndex& index)
{
    return static_cast<FileSystemItem*>(index.internalPointer());
}

// A top row is looked up in rootArray, a deeper one in its parent's children. Null gives the
// invalid index, which is what parent() must return for a top row.
QModelIndex QUBMac_Vr_DataSource::indexOfItem(FileSystemItem* item) const
{
    if (!item)
        return {};
    const auto& roots = FileSystemItem::rootArray();
    if (!item->parent()) {
        const auto at = std::find(roots.begin(), roots.end(), item);
        return at == roots.end() ? QModelIndex() : createIndex(int(at - roots.begin()), 0, item);
    }
    const int row = item->parent()->indexOf(item);
    return row < 0 ? QModelIndex() : createIndex(row, 0, item);
}

void QUBMac_Vr_DataSource::reloadItem(FileSystemItem* item)
{
    const QModelIndex at = indexOfItem(item);
    if (!item || !at.isValid())
        return;
    auto listed = item->readListing();
    const auto isListed = [&listed](const QString& name) {
        return listed && std::any_of(listed->begin(), listed->end(), [&name](const auto& fresh) {
                   return fresh->relativePath() == name;
               });
    };
    // Rows whose folder went are removed one by one; the others stay the same items, so that the
    // selection and the rows opened below them stay.
    for (int row = std::max(item->numberOfChildren(), 0) - 1; row >= 0; --row) {
        // The rows are visited from the last to the first, so a removal does not shift those still
        // to be checked. Without a listing no name counts as listed and the rows all go.
        if (isListed(item->childAtIndex(row)->relativePath()))
            continue;
        beginRemoveRows(at, row, row);
        item->removeChildAt(row);
        endRemoveRows();
    }
    if (!listed) {
        item->markNotAFolder();
        return;
    }
    std::vector<std::unique_ptr<FileSystemItem>> added;
    for (auto& fresh : *listed) {
        bool present = false;
        for (int row = 0; row < std::max(item->numberOfChildren(), 0) && !present; ++row)
            present = item->childAtIndex(row)->relativePath() == fresh->relativePath();
        if (!present)
            added.push_back(std::move(fresh));
    }
    const int first = std::max(item->numberOfChildren(), 0);
    if (added.empty()) {
        item->appendChildren({});
        return;
    }
    // The range is inclusive: with 3 rows kept and 2 added it is 3 to 4. With nothing added it
    // would end before it starts, hence the separate way out above.
    beginInsertRows(at, first, first + int(added.size()) - 1);
    item->appendChildren(std::move(added));
    endInsertRows();
}

QModelIndex QUBMac_Vr_DataSource::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        const auto& roots = FileSystemItem::rootArray();
        return row < int(roots.size()) ? createIndex(row, 0, roots[std::size_t(row)])
                                       : QModelIndex();
    }
    FileSystemItem* child = itemOf(parent)->childAtIndex(row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex QUBMac_Vr_DataSource::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    return indexOfItem(itemOf(child)->parent());
}

int QUBMac_Vr_DataSource::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(FileSystemItem::rootArray().size());
    // numberOfChildren is -1 for what is not a folder; the view must get 0 rows for it.
    return std::max(itemOf(parent)->numberOfChildren(), 0);
}

int QUBMac_Vr_DataSource::columnCount(const QModelIndex&) const
{
    return 1;
}

bool QUBMac_Vr_DataSource::hasChildren(const QModelIndex& parent) const
{
    // Every readable folder shows a triangle, also one without sub-folders, as on the Mac.
    return !parent.isValid() || itemOf(parent)->numberOfChildren() != -1;
}

QVariant QUBMac_Vr_DataSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return itemOf(index)->relativePath();
    if (role == Qt::DecorationRole) {
        // A top row has no parent and the rows right below it no grandparent: both levels get the
        // drive icon, deeper ones the folder icon.
        const bool volume = !itemOf(index)->parent() || !itemOf(index)->parent()->parent();
        return QApplication::style()->standardIcon(volume ? QStyle::SP_DriveHDIcon
                                                          : QStyle::SP_DirIcon);
    }
    return {};
}

Qt::ItemFlags QUBMac_Vr_DataSource::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace viewer
