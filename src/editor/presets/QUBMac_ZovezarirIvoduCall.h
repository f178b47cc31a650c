// Applies a correction preset to a bitmap through the correction engine's one entry.
#pragma once

#include "editor/engine/Comprehensive.h"

class QUBMacCMBitmap;

namespace editor {

class QUBMac_PCConfigObj;

class QUBMac_ZovezarirIvoduCall {
public:
    // The engine's entry; tests hand a recording stand-in of the same signature.
    using Entry = decltype(&ZovezarirIvoduComprehensive);

    explicit QUBMac_ZovezarirIvoduCall(Entry entry = &ZovezarirIvoduComprehensive)
        : m_entry(entry)
    {
    }

    // Corrects inputImage's colour samples in place with the preset and answers it; its alpha
    // samples stay as they are. Null for a missing image and for a bitmap of fewer than three
    // samples per pixel, which the engine cannot walk (nothing is touched then). The engine's
    // answer does not change the result, but a negative one is logged. Runs on the calling
    // thread until the picture is done.
    QUBMacCMBitmap* ZovezarirIvoduFuctionCall(const QUBMac_PCConfigObj& config,
                                              QUBMacCMBitmap* inputImage) const;

private:
    Entry m_entry;
};

} // namespace editor
