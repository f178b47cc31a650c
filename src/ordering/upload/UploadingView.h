// The uploading step's view (m_pUploadingView): the page being sent with its preview, the
// per-page bar with its percentage and the overall bar.
#pragma once

class QLabel;
class QProgressBar;
class QWidget;

namespace ordering {

struct UploadingView {
    QWidget* view = nullptr;
    // Path of the page being sent.
    QLabel* m_pUpLodgStatusTextField = nullptr;
    QLabel* m_pUploadingImageView = nullptr;
    // Range 0 to 100, and its text.
    QProgressBar* m_pUploadPageProgressBar = nullptr;
    QLabel* m_pPercentUploadedTextField = nullptr;
    // Maximum: the number of pages.
    QProgressBar* m_pUpLodgProgressBar = nullptr;
};

// The view and its controls, not yet in any window.
UploadingView buildUploadingView();

// The preview's box; the upload scales its previews to fit.
inline constexpr int kUploadPreviewSide = 220;

} // namespace ordering
