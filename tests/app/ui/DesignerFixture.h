// A designer controller with its windows and floating panels on the 1280 x 1024 offscreen
// screen, the shared fake page windows with page windows of their own, an album of a few pages.
#pragma once

#include "HeadlessController.h"
#include "fakes/AppFakes.h"

#include "app/controller/QUBController.h"
#include "app/windows/QUBToolbarController.h"
#include "platform/WindowFrame.h"

#include "QUBArchiving/CActiveAlbumPage.h"

#include <QtTest>

#include <memory>

namespace jorv::test::designerui {

class DesignerFixture {
public:
    bool start()
    {
        m_fixture.withWindows = true;
        QUBController::Options options;
        options.listen = false;
        options.screenSize = QSize(1280, 1024);
        if (!m_fixture.start(options))
            return false;
        QUBController& c = controller();
        auto windows = std::make_unique<jorv::test::FakePageWindows>(
            jorv::test::FakePageWindows::Pages::Shown);
        pages = windows.get();
        c.parts().pageWindows = std::move(windows);
        c.windows().backdrop->show();
        return true;
    }
    QUBController& controller() { return *m_fixture.controller; }
    QUBToolbarController& toolbar() { return *controller().toolbarController(); }

    // An album page of the index with an open document (the first one added is current).
    jorv::test::FakeDocument* addPage(int index)
    {
        jorv::test::FakeDocument* document = pages->addDocument();
        auto page = std::make_unique<CActiveAlbumPage>();
        page->setDocPtr(document);
        controller().album()->getActiveAlbumPages()[index] = std::move(page);
        pages->view(document)->window->show();
        return document;
    }
    QWidget* pageWindow(jorv::test::FakeDocument* document)
    {
        return pages->view(document)->window.get();
    }

    static platform::Rect frame(const QWidget* window)
    {
        return platform::WindowFrame::frame(window);
    }

    jorv::test::FakePageWindows* pages = nullptr;

private:
    jorv::test::ControllerFixture m_fixture;
};

} // namespace jorv::test::designerui
