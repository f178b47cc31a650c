// The viewer's about box: its picture and version and the button that closes it.
#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "panels/widgets/AboutWindow.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {

void QUBMac_Vr_AppDelegate::onAbout(QWidget* parent)
{
    if (!aboutwindow) {
        // No support, sales or home-page links: the family has no such addresses to give.
        aboutwindow = new AboutWindow(QStringLiteral("IDS_VR_ABOUT_TITLE"), parent);
        // AboutDialogButton: the pointing hand while the mouse is over it.
        auto* close = new QPushButton(platform::Strings::localized(QStringLiteral("OK")),
                                      aboutwindow);
        close->setObjectName(QStringLiteral("AboutDialogButton"));
        close->setCursor(Qt::PointingHandCursor);
        close->setDefault(true);
        connect(close, &QPushButton::clicked, aboutwindow.data(), &QDialog::close);
        aboutwindow->rows().addWidget(close, 0, Qt::AlignHCenter);
    }
    aboutwindow->setPicture(AboutWindow::picturePath());
    aboutwindow->setVersion(platform::ProgramFacts::name(platform::ProgramNames::kViewer));
    aboutwindow->present();
}

AboutWindow* QUBMac_Vr_AppDelegate::aboutWindow() const
{
    return aboutwindow;
}

} // namespace viewer
