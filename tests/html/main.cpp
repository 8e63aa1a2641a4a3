#include <gtest/gtest.h>

#include <QGuiApplication>

// Painting text and querying fonts needs a GUI application; the offscreen
// platform keeps the tests independent of a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
