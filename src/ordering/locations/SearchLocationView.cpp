// The collection-point search's view.
#include "ordering/locations/SearchLocationView.h"

#include "platform/Strings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ordering::locations {

// Const although it changes the table: the struct holds only pointers, and const does not reach
// the widgets behind them.
void SearchLocationView::reloadData(const QStringList& rows) const
{
    // Blocks the table's own signals until the function returns, so a slot on its
    // itemSelectionChanged does not run for the reload.
    const QSignalBlocker quiet(table);
    table->clearSelection();
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        auto* cell = new QTableWidgetItem(rows[row]);
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // The table takes ownership of the cell and deletes the one that stood there.
        table->setItem(row, 0, cell);
    }
    table->setCurrentItem(nullptr);
}

int SearchLocationView::selectedRow() const
{
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    // Single selection in a table of one column leaves at most one item, so the first one is the
    // answer.
    return selected.isEmpty() ? -1 : selected.first()->row();
}

SearchLocationView buildSearchLocationView()
{
    using platform::Strings;
    SearchLocationView v;
    // Made without a parent, so the caller must give it one or delete it. The other widgets become
    // its children through the layouts and go with it.
    v.view = new QWidget;
    v.view->setObjectName(QStringLiteral("m_pSearchLocationView"));
    auto* layout = new QVBoxLayout(v.view);
    auto* form = new QFormLayout;
    v.zip = new QLineEdit;
    v.zip->setObjectName(QStringLiteral("m_pSrchLoctnZipTextField"));
    form->addRow(Strings::localized(QStringLiteral("OOS_ZIP")), v.zip);
    v.city = new QLineEdit;
    v.city->setObjectName(QStringLiteral("m_pSrchLoctnCityTextField"));
    form->addRow(Strings::localized(QStringLiteral("OOS_CITY")), v.city);
    layout->addLayout(form);
    v.allLocations = new QCheckBox(Strings::localized(QStringLiteral("OOS_ALL_LOCATIONS")));
    v.allLocations->setObjectName(QStringLiteral("m_pSrchLoctnAllLocationCheckButton"));
    layout->addWidget(v.allLocations);
    v.search = new QPushButton(Strings::localized(QStringLiteral("OOS_SEARCH")));
    v.search->setObjectName(QStringLiteral("m_pSearchLocationButton"));
    // In a dialog, an auto-default button could be pressed by Return typed in one of the line
    // edits.
    v.search->setAutoDefault(false);
    layout->addWidget(v.search, 0, Qt::AlignLeft);
    v.table = new QTableWidget(0, 1);
    v.table->setObjectName(QStringLiteral("m_pSrchLocationTableView"));
    v.table->setSelectionMode(QAbstractItemView::SingleSelection);
    v.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    v.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v.table->horizontalHeader()->hide();
    v.table->horizontalHeader()->setStretchLastSection(true);
    v.table->verticalHeader()->hide();
    layout->addWidget(v.table);
    return v;
}

} // namespace ordering::locations
