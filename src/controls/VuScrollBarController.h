#pragma once
// The seam through which the pack's own scroll bars take over drawing a
// window's standard scroll bars. Controls with a UseCustomScrollBars
// setting ask the installed factory for a controller when their window is
// made; without one (or when it refuses) they keep the standard bars and
// switch the setting off.

#include <functional>
#include <memory>

class TWinControl;

class TVuScrollBarController {
 public:
  virtual ~TVuScrollBarController() = default;
  // Redraws the bars after their range, page, position or visibility changed.
  virtual void BarsChanged() {}
};

// Makes a controller for a window, or nullptr when it cannot serve it.
using TVuScrollBarControllerFactory = std::function<std::unique_ptr<TVuScrollBarController>(TWinControl*)>;

void SetVuScrollBarControllerFactory(TVuScrollBarControllerFactory Factory);
std::unique_ptr<TVuScrollBarController> CreateVuScrollBarController(TWinControl* Control);
