#include <QApplication>
#include <gtest/gtest.h>

// The web view needs its graphics context shared before the application
// exists; otherwise as the other window tests.
int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
