// The collection-point search: the search button and the reading of the stored location list
// into the table.
#include "ordering/wizard/OrderingWizard.h"

#include "ordering/locations/LocationList.h"
#include "ordering/model/BackupFiles.h"

#include <QCheckBox>
#include <QLineEdit>

#include <tinyxml.h>

namespace ordering {

// Searches the collection points and fills the table with them. The button handler sends the
// request, stores the reply as "LocationListInfo.xml" and, if the server reports no error, has
// readLocationListXML() load it from there. Next is off from the start of a search until a row is
// selected. m_stepRunning is shared with orderingProcess(), so a search and a step cannot run at
// the same time.
void OrderingWizard::onSearchLocationBtnClicked()
{
    if (!m_dialog || m_stepRunning)
        return;
    m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, false);
    m_blEndSessionFlag = 2;
    const bool all = m_search.allLocations->isChecked();
    if (!all && m_search.zip->text().isEmpty() && m_search.city->text().isEmpty()) {
        alert(QStringLiteral("OOP_ENTER_POSTCODE"));
        return;
    }
    m_stepRunning = true;
    startProgress();
    updateCommunicationProgressBar(100, QStringLiteral("Location List Request"));
    const std::optional<QString> reply = send(
        requests().getLocationListRequest(all, m_search.zip->text(), m_search.city->text()));
    // Cleared before the replies are judged, so no early return below can leave the wizard locked.
    m_stepRunning = false;
    if (!reply)
        return;
    if (!m_client.writeServerResponseInFile(QStringLiteral("LocationListInfo.xml"), *reply))
        return;
    if (OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString())
        != u"0") {
        OrderServerClient::errorHandling(
            OrderServerClient::readXML(*reply, QStringLiteral("errorcode")).value_or(QString()),
            OrderServerClient::readXML(*reply, QStringLiteral("errortext")).value_or(QString()));
        // A search by postcode or city may be tried again; an all-locations one keeps Next off.
        if (!all)
            setEnableControl(true);
        return;
    }
    readLocationListXML();
    endStepProgress();
}

void OrderingWizard::readLocationListXML()
{
    TiXmlDocument document;
    if (!backup::load(QStringLiteral("LocationListInfo.xml"), document)) {
        alert(QStringLiteral("LocationListInfo.xml File can't Loaded.."));
        return;
    }
    std::optional<locations::LocationList> list = locations::readLocationList(document);
    if (!list) {
        alert(QStringLiteral("OOP_ENTER_VALID_ZIP"));
        return;
    }
    // The rows are what the table shows, and the records hold the full data. The selected row
    // number is used as an index into the records, so both lists must keep the same order.
    m_pLocationArray = list->rows;
    m_search.reloadData(m_pLocationArray);
    m_pMainLocationArray = std::move(list->records);
}

void OrderingWizard::tableViewSelectionDidChange()
{
    if (m_dialog)
        m_dialog->setButtonEnabled(IOrderingDialog::Button::Next, true);
}

} // namespace ordering
