/*
 * Checks only that a bare custom control builds and starts zero wide.
 */
#include "platform/controls/CustomControl.h"

TEST(Smoke, Builds) {
  TCustomControl c(nullptr);
  EXPECT_EQ(c.Width(), 0);
}
