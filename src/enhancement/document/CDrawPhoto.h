// The region photo of a colour-correction shape: its corrected copy of the photo under it. The
// shapes only hold it here; what it draws and burns comes with the regions.
#pragma once

#include "enhancement/document/CDrawObj.h"

class QUBMacCMBitmap;

namespace enhancement {

class CDrawPhoto : public CDrawObj {
public:
    QString archiveClassName() const override { return QStringLiteral("CDrawPhoto"); }
    // Composites the region into the picture; false when it has nothing to give.
    virtual bool burn(QUBMacCMBitmap& /*picture*/) { return false; }

    bool m_blIsExport = false;
};

} // namespace enhancement
