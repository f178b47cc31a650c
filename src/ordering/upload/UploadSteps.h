// What the upload job changes in the dialog. The job calls nothing of this directly: each change
// is posted to the GUI thread in order.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace ordering {

// The uploading step as the job drives it; every call runs on the GUI thread.
class IUploadSteps {
public:
    virtual ~IUploadSteps() = default;
    // The server gave no upload list (its error reported): the terms step stays, its controls
    // enabled again.
    virtual void uploadListNotGiven() = 0;
    // The close button locked, the terms hidden and the uploading step shown, Back and Cancel
    // enabled, Next disabled, the overall bar at 1 of its `pages`, the status text empty.
    virtual void uploadStarted(int pages) = 0;
    // The page's path as status, the per-page bar at 1 and "0 %".
    virtual void pageStarted(const QString& path) = 0;
    // StartUploadTimer:: the interval and the step as texts.
    virtual void StartUploadTimer(const QStringList& values) = 0;
    virtual void showPreview(const QImage& preview) = 0;
    virtual void stopUploadTimer() = 0;
    // The per-page bar at 100 and "100 %".
    virtual void pageFinished() = 0;
    // The overall bar at the count of pages the server took.
    virtual void pagesUploaded(int count) = 0;
    // The order option's confirmation after the server's final "53".
    virtual void showUploadConfirmation(int orderOption) = 0;
    // Back at the terms step, from where Next starts the upload again.
    virtual void returnToTerms() = 0;
    // The close button free again.
    virtual void uploadEnded() = 0;
};

} // namespace ordering
