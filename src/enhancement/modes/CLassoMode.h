// The lasso mode (kind 1): the user builds a selection in the document's mask with the free hand
// and the magic wand, converts its outlines into shapes (or draws them with the pen), and saves
// the photo with those shapes as its alpha beside a ".lso" file that holds them.
#pragma once

#include "enhancement/modes/IAppMode.h"
#include "enhancement/modes/ModeParts.h"

#include <QString>

#include <memory>

class QUBMacCMBitmap;

namespace enhancement {

class QUBMacEnhancementDocument;

class CLassoMode : public IAppMode {
public:
    explicit CLassoMode(const ModeParts& parts)
        : m_parts(parts)
    {
    }
    ~CLassoMode() override = default;
    // Asks for a path and exports there; true when the photo was written.
    bool OnSave(bool save) override;
    // A fresh empty mask, the photo's ".lso" file when it is not older than the photo, the lasso
    // controls and the pen.
    bool OnEnter() override;
    bool OnLeave() override;
    // With save, a cancelled or failed save answers false and changes nothing; otherwise the
    // mask, the outlines and every shape go.
    bool OnExit(bool save) override;
    void SelectTool(drawAction action) override;
    // The pen, without a path in progress.
    void ConfigTool() override;

    // The lasso controls on (1) or off (0).
    void UpdateModeCtrls(signed char show);
    // The wand gets the photo's planes and the palette's tolerance.
    void ConfigOnClick();
    // The document's paths rendered as a mask of the photo's size, rows as the photo's: white
    // inside plain paths, black inside inverted ones, over white when only inverted finished
    // selection paths exist, else over black. Nothing when there is no finished selection path.
    // Always 1.
    static int PrepareAlphaData(std::unique_ptr<QUBMacCMBitmap>& out,
                                const QUBMacEnhancementDocument& document);
    // The photo with the mask as alpha (or without alpha when there is no mask) written to the
    // path, then the ".lso" file beside it. False for an empty path or a failed write.
    static bool ExportImage(const QString& path, bool unused = false);
    // The ".lso" file of a photo: the path without its extension, plus ".lso".
    static QString lassoFileOf(const QString& photoPath);
    // Whether the ".lso" file is current: it exists and the photo is not newer (whole seconds).
    static bool lassoFileIsCurrent(const QString& photoPath, const QString& lassoPath);

private:
    ModeParts m_parts;
};

} // namespace enhancement
