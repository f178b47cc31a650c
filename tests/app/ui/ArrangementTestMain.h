// The window-arrangement tests run on an offscreen screen of 1280 x 1024.
#pragma once

#include "TestEnvironment.h"

#include <QFile>

namespace jorv::test::arrangementtest {

// Points Qt's offscreen platform at a 1280 x 1024 screen; runs before the QApplication exists.
inline void useScreen1280x1024()
{
    const QString config = jorv::test::privateRoot() + "/screen-1280x1024.json";
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
 "screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280, "height": 1024,
              "logicalDpiX": 96, "logicalDpiY": 96, "dpr": 1}]})");
    }
    file.close();
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + config));
}

} // namespace jorv::test::arrangementtest

#define JORV_QTEST_MAIN_1280(TestClass)                                                            \
    JORV_QTEST_MAIN_PREPARED(TestClass, jorv::test::arrangementtest::useScreen1280x1024)
