/*
 * Answers metric queries with fixed values, except the screen size, which comes from Qt's primary
 * screen. Three adjustable settings live in file-level variables; SystemParametersInfo reads and
 * writes them, and the two millisecond helpers convert them.
 */
#include "platform/controls/SystemMetrics.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {
// The classic defaults; programs and tests may change them.
int KeyboardDelaySetting = 1;   // 500 ms
int KeyboardSpeedSetting = 31;  // about 31 ms between repeats
int WheelScrollLines = 3;
}  // namespace

int GetSystemMetrics(int Index) {
  switch (Index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      QScreen* s = QGuiApplication::primaryScreen();
      // Without a screen, a fixed 1024 x 768 is reported.
      QRect g = s ? s->geometry() : QRect(0, 0, 1024, 768);
      return Index == SM_CXSCREEN ? g.width() : g.height();
    }
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    case SM_MOUSEWHEELPRESENT: return 1;
    // Unknown indices give 0.
    default: return 0;
  }
}

Cardinal GetDoubleClickTime() { return 500; }

bool SystemParametersInfo(int Action, int& Value) {
  switch (Action) {
    case SPI_GETKEYBOARDDELAY: Value = KeyboardDelaySetting; return true;
    case SPI_GETKEYBOARDSPEED: Value = KeyboardSpeedSetting; return true;
    case SPI_GETWHEELSCROLLLINES: Value = WheelScrollLines; return true;
    case SPI_GETDROPSHADOW: Value = 0; return true;
    // Out-of-range values are clamped: setting the delay to 5 stores 3, which is (3 + 1) * 250 =
    // 1000 ms.
    case SPI_SETKEYBOARDDELAY: KeyboardDelaySetting = std::clamp(Value, 0, 3); return true;
    case SPI_SETKEYBOARDSPEED: KeyboardSpeedSetting = std::clamp(Value, 0, 31); return true;
    case SPI_SETWHEELSCROLLLINES: WheelScrollLines = std::clamp(Value, 0, 100); return true;
    default: return false;
  }
}

Cardinal KeyboardDelayMs() { return Cardinal((KeyboardDelaySetting + 1) * 250); }
// Speed 0 gives 1000 ms, and the + 1 keeps the divisor at least 1.
Cardinal KeyboardRepeatMs() { return Cardinal(1000 / (KeyboardSpeedSetting + 1)); }
