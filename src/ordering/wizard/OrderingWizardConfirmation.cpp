// The order confirmations of the online options and the disc order's "order.txt".
#include "ordering/wizard/OrderingWizard.h"

namespace ordering {

void OrderingWizard::showCDONLineOrderConfirmmationView() {}

void OrderingWizard::showONLinePOSOrderConfirmmationView() {}

void OrderingWizard::showONLineMailOrderConfirmmationView() {}

void OrderingWizard::setONLineMailOrderConfirmmationView() {}

bool OrderingWizard::decodeOrderTxt(const QString&)
{
    return false;
}

} // namespace ordering
