// The save-format accessory of the enhancement tool's save panels: one format, "Jorv Format
// (*.jrv)", so the photo is always saved as JRV.
#pragma once

#include <QString>

class QFileDialog;

namespace enhancement {

class QUBMac_Edtr_Document {
public:
    // The one item of the format pop-up (never looked up in the string tables).
    static constexpr const char* kFormatTitle = "Jorv Format (*.jrv)";

    // The panel gets the format and the required type "jrv".
    void setupFormatAccessory(QFileDialog& panel);
    // The same, the pop-up's item 0 chosen every time.
    void setupFormatAccessoryLasso(QFileDialog& panel);
    // The path a panel answered, with the required type.
    static QString requiredTypePath(const QString& chosen);
};

} // namespace enhancement
