#include <gtest/gtest.h>

#include <QApplication>

// Fonts and painting need a GUI application, embedded controls a widget
// application; the offscreen platform keeps the tests off any display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
