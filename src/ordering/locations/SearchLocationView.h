// The collection-point search's view: postcode, city, the all-locations box, the search button
// and the one-column table of found locations (single selection, an empty selection allowed,
// cells not editable).
#pragma once

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ordering::locations {

struct SearchLocationView {
    QWidget* view = nullptr;
    QLineEdit* zip = nullptr;          // m_pSrchLoctnZipTextField
    QLineEdit* city = nullptr;         // m_pSrchLoctnCityTextField
    QCheckBox* allLocations = nullptr; // m_pSrchLoctnAllLocationCheckButton
    QPushButton* search = nullptr;     // m_pSearchLocationButton
    QTableWidget* table = nullptr;     // m_pSrchLocationTableView

    // The table reloaded from the rows (m_pLocationArray), without selection.
    void reloadData(const QStringList& rows) const;
    // The selected row, or -1.
    int selectedRow() const;
};

SearchLocationView buildSearchLocationView();

} // namespace ordering::locations
