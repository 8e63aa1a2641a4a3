#include "controls/VuScrollBarColors.h"

#include "platform/graphics/Effects.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The lightness scale of the shades (hue-lightness-saturation 0..252).
constexpr int kShadeScale = 252;

TColor Shade(TColor Color, int Direction) {
  Word h, l, s;
  ColorRGBToHLS(ColorToRGB(Color), h, l, s, kShadeScale);
  const int moved = std::clamp(l + Direction * (l / 4), 0, 255);
  return TColor(ColorHLSToRGB(h, Word(moved), s, kShadeScale));
}

// More colours than this in one program is unusual; past it the cache
// starts afresh rather than growing without end.
constexpr std::size_t kMaxPatterns = 32;

std::map<TColor, std::unique_ptr<TBitmap>>& Patterns() {
  static std::map<TColor, std::unique_ptr<TBitmap>> patterns;
  return patterns;
}

}  // namespace

TColor ScrollBarDarker(TColor Color) { return Color == clBtnFace ? clBtnShadow : Shade(Color, -1); }

TColor ScrollBarLighter(TColor Color) {
  return Color == clBtnFace ? clBtnHighlight : Shade(Color, +1);
}

TBitmap* ScrollBarPattern(TColor Color) {
  auto& patterns = Patterns();
  auto it = patterns.find(Color);
  if (it != patterns.end()) return it->second.get();
  if (patterns.size() >= kMaxPatterns) patterns.clear();
  // AllocPatternBitmap puts its second colour where x + y is odd.
  auto made = AllocPatternBitmap(ScrollBarLighter(Color), Color);
  TBitmap* result = made.get();
  patterns.emplace(Color, std::move(made));
  return result;
}

void ScrollBarPatternsChanged() { Patterns().clear(); }
