// The viewer's about box: its picture and version, the support, sales and home-page links and the
// button that closes it.
#include "viewer/QUBMac_Vr_AppDelegate.h"

#include "panels/widgets/AboutWindow.h"
#include "panels/widgets/QUBLinkTextField.h"
#include "platform/ProgramFacts.h"
#include "platform/Strings.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace viewer {
namespace {

// The maker's addresses, as the interface file gave them: tag 0 opens a mail, another tag a page.
constexpr const char* kSupportAddress = "support@jorv.example";
constexpr const char* kSalesAddress = "sales@jorv.example";
constexpr const char* kHomePage = "https://www.jorv.example/";

QUBLinkTextField* addLink(AboutWindow& window, const char* name, const char* address, int tag)
{
    auto* link = new QUBLinkTextField(QString::fromLatin1(address), &window);
    link->setObjectName(QString::fromLatin1(name));
    link->setTag(tag);
    link->setAlignment(Qt::AlignHCenter);
    window.rows().addWidget(link);
    return link;
}

} // namespace

void QUBMac_Vr_AppDelegate::onAbout(QWidget* parent)
{
    if (!aboutwindow) {
        aboutwindow = new AboutWindow(QStringLiteral("IDS_VR_ABOUT_TITLE"), parent);
        supportOnlineBtn = addLink(*aboutwindow, "supportOnlineBtn", kSupportAddress, 0);
        salesBtn = addLink(*aboutwindow, "salesBtn", kSalesAddress, 0);
        productHomePage = addLink(*aboutwindow, "productHomePage", kHomePage, 1);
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
