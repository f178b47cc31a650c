// main() of the window-arrangement tests: the offscreen screen is 1280 x 1024.
#pragma once

#include "TestEnvironment.h"

#include <QFile>

namespace jorv::test::arrangementtest {

// Points Qt's offscreen platform at a 1280 x 1024 screen; call before the QApplication exists.
inline void useScreen1280x1024()
{
    jorv::test::prepareProcessEnvironment();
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
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        jorv::test::arrangementtest::useScreen1280x1024();                                         \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
