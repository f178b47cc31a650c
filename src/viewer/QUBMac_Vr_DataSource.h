// The folder tree's model: the two top rows and the sub-folders of every row, read when the view
// asks for them.
#pragma once

#include "viewer/FileSystemItem.h"

#include <QAbstractItemModel>

namespace viewer {

class QUBMac_Vr_DataSource : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit QUBMac_Vr_DataSource(QObject* parent = nullptr);

    static FileSystemItem* itemOf(const QModelIndex& index);
    QModelIndex indexOfItem(FileSystemItem* item) const;
    // Reads the item's folder again and shows what it holds now.
    void reloadItem(FileSystemItem* item);

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

} // namespace viewer
