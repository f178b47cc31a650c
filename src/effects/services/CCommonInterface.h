// The designer's global helper object: nearest-neighbour scaling, aspect-ratio fitting,
// placeholder photo paths, invalidation of a page object's area, a few questions to the
// application controller and the own-format password.
#pragma once

#include "platform/Geometry.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>

class CPaintObj;
class QUBMacCMBitmap;

// Keeps no state: every operation works on its arguments and on the installed services
// (AppServices, PageServices), which answer as missing objects did while none is installed.
// Scaling and fitting run on any thread; InvalObj and the document questions on the GUI thread.
class CCommonInterface {
public:
    // A nearest-neighbour copy of the bitmap at exactly width x height, with the source's
    // samples (RGBA stays RGBA); null for a null bitmap or a size below 1. Source pixel
    // (trunc(x * fx), trunc(y * fy)) with fx = (w - 1) / width, fy = (h - 1) / height in single
    // precision, so the last source row and column are never sampled. Made through the
    // creating initialiser, which clears this thread's bitmap settings.
    std::unique_ptr<QUBMacCMBitmap> GetThumbnailImage(long width, long height,
                                                      const QUBMacCMBitmap* bitmap) const;
    // The same rule on one plane without padding: dst[y * dw + x] = src[trunc(y * fy) * sw +
    // trunc(x * fx)]. Nothing happens for null buffers or sizes below 1.
    static void resample_fast(const std::uint8_t* src, int sw, int sh, std::uint8_t* dst, int dw,
                              int dh);

    // Shrinks dst to the aspect ratio of src and stores the width or height given up in
    // remainder; equal ratios change neither. Single precision.
    void PersistRatio(const platform::Size& src, platform::Size& dst,
                      platform::Point& remainder) const;
    // The photo rectangle scaled into the frame by the percentage (a photo wider than the frame
    // is first fitted to that width and then brought to 40 % of the frame) and centred on every
    // side whose size differs from the frame's; single precision.
    platform::Rect ResizePhoto(const platform::Rect& frame, const platform::Rect& photo,
                               int percentage) const;
    // Marks the object's paint rectangle, grown by the selection handles (when selected in the
    // active view), by trunc(zoom) and by 15 / zoom on every side, for redrawing in the current
    // page view. Nothing without a current page view or for a null object.
    void InvalObj(const CPaintObj* object) const;

    // The first format password of the own picture formats (a setting, never to be shown).
    std::string GetQUCPassword() const;
    // <folder of the programs>/<localized "IDS_DUMMY_PHOTO1">: the landscape placeholder photo;
    // V: "IDS_DUMMY_PHOTO2", the portrait one.
    QString Get_H_Dummy_Path() const;
    QString Get_V_Dummy_Path() const;

    // The controller's template mode and flip-mode flag; NO without a controller.
    bool IsTemplateMode() const;
    bool GetModeChangeFlag() const;
    // The album's size-photo panel's keep-proportion state when the controller has an album
    // open with that panel; NO otherwise.
    bool IsProportionChecked() const;
    // The current page document's canvas size, (0, 0) without one.
    platform::Size GetDocumentSize() const;
    // (2w / 100 - w / 2, 2h / -100 - h / 2) of the canvas size, (0, 0) without a document.
    platform::Point GetImageOrigin() const;

    // Whether the settings object holds a value under key (the second argument is not used).
    bool GetPrefrenceInfo(const QString& key, const QString& unused) const;
    // Whether there is a value under key, with the value as a number in *value (0 when there
    // is none or it is not a number). A null value pointer only answers whether there is one.
    bool GetPrefrenceInfo(const QString& key, unsigned long* value) const;
    void SetPrefrenceInfo(const QString& key, const QString& value) const;
    // Does nothing.
    void BrowseImageFile(const QString& path, unsigned flag, const platform::Size& size,
                         const QString& name, bool isProjectLoading) const;
};

// The designer's one instance, built during program load.
extern CCommonInterface g_CommonInterface;
