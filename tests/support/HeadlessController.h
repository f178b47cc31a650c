// The designer's controller without windows, for the tests of the application library:
// ControllerFixture starts one in a private folder of the programs laid out as the build lays it,
// with a private per-user data folder; HeadlessControllerTest is the GoogleTest fixture that
// starts it without the question server and installs the test's page windows.
#pragma once

#include "app/controller/QUBController.h"

#include "TestEnvironment.h"

#include "platform/Fs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace jorv::test {

class ControllerFixture {
public:
    // The folder of the programs is a temporary one, or the one given (made when missing).
    explicit ControllerFixture(const QString& programsFolder = {})
        : m_programsFolder(programsFolder.isEmpty() ? m_programs.path() : programsFolder)
    {
        m_previousPrograms = qEnvironmentVariable("JORV_PROGRAMS_DIR");
        m_previousData = qEnvironmentVariable("XDG_DATA_HOME");
        const QString programs = m_programsFolder;
        QDir().mkpath(programs + "/resources");
        for (const char* name : {"H.jpg", "V.jpg"}) {
            QFile::copy(jorv::test::resourcesPath(name), programs + "/resources/" + name);
            QFile::copy(jorv::test::resourcesPath(name), programs + '/' + name);
        }
        const QDir cursors(jorv::test::resourcesPath("cursors"));
        for (const QString& name : cursors.entryList(QDir::Files))
            QFile::copy(cursors.filePath(name), programs + "/resources/" + name);
        QFile::link(jorv::test::resourcesPath("strings"), programs + "/strings");
        qputenv("JORV_PROGRAMS_DIR", QFile::encodeName(programs));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }
    ~ControllerFixture()
    {
        controller.reset();
        qputenv("JORV_PROGRAMS_DIR", QFile::encodeName(m_previousPrograms));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_previousData));
    }

    // Starts a controller; false when its init refused.
    bool start(QUBController::Options options = {})
    {
        controller = std::make_unique<QUBController>(completed(std::move(options)));
        return controller->init();
    }
    // The options with this fixture's screen, windows and runtime folder where they are unset.
    QUBController::Options completed(QUBController::Options options) const
    {
        if (!options.screenSize)
            options.screenSize = QSize(1440, 900);
        options.withWindows = withWindows;
        if (options.runtimeFolder.isEmpty())
            options.runtimeFolder = m_runtime.path();
        return options;
    }

    QString programs() const { return m_programsFolder; }
    QString runtime() const { return m_runtime.path(); }
    // The per-user data folder, where the programs write ("<XDG_DATA_HOME>/Jorv").
    QString data() const { return m_data.path() + "/Jorv"; }

    std::unique_ptr<QUBController> controller;
    bool withWindows = false;

private:
    jorv::test::TempDir m_programs;
    QString m_programsFolder;
    jorv::test::TempDir m_runtime;
    jorv::test::TempDir m_data;
    QString m_previousPrograms;
    QString m_previousData;
};

// PageWindows: the fake page windows the controller drives (void: the controller's own null
// object). A test that needs more extends SetUp() after calling this one.
template <class PageWindows = void>
class HeadlessControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        QUBController::Options options;
        options.listen = false;
        ASSERT_TRUE(fixture.start(options));
        if constexpr (!std::is_void_v<PageWindows>) {
            auto windows = std::make_unique<PageWindows>();
            pages = windows.get();
            controller().parts().pageWindows = std::move(windows);
        }
    }

    QUBController& controller() { return *fixture.controller; }

    ControllerFixture fixture;
    // The installed page windows, owned by the controller.
    std::conditional_t<std::is_void_v<PageWindows>, std::nullptr_t, PageWindows*> pages = nullptr;
};

} // namespace jorv::test
