#include "panels/text/FontLists.h"

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSignalBlocker>

#include <algorithm>

namespace textpanels::fonts {

QStringList families()
{
    return families(QFontDatabase::families());
}

QStringList families(QStringList list)
{
    list.removeAll(QStringLiteral("LiHei Pro"));
    list.removeAll(QStringLiteral("LiSong Pro"));
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

QStringList styles(const QString& family)
{
    // A family this system lacks ("Arial") shows the styles of the family it resolves to.
    const QString real = QFontDatabase::styles(family).isEmpty() ? QFontInfo(QFont(family)).family()
                                                                 : family;
    QStringList list = QFontDatabase::styles(real);
    // The members in the font manager's order: by weight, upright before italic.
    std::stable_sort(list.begin(), list.end(), [&real](const QString& a, const QString& b) {
        const auto key = [&real](const QString& style) {
            return std::pair(QFontDatabase::weight(real, style),
                             QFontDatabase::italic(real, style));
        };
        return key(a) < key(b);
    });
    return list;
}

void fillFamilies(QComboBox& popup)
{
    const QSignalBlocker quiet(popup);
    popup.clear();
    for (const QString& family : families()) {
        popup.addItem(family);
        popup.setItemData(popup.count() - 1, QFont(family), Qt::FontRole);
    }
}

void fillStyles(QComboBox& popup, const QString& family)
{
    const QSignalBlocker quiet(popup);
    popup.clear();
    popup.addItems(styles(family));
    popup.setCurrentIndex(popup.count() > 0 ? 0 : -1);
}

void showTitle(QComboBox& popup, const QString& name)
{
    const QSignalBlocker quiet(popup);
    const int index = popup.findText(name);
    // A name without an item (a family this system lacks) still shows as the title.
    popup.setPlaceholderText(index < 0 ? name : QString());
    popup.setCurrentIndex(index);
}

QString title(const QComboBox& popup)
{
    return popup.currentIndex() >= 0 ? popup.currentText() : popup.placeholderText();
}

} // namespace textpanels::fonts
