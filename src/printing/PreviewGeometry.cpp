/*
 * Turns the preview's requests into numbers. ParseScaleText reads the scale box into a percentage
 * or a fitting mode, and FittingScale turns a mode into a percentage by fitting the sheet's size
 * at 100% with FitScale. Sheet at the chosen scale then feeds LayoutSheets, which places the panel
 * and the sheets, and PrintArea, which marks the printable part of each sheet.
 */
#include "printing/PreviewGeometry.h"

#include "platform/core/SysUtils.h"

#include <algorithm>

namespace {
// 96 pixels per inch, 2540 hundredths of a millimetre per inch, and the
// scale in percent: one multiply-then-divide.
constexpr int kScreenDpi = 96, kMM100PerInch = 2540;
}  // namespace

// Examples: "150 %" gives 150, "-3" gives psWholePage, "0" and "-1" give nullopt, and "900" gives
// 500. The text is trimmed again after the "%" is cut, so a space before it is allowed.
std::optional<int> ParseScaleText(const String& Text) {
  String t = Text.trimmed();
  if (t.endsWith(u'%')) t.chop(1);
  Integer value = 0;
  if (!TryStrToInt(t.trimmed(), value)) return std::nullopt;
  if (value >= psPageWidth && value <= psMultiplePages) return value;
  if (value < MinPreviewScale) return std::nullopt;
  return std::min(value, MaxPreviewScale);
}

// Example: 2540 hundredths of a millimetre, one inch, gives 96 pixels at 100% and 48 at 50%.
int MMToScreen(int MM100s, int Scale) { return MulDiv(MM100s, kScreenDpi * Scale, kMM100PerInch * 100); }

TSize TPreviewPage::Sheet(int Scale) const {
  return {MMToScreen(Width + LeftMargin + RightMargin, Scale),
          MMToScreen(Height + TopMargin + BottomMargin, Scale)};
}

TRect TPreviewPage::PrintArea(TPoint Origin, TSize Sheet, int Scale) const {
  return {Origin.X + MMToScreen(LeftMargin, Scale), Origin.Y + MMToScreen(TopMargin, Scale),
          Origin.X + Sheet.cx - MMToScreen(RightMargin, Scale),
          Origin.Y + Sheet.cy - MMToScreen(BottomMargin, Scale)};
}

// Example: Available 800 and Length 1000 give 80. The product is taken in long long so that
// Available * 100 cannot overflow an int. A Length of zero or less gives 100.
int FitScale(int Available, int Length) {
  if (Length <= 0) return 100;
  // Rounded down, so that the sheet fits.
  const long long s = (long long)Available * 100 / Length;
  return int(std::clamp<long long>(s, MinPreviewScale, MaxPreviewScale));
}

int FittingScale(int Mode, const TPreviewPage& Page, TSize Client, bool Landscape, int Columns,
                 int Rows) {
  const TSize sheet = Page.Sheet(100);
  const int room = 2 * PreviewGap;
  switch (Mode) {
    // Text width fits only the printable width and leaves the margins out.
    case psTextWidth: return FitScale(Client.cx - room, MMToScreen(Page.Width, 100));
    case psWholePage:
      if (!Landscape) return FitScale(Client.cy - room, sheet.cy);
      [[fallthrough]];
    case psPageWidth: return FitScale(Client.cx - room, sheet.cx);
    case psMultiplePages: {
      Columns = std::max(1, Columns);
      Rows = std::max(1, Rows);
      // The room needed is one gap before each column or row and one more after the last.
      return std::min(FitScale(Client.cx - PreviewGap * Columns - PreviewGap, Columns * sheet.cx),
                      FitScale(Client.cy - PreviewGap * Rows - PreviewGap, Rows * sheet.cy));
    }
    // Any other Mode is taken as a percentage and kept within the scale limits.
    default: return std::clamp(Mode, MinPreviewScale, MaxPreviewScale);
  }
}

TPreviewLayout LayoutSheets(TSize Sheet, bool Grid, int Columns, int Rows, TSize Client) {
  TPreviewLayout out;
  const int w = Sheet.cx, h = Sheet.cy, g = PreviewGap;
  if (!Grid) {
    const int pw = w + 2 * g, ph = h + 2 * g;
    const int left = std::max(0, (Client.cx - pw) / 2), top = std::max(0, (Client.cy - ph) / 2);
    out.PagesPanel = TRect(left, top, left + pw, top + ph);
    out.Sheets.push_back(TRect(g, g, g + w, g + h));
    return out;
  }
  // A grid starts at the panel's own corner and does not centre in the client area.
  out.PagesPanel = TRect(0, 0, (w + g) * Columns + g, (h + g) * Rows + g);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < Columns; ++c) {
      const int x = g + c * (w + g), y = g + r * (h + g);
      out.Sheets.push_back(TRect(x, y, x + w, y + h));
    }
  return out;
}
