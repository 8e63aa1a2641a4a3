#pragma once
// TGraphic: anything a canvas can draw (bitmaps, icons, metafiles).

#include "platform/core/Streams.h"
#include "platform/core/Types.h"

class TCanvas;

class TGraphic : public TPersistent {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual void SetHeight(int Value) = 0;
  virtual bool Empty() const { return Width() == 0 || Height() == 0; }
  bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

  TNotifyEvent OnChange;

  // Draws the graphic into Rect of the canvas, scaled to fit.
  virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;

 protected:
  virtual void Changed();
  bool FTransparent = false;
};
