/*
 * Keeps one shared controller factory, which each set call replaces, and makes controllers for
 * windows through it.
 */
#include "controls/VuScrollBarController.h"

namespace {
TVuScrollBarControllerFactory& Factory() {
  static TVuScrollBarControllerFactory factory;
  return factory;
}
}  // namespace

void SetVuScrollBarControllerFactory(TVuScrollBarControllerFactory F) { Factory() = std::move(F); }

std::unique_ptr<TVuScrollBarController> CreateVuScrollBarController(TWinControl* Control) {
  // With no factory installed, nullptr comes back.
  return Factory() ? Factory()(Control) : nullptr;
}
