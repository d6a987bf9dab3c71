#include "toolkit/fonts.hpp"

#include <QApplication>

#include <gtest/gtest.h>

// Window tests run on Qt's offscreen platform, so they need no display, and at scale 1, so that grabbed
// pixels are the window's own pixels.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "1");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    doublonix::toolkit::loadBundledFonts();
    return RUN_ALL_TESTS();
}
