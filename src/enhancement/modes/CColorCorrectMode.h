// The colour-correction mode (kind 2), the mode the program starts in: regions drawn with the pen
// carry their own corrections; a save burns them into a copy of the photo and writes that.
#pragma once

#include "enhancement/modes/IAppMode.h"
#include "enhancement/modes/ModeParts.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <memory>

namespace enhancement {

class QUBMacEnhancementDocument;

class CColorCorrectMode : public IAppMode {
public:
    explicit CColorCorrectMode(const ModeParts& parts)
        : m_parts(parts)
    {
    }
    bool OnSave(bool save) override;
    bool OnEnter() override;
    bool OnLeave() override;
    bool OnExit(bool save) override;
    void SelectTool(drawAction action) override;
    // The pen, without a path in progress; the settings panel shown with its controls closed.
    void ConfigTool() override;
    void UpdateModeCtrls(signed char show);
    // Burns every region photo into the bitmap, in list order; false when a region photo had
    // nothing to burn (its picture is missing), the others burnt all the same. The background
    // region is not burnt: outside every region the photo keeps its own colours.
    static bool FlattenLayers(QUBMacCMBitmap& bitmap, QUBMacEnhancementDocument& document);

    // The picture of the last successful save in this mode, or null.
    const QUBMacCMBitmap* lastSaved() const { return m_lastSaved.get(); }

private:
    ModeParts m_parts;
    // The regions stay over the unflattened photo while in the mode; each save flattens into a
    // copy, kept here to become the document's photo when the mode is left.
    std::unique_ptr<QUBMacCMBitmap> m_lastSaved;
};

} // namespace enhancement
