// main() of every GoogleTest executable: a private environment, then a QApplication on the
// offscreen platform so that code drawing with Qt or asking alerts finds one.
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    jorv::test::prepareProcessEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
