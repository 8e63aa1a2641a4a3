#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Widgets need an application object; the tests run on the offscreen platform.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
