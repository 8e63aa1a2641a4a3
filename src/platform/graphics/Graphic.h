#pragma once
// TGraphic: anything a canvas can draw (bitmaps, icons, metafiles).

#include "platform/core/Streams.h"
#include "platform/core/TypInfo.h"
#include "platform/core/Types.h"

class TCanvas;

class TGraphic : public TPersistent {
  VU_CLASS(TGraphic)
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

  // A graphic stored with a form keeps its picture as one binary value
  // "Data" in its own file format; an empty graphic stores nothing.
  void DefineProperties(TFiler* Filer) override;

 protected:
  virtual void Changed();
  bool FTransparent = false;
};
