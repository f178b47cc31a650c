// The uploading step's widgets.
#include "ordering/upload/UploadingView.h"

#include "platform/Strings.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace ordering {

namespace {

QString uploadViewText(const char* key)
{
    return platform::Strings::localized(key);
}

} // namespace

// The widgets are created without a parent and get one when their layout is joined to the one
// installed on the view. Deleting the view therefore deletes them all, and the other pointers in
// the struct must not be used after that. The view itself has no parent here, so the caller has to
// place it in a window or delete it.
UploadingView buildUploadingView()
{
    UploadingView v;
    v.view = new QWidget;
    v.view->setObjectName(QStringLiteral("m_pUploadingView"));
    auto* layout = new QVBoxLayout(v.view);
    auto* note = new QLabel(uploadViewText("OOS_UPLOAD_NOTE"));
    note->setWordWrap(true);
    layout->addWidget(note);

    v.m_pUploadingImageView = new QLabel;
    v.m_pUploadingImageView->setObjectName(QStringLiteral("m_pUploadingImageView"));
    // The 4 extra pixels leave 2 on each side for the frame around a preview of 220. The fixed
    // size keeps the rows below from moving when previews differ in shape.
    v.m_pUploadingImageView->setFixedSize(kUploadPreviewSide + 4, kUploadPreviewSide + 4);
    v.m_pUploadingImageView->setAlignment(Qt::AlignCenter);
    v.m_pUploadingImageView->setFrameShape(QFrame::StyledPanel);
    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    previewRow->addWidget(v.m_pUploadingImageView);
    previewRow->addStretch();
    layout->addLayout(previewRow);

    v.m_pUpLodgStatusTextField = new QLabel;
    v.m_pUpLodgStatusTextField->setObjectName(QStringLiteral("m_pUpLodgStatusTextField"));
    // The label shows a file path; with the default automatic format, a path that looks like
    // markup would be rendered as rich text.
    v.m_pUpLodgStatusTextField->setTextFormat(Qt::PlainText);
    v.m_pUpLodgStatusTextField->setWordWrap(true);
    layout->addWidget(v.m_pUpLodgStatusTextField);

    auto* form = new QFormLayout;
    auto* pageRow = new QHBoxLayout;
    v.m_pUploadPageProgressBar = new QProgressBar;
    v.m_pUploadPageProgressBar->setObjectName(QStringLiteral("m_pUploadPageProgressBar"));
    v.m_pUploadPageProgressBar->setRange(0, 100);
    // The percentage stands in the label beside the bar, which can show a decimal that the bar's
    // whole-number value cannot.
    v.m_pUploadPageProgressBar->setTextVisible(false);
    v.m_pPercentUploadedTextField = new QLabel;
    v.m_pPercentUploadedTextField->setObjectName(QStringLiteral("m_pPercentUploadedTextField"));
    // A minimum width keeps the bar's length steady while the text grows from "0 %" to "100 %".
    v.m_pPercentUploadedTextField->setMinimumWidth(70);
    pageRow->addWidget(v.m_pUploadPageProgressBar, 1);
    pageRow->addWidget(v.m_pPercentUploadedTextField);
    form->addRow(uploadViewText("OOS_UPLOAD_PAGE_PROGRESS"), pageRow);
    v.m_pUpLodgProgressBar = new QProgressBar;
    v.m_pUpLodgProgressBar->setObjectName(QStringLiteral("m_pUpLodgProgressBar"));
    // Shows value and maximum, such as "3 / 12". The maximum is not set here, so it stays at the
    // widget's default of 100 until the page count is given.
    v.m_pUpLodgProgressBar->setFormat(QStringLiteral("%v / %m"));
    form->addRow(uploadViewText("OOS_UPLOAD_ALL_PROGRESS"), v.m_pUpLodgProgressBar);
    layout->addLayout(form);
    layout->addStretch();
    return v;
}

} // namespace ordering
