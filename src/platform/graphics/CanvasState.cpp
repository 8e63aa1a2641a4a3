// The device-context side of the canvas: colours and modes, saved states,
// the clip region and the mapping between logical and device coordinates.
#include "platform/graphics/Canvas.h"

#include "platform/core/SysUtils.h"

#include <cassert>

// RequiredState runs first so that pending font, pen or brush changes are copied into the DC state
// now and the value set here overrides them. Only the low 24 bits are kept, and the previous
// colour is returned.
TColorRef TCanvas::DCSetTextColor(TColorRef Value) {
  RequiredState();
  return std::exchange(FDC.TextColor, Value & 0xFFFFFF);
}

TColorRef TCanvas::DCSetBkColor(TColorRef Value) {
  RequiredState();
  return std::exchange(FDC.BkColor, Value & 0xFFFFFF);
}

// Any value other than OPAQUE or TRANSPARENT returns 0 and leaves the mode unchanged.
int TCanvas::DCSetBkMode(int Value) {
  RequiredState();
  if (Value != OPAQUE && Value != TRANSPARENT) return 0;
  return std::exchange(FDC.BkMode, Value);
}

// Text alignment is not one of the values RequiredState copies from the font, pen and brush, so
// there is nothing to flush first.
unsigned TCanvas::DCSetTextAlign(unsigned Value) { return std::exchange(FDC.TextAlign, Value); }

int TCanvas::DCSetRop2(int Value) {
  RequiredState();
  // Only R2_BLACK..R2_WHITE (1..16) are accepted; anything else returns 0 without a change.
  if (Value < R2_BLACK || Value > R2_WHITE) return 0;
  return std::exchange(FDC.Rop2, Value);
}

// --- Saved states --------------------------------------------------------------

int TCanvas::SaveDC() {
  // Flushes the objects into FDC first so the saved DC state matches the saved font, pen and
  // brush.
  RequiredState();
  TSavedState s;
  s.DC = FDC;
  s.Font = std::make_unique<TFont>();
  s.Font->SetPixelsPerInch(FFont->PixelsPerInch());
  s.Font->Assign(FFont.get());
  s.Pen = std::make_unique<TPen>();
  s.Pen->Assign(FPen.get());
  s.Brush = std::make_unique<TBrush>();
  s.Brush->Assign(FBrush.get());
  // PenPos() resolves any pending TextOut advance, so the saved position includes it.
  s.PenPos = PenPos();
  FSaved.push_back(std::move(s));
  // Inside the new state the clip can only shrink.
  FDC.ClipLimit = FDC.Clip;
  return int(FSaved.size());
}

bool TCanvas::RestoreDC(int Level) {
  const int count = int(FSaved.size());
  // A negative Level counts back from the last save and a positive one is a 1-based level. With
  // three saves, -1 gives index 2 and 2 gives index 1; 0 or anything below -count fails.
  const int index = Level < 0 ? count + Level : Level - 1;
  if (index < 0 || index >= count) {
    assert(!"RestoreDC without a matching SaveDC");
    return false;
  }
  // This reference is used before the resize below destroys the entry, so the copies must come
  // first.
  TSavedState& s = FSaved[std::size_t(index)];
  FFont->Assign(s.Font.get());
  FPen->Assign(s.Pen.get());
  FBrush->Assign(s.Brush.get());
  FDC = s.DC;
  // SetPenPos also drops a pending text advance, so the restored position stands as saved.
  SetPenPos(s.PenPos);
  // The restored colours and modes are already those of the restored objects.
  FFontSelected = FPenSelected = FBrushSelected = true;
  // Drops the restored state and every deeper one: restoring level 2 of 3 leaves one save.
  FSaved.resize(std::size_t(index));
  // Clears both flags so the restored clip and mapping are applied to the painter again.
  FClipApplied = FMappingApplied = false;
  return true;
}

// --- Clip ----------------------------------------------------------------------------

void TCanvas::DCSelectClip(const std::optional<QRegion>& Region) {
  // A new region is cut down to the limit set by SaveDC. Removing the clip inside a save falls
  // back to that limit instead of to no clip.
  if (Region) {
    FDC.Clip = FDC.ClipLimit ? *Region & *FDC.ClipLimit : *Region;
  } else {
    FDC.Clip = FDC.ClipLimit;
  }
  FClipApplied = false;
}

void TCanvas::DCIntersectClip(const TRect& LogicalRect) {
  const TSize s = DeviceSize();
  // With no clip, the base is the whole target in device pixels. On a 100x50 target, intersecting
  // with (10,10,20,20) under MM_TEXT leaves just that rectangle.
  const QRegion base = FDC.Clip ? *FDC.Clip : QRegion(0, 0, s.cx, s.cy);
  FDC.Clip = base & QRegion(QtRect(LogicalToDevice(LogicalRect)));
  FClipApplied = false;
}

void TCanvas::DCExcludeClip(const TRect& LogicalRect) {
  const TSize s = DeviceSize();
  const QRegion base = FDC.Clip ? *FDC.Clip : QRegion(0, 0, s.cx, s.cy);
  FDC.Clip = base - QRegion(QtRect(LogicalToDevice(LogicalRect)));
  FClipApplied = false;
}

// --- Mapping ---------------------------------------------------------------------------

QTransform TCanvas::Mapping() const {
  // Expresses the header's mapping formula as a scale plus the translation ViewportOrg - WindowOrg
  // * scale. The extent setters reject zero.
  const double sx = double(FDC.ViewportExt.cx) / FDC.WindowExt.cx;
  const double sy = double(FDC.ViewportExt.cy) / FDC.WindowExt.cy;
  return QTransform(sx, 0, 0, sy, FDC.ViewportOrg.X - FDC.WindowOrg.X * sx,
                    FDC.ViewportOrg.Y - FDC.WindowOrg.Y * sy);
}

// Only the extents are compared, so differing origins still count as a text mapping.
bool TCanvas::IsTextMapping() const {
  return FDC.WindowExt.cx == FDC.ViewportExt.cx && FDC.WindowExt.cy == FDC.ViewportExt.cy;
}

TPoint TCanvas::LogicalToDevice(TPoint P) const {
  return {MulDiv(P.X - FDC.WindowOrg.X, FDC.ViewportExt.cx, FDC.WindowExt.cx) + FDC.ViewportOrg.X,
          MulDiv(P.Y - FDC.WindowOrg.Y, FDC.ViewportExt.cy, FDC.WindowExt.cy) + FDC.ViewportOrg.Y};
}

TPoint TCanvas::DeviceToLogical(TPoint P) const {
  return {MulDiv(P.X - FDC.ViewportOrg.X, FDC.WindowExt.cx, FDC.ViewportExt.cx) + FDC.WindowOrg.X,
          MulDiv(P.Y - FDC.ViewportOrg.Y, FDC.WindowExt.cy, FDC.ViewportExt.cy) + FDC.WindowOrg.Y};
}

namespace {
// Negative extents swap the edges. Under MM_LOMETRIC at 96 dpi, logical y 0..254 maps to device
// 0..-96, which becomes Top -96, Bottom 0.
TRect Sorted(TPoint a, TPoint b) {
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}
}  // namespace

TRect TCanvas::LogicalToDevice(const TRect& R) const {
  return Sorted(LogicalToDevice(R.TopLeft()), LogicalToDevice(R.BottomRight()));
}

TRect TCanvas::DeviceToLogical(const TRect& R) const {
  return Sorted(DeviceToLogical(R.TopLeft()), DeviceToLogical(R.BottomRight()));
}

void TCanvas::ExtentsForMapMode() {
  const int dpi = PixelsPerInch();
  int units = 0;
  // Logical units per inch: tenths and hundredths of a millimetre, hundredths and thousandths of
  // an inch, and twips.
  switch (FDC.MapMode) {
    case MM_LOMETRIC: units = 254; break;
    case MM_HIMETRIC: units = 2540; break;
    case MM_LOENGLISH: units = 100; break;
    case MM_HIENGLISH: units = 1000; break;
    case MM_TWIPS: units = 1440; break;
    default: break;
  }
  // Isotropic and anisotropic modes keep their current extents, because units stays 0 for them.
  if (FDC.MapMode == MM_TEXT) {
    FDC.WindowExt = {1, 1};
    FDC.ViewportExt = {1, 1};
  } else if (units) {
    // Metric and English modes count y upwards.
    FDC.WindowExt = {units, units};
    FDC.ViewportExt = {dpi, -dpi};
  }
}

int TCanvas::DCSetMapMode(int Mode) {
  if (Mode < MM_TEXT || Mode > MM_ANISOTROPIC) return 0;
  const int old = FDC.MapMode;
  FDC.MapMode = Mode;
  ExtentsForMapMode();
  FMappingApplied = false;
  return old;
}

TPoint TCanvas::DCSetWindowOrg(TPoint Value) {
  FMappingApplied = false;
  return std::exchange(FDC.WindowOrg, Value);
}

TPoint TCanvas::DCSetViewportOrg(TPoint Value) {
  FMappingApplied = false;
  return std::exchange(FDC.ViewportOrg, Value);
}

void TCanvas::FixIsotropic() {
  // One logical unit must be as long in x as in y: shrink the axis with the
  // larger scale, keeping its direction.
  const double xdim = std::abs(double(FDC.ViewportExt.cx) / FDC.WindowExt.cx);
  const double ydim = std::abs(double(FDC.ViewportExt.cy) / FDC.WindowExt.cy);
  if (xdim > ydim) {
    const int sign = FDC.ViewportExt.cx >= 0 ? 1 : -1;
    // For example, window 100x100 with viewport 200x50 gives xdim 2 and ydim 0.5, so cx becomes
    // 50. A result of 0 is replaced by ±1 so the extent stays nonzero.
    FDC.ViewportExt.cx = int(std::floor(FDC.ViewportExt.cx * ydim / xdim + 0.5));
    if (FDC.ViewportExt.cx == 0) FDC.ViewportExt.cx = sign;
  } else if (ydim > xdim) {
    const int sign = FDC.ViewportExt.cy >= 0 ? 1 : -1;
    FDC.ViewportExt.cy = int(std::floor(FDC.ViewportExt.cy * xdim / ydim + 0.5));
    if (FDC.ViewportExt.cy == 0) FDC.ViewportExt.cy = sign;
  }
}

TSize TCanvas::DCSetWindowExt(TSize Value) {
  const TSize old = FDC.WindowExt;
  // In the other modes the extents are fixed, so the call returns the old extent unchanged. A zero
  // component is refused the same way.
  if (FDC.MapMode != MM_ISOTROPIC && FDC.MapMode != MM_ANISOTROPIC) return old;
  if (Value.cx == 0 || Value.cy == 0) return old;
  FDC.WindowExt = Value;
  if (FDC.MapMode == MM_ISOTROPIC) FixIsotropic();
  FMappingApplied = false;
  return old;
}

TSize TCanvas::DCSetViewportExt(TSize Value) {
  const TSize old = FDC.ViewportExt;
  if (FDC.MapMode != MM_ISOTROPIC && FDC.MapMode != MM_ANISOTROPIC) return old;
  if (Value.cx == 0 || Value.cy == 0) return old;
  FDC.ViewportExt = Value;
  // In isotropic mode the viewport set here may come out shrunk on one axis.
  if (FDC.MapMode == MM_ISOTROPIC) FixIsotropic();
  FMappingApplied = false;
  return old;
}
