/*
 * Holds a recorded picture as a list of drawing records, a frame in hundredths of a millimetre,
 * the resolution the records were made at, and two descriptive strings. TMetafileCanvas draws into
 * a TMetafileRecorder sized to the frame, or to a large open area, and passes the records to the
 * metafile in its destructor through SetRecording, which also works out any missing frame side
 * from the drawing's bounds. Draw maps the frame onto a target rectangle and replays the records;
 * SaveToStream writes them as an enhanced metafile.
 */
#include "platform/graphics/Metafile.h"

#include "platform/core/SysUtils.h"

namespace {
// One inch is 25.4 mm, which is 2540 units of 0.01 mm.
constexpr int kHundredthMMPerInch = 2540;
// The drawing area of a canvas whose frame is not known yet: large enough for
// a page at printer resolution.
constexpr int kOpenExtent = 1 << 15;
}  // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

// A metafile source copies the recording and the frame; a null source empties the picture; any
// other source goes to TGraphic.
void TMetafile::Assign(TPersistent* Source) {
  if (auto* m = dynamic_cast<TMetafile*>(Source)) {
    FMMWidth = m->FMMWidth;
    FMMHeight = m->FMMHeight;
    FRecordDpi = m->FRecordDpi;
    FRecords = m->FRecords;
    FCreatedBy = m->FCreatedBy;
    FDescription = m->FDescription;
    Changed();
    return;
  }
  if (!Source) {
    Clear();
    return;
  }
  TGraphic::Assign(Source);
}

// Converts the frame to pixels at ScreenPixelsPerInch: at 96 per inch, 5080 units give 192 pixels.
int TMetafile::Width() const { return MulDiv(FMMWidth, ScreenPixelsPerInch, kHundredthMMPerInch); }
int TMetafile::Height() const { return MulDiv(FMMHeight, ScreenPixelsPerInch, kHundredthMMPerInch); }
void TMetafile::SetWidth(int Value) { SetMMWidth(MulDiv(Value, kHundredthMMPerInch, ScreenPixelsPerInch)); }
void TMetafile::SetHeight(int Value) { SetMMHeight(MulDiv(Value, kHundredthMMPerInch, ScreenPixelsPerInch)); }

void TMetafile::SetMMWidth(int Value) {
  // Negative and unchanged values are ignored and send no notification.
  if (Value == FMMWidth || Value < 0) return;
  FMMWidth = Value;
  Changed();
}

void TMetafile::SetMMHeight(int Value) {
  if (Value == FMMHeight || Value < 0) return;
  FMMHeight = Value;
  Changed();
}

void TMetafile::Clear() {
  FRecords.clear();
  // The frame is reset to 0 so the next recording works out its own; the strings and RecordDpi are
  // kept.
  FMMWidth = FMMHeight = 0;
  Changed();
}

void TMetafile::SetRecording(TMetaRecords Records, int Dpi, const String& CreatedBy,
                             const String& Description) {
  FRecords = std::move(Records);
  FRecordDpi = Dpi;
  FCreatedBy = CreatedBy;
  FDescription = Description;
  // A frame side of 0 is taken from the union of the record bounds measured from the origin, so
  // drawing at negative coordinates does not enlarge it. Example: bounds reaching x = 191 at 96
  // dpi give 192 pixels, which is 5080 units.
  if (FMMWidth == 0 || FMMHeight == 0) {
    // Without a frame the picture is as large as its drawing, from the origin.
    QRect bounds;
    // Uniting with an empty QRect returns the other rectangle, so the first record seeds the
    // bounds.
    for (const TMetaRecord& r : FRecords) bounds = bounds.united(r.Bounds());
    if (FMMWidth == 0) FMMWidth = MulDiv(std::max(0, bounds.right() + 1), kHundredthMMPerInch, Dpi);
    if (FMMHeight == 0) FMMHeight = MulDiv(std::max(0, bounds.bottom() + 1), kHundredthMMPerInch, Dpi);
  }
  Changed();
}

QSizeF TMetafile::FrameInRecordUnits() const {
  // The frame in the records' own units: 2540 units recorded at 300 dpi give 300.
  return {double(FMMWidth) * FRecordDpi / kHundredthMMPerInch,
          double(FMMHeight) * FRecordDpi / kHundredthMMPerInch};
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!ACanvas || !ACanvas->CanDraw() || FRecords.empty() || Rect.IsEmpty()) return;
  const QSizeF frame = FrameInRecordUnits();
  // A frame with no area cannot be scaled into Rect, so nothing is drawn.
  if (frame.width() <= 0 || frame.height() <= 0) return;
  QPainter& p = ACanvas->Painter();
  const QTransform old = p.worldTransform();
  QTransform t;
  t.translate(Rect.Left, Rect.Top);
  t.scale(Rect.Width() / frame.width(), Rect.Height() / frame.height());
  // The mapping is applied before the painter's existing transform, so the canvas's own transform
  // still positions the result; the old transform is restored after playback.
  p.setWorldTransform(t * old);
  PlayRecords(p, FRecords);
  p.setWorldTransform(old);
}

void TMetafile::SaveToStream(TStream& Stream) {
  // The whole file is built in memory and written as a single buffer.
  const QByteArray data = WriteEmf(FRecords, FRecordDpi, FMMWidth, FMMHeight, FCreatedBy, FDescription);
  Stream.WriteBuffer(data.constData(), int(data.size()));
}

// --- The recording canvas ----------------------------------------------------------

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice)
    : TMetafileCanvas(AMetafile, ReferenceDevice, String(), String()) {}

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, HDC ReferenceDevice, const String& CreatedBy,
                                 const String& Description)
    : FMetafile(AMetafile),
      FDpi(ReferenceDevice ? ReferenceDevice->PixelsPerInch() : ScreenPixelsPerInch),
      FCreatedBy(CreatedBy),
      FDescription(Description) {
  // Without a known frame, the recording surface is kOpenExtent on each side so drawing is not cut
  // short; with a frame, it matches the frame at the reference resolution.
  int w = kOpenExtent, h = kOpenExtent;
  if (AMetafile && AMetafile->MMWidth() > 0 && AMetafile->MMHeight() > 0) {
    w = MulDiv(AMetafile->MMWidth(), FDpi, kHundredthMMPerInch);
    h = MulDiv(AMetafile->MMHeight(), FDpi, kHundredthMMPerInch);
  }
  FRecorder = std::make_unique<TMetafileRecorder>(w, h, FDpi);
  // Keep the default font's size in points on the reference device.
  const int size = Font()->Size();
  Font()->SetPixelsPerInch(FDpi);
  Font()->SetSize(size);
  SetTarget(FRecorder.get());
}

TMetafileCanvas::~TMetafileCanvas() {
  FreeHandle();
  // The records are moved into the metafile together with this canvas's resolution and strings;
  // with a null metafile the recording is discarded.
  if (FMetafile) FMetafile->SetRecording(FRecorder->TakeRecords(), FDpi, FCreatedBy, FDescription);
  SetTarget(nullptr);
}
