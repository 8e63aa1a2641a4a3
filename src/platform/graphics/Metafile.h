#pragma once
// TMetafile: a recorded picture that plays back at any size, and
// TMetafileCanvas, the canvas that records it. Saved files are enhanced
// metafiles (.emf) that other programs open.

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"
#include "platform/graphics/MetafileRecorder.h"

class TMetafile : public TGraphic {
 public:
  TMetafile();
  ~TMetafile() override;

  void Assign(TPersistent* Source) override;

  // Size in screen pixels (96 per inch), derived from the size in 0.01 mm.
  int Width() const override;
  int Height() const override;
  void SetWidth(int Value) override;
  void SetHeight(int Value) override;
  int MMWidth() const { return FMMWidth; }
  void SetMMWidth(int Value);
  int MMHeight() const { return FMMHeight; }
  void SetMMHeight(int Value);
  bool Empty() const override { return FRecords.empty(); }
  bool Enhanced() const { return true; }
  void Clear();

  const String& CreatedBy() const { return FCreatedBy; }
  const String& Description() const { return FDescription; }
  // Resolution of the recorded coordinates (the reference device's).
  int RecordDpi() const { return FRecordDpi; }
  const TMetaRecords& Records() const { return FRecords; }

  // Plays the picture scaled from its frame into Rect; drawing outside the
  // frame is not clipped away.
  void Draw(TCanvas* ACanvas, const TRect& Rect) override;
  // Writes an enhanced metafile.
  void SaveToStream(TStream& Stream) override;
  // Reads an enhanced metafile: exactly the bytes its header declares. The
  // records SaveToStream writes are understood, others are skipped; damaged
  // data raises EReadError and leaves the picture as it was.
  void LoadFromStream(TStream& Stream) override;

 private:
  friend class TMetafileCanvas;
  void SetRecording(TMetaRecords Records, int Dpi, const String& CreatedBy, const String& Description);
  // The frame in recorded device pixels.
  QSizeF FrameInRecordUnits() const;

  int FMMWidth = 0, FMMHeight = 0;
  int FRecordDpi = ScreenPixelsPerInch;
  TMetaRecords FRecords;
  String FCreatedBy, FDescription;
};

// Records drawing into a metafile; the metafile receives the picture when the
// canvas is destroyed. Text is measured on the reference device (its
// resolution), so a picture recorded against a printer has printer metrics.
class TMetafileCanvas : public TCanvas {
 public:
  TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice);
  TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice, const String& CreatedBy,
                  const String& Description);
  ~TMetafileCanvas() override;

 private:
  TMetafile* FMetafile;
  int FDpi;
  String FCreatedBy, FDescription;
  std::unique_ptr<TMetafileRecorder> FRecorder;
};

// The enhanced-metafile form of a recording (also used by tests).
QByteArray WriteEmf(const TMetaRecords& Records, int Dpi, int MMWidth, int MMHeight,
                    const String& CreatedBy, const String& Description);
