/*
 * Prepares a save dialog that offers one name filter, and passes the path picked there to
 * withRequiredType, where the type rule itself lives.
 */
#include "enhancement/view/QUBMac_Edtr_Document.h"

#include "enhancement/modes/ModeSave.h"

#include <QFileDialog>

namespace enhancement {

void QUBMac_Edtr_Document::setupFormatAccessory(QFileDialog& panel)
{
    panel.setAcceptMode(QFileDialog::AcceptSave);
    panel.setFileMode(QFileDialog::AnyFile);
    panel.setNameFilters({QString::fromLatin1(kFormatTitle)});
    // Qt appends this only to a name typed without a suffix.
    panel.setDefaultSuffix(QStringLiteral("jrv"));
}

void QUBMac_Edtr_Document::setupFormatAccessoryLasso(QFileDialog& panel)
{
    setupFormatAccessory(panel);
    panel.selectNameFilter(panel.nameFilters().constFirst());
}

QString QUBMac_Edtr_Document::requiredTypePath(const QString& chosen)
{
    return withRequiredType(chosen);
}

} // namespace enhancement
