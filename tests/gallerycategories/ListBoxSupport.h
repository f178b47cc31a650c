// What the list box tests share: a list box shown on the offscreen screen, filled with items,
// and a counter of the notifications a list posts.
#pragma once

#include "gallery/categories/CQUBListBox.h"

#include "platform/NotificationCenter.h"

#include <QObject>
#include <QStringList>
#include <QTest>

#include <memory>

namespace jorv::test::categories {

// The texts "Item 0", "Item 1", ...
inline QStringList itemTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QStringLiteral("Item %1").arg(i);
    return texts;
}

// Shows the list box at its frame's size and fills it with the texts.
template <typename ListBox>
std::unique_ptr<ListBox> shownListBox(double width, double height, const QStringList& items)
{
    auto box = std::make_unique<ListBox>(platform::Rect(0, 0, width, height));
    box->show();
    // A window without area is never exposed.
    if (width >= 1 && height >= 1 && !QTest::qWaitForWindowExposed(box.get()))
        return nullptr;
    for (const QString& item : items)
        box->addItem(item);
    box->refresh();
    return box;
}

// Counts the posts of a notification by one sender.
class NotificationCount {
public:
    NotificationCount(const QString& name, const QObject* sender)
    {
        platform::NotificationCenter::defaultCenter().addObserver(
            &m_observer, name, [this](const QObject*) { ++posts; }, sender);
    }
    int posts = 0;

private:
    QObject m_observer;
};

// The centre of the grid cell of an item, in the coordinates of the grid widget as it shows.
inline QPoint cellCentre(const CQUBListBox& box, int index)
{
    const int rows = box.numRows();
    const QSizeF cell = box.cellSize();
    return QPointF((index / rows + 0.5) * cell.width() - box.scrollPosition(),
                   (index % rows + 0.5) * cell.height())
        .toPoint();
}

} // namespace jorv::test::categories
