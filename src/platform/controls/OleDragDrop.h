#pragma once
// Drag and drop between programs, in the classic form over Qt's drag and
// drop: data objects with clipboard formats, drop targets registered per
// control, effects and key states, and a drag loop that returns the effect.

#include "platform/core/Types.h"

#include <QByteArray>
#include <QImage>
#include <functional>
#include <map>
#include <vector>

class QEvent;
class QMimeData;
class TWinControl;

using HRESULT = Integer;
constexpr HRESULT S_OK = 0, S_FALSE = 1;
constexpr HRESULT E_FAIL = HRESULT(0x80004005), E_INVALIDARG = HRESULT(0x80070057),
                  E_OUTOFMEMORY = HRESULT(0x8007000E), DV_E_FORMATETC = HRESULT(0x80040064),
                  DRAGDROP_E_NOTREGISTERED = HRESULT(0x80040100),
                  DRAGDROP_E_ALREADYREGISTERED = HRESULT(0x80040101),
                  DRAGDROP_E_INVALIDHWND = HRESULT(0x80040102),
                  DRAGDROP_S_DROP = HRESULT(0x00040100), DRAGDROP_S_CANCEL = HRESULT(0x00040101);

constexpr int DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2,
              DROPEFFECT_LINK = 4;
// Key state of a drag: the mouse key flags plus Alt.
constexpr int MK_ALT = 0x0020;

using TClipFormat = Word;
constexpr TClipFormat CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_UNICODETEXT = 13,
                      CF_ENHMETAFILE = 14, CF_HDROP = 15;
// Registers a named format (numbers from 0xC000 on); the same name gives the
// same number.
TClipFormat RegisterClipboardFormat(const String& Name);
// The name of a format ("CF_TEXT" style names for the standard ones).
String GetClipboardFormatName(TClipFormat Format);

// A set of data in several formats. Text is kept in both text formats.
class TDataObject {
 public:
  void SetText(const String& Text);
  void SetFileList(const std::vector<String>& Files);
  void SetBitmap(const QImage& Image);
  void SetData(TClipFormat Format, const QByteArray& Data);

  bool HasFormat(TClipFormat Format) const;
  std::vector<TClipFormat> Formats() const;
  // S_OK with the data, or DV_E_FORMATETC when the format is not offered.
  HRESULT GetData(TClipFormat Format, QByteArray& Data) const;
  String Text() const;  // Unicode text, else the single-byte text
  std::vector<String> FileList() const;
  QImage Bitmap() const;

  // Qt's form of the data, both ways.
  QMimeData* ToMimeData() const;
  static TDataObject FromMimeData(const QMimeData* Mime);

 private:
  std::map<TClipFormat, QByteArray> FData;
  QImage FBitmap;
};

struct IDropTarget {
  virtual ~IDropTarget() = default;
  // Pt is in screen coordinates; Effect comes in as the allowed effects and
  // goes out as the chosen one.
  virtual HRESULT DragEnter(const TDataObject& Data, int KeyState, TPoint Pt, int& Effect) = 0;
  virtual HRESULT DragOver(int KeyState, TPoint Pt, int& Effect) = 0;
  virtual HRESULT DragLeave() = 0;
  virtual HRESULT Drop(const TDataObject& Data, int KeyState, TPoint Pt, int& Effect) = 0;
};

struct IDropSource {
  virtual ~IDropSource() = default;
  virtual HRESULT QueryContinueDrag(bool EscapePressed, int KeyState) { return S_OK; }
  virtual HRESULT GiveFeedback(int Effect) { return S_OK; }
};

// Registers a control's window as a drop target; DRAGDROP_E_ALREADYREGISTERED
// when one is registered, DRAGDROP_E_INVALIDHWND without a window.
HRESULT RegisterDragDrop(TWinControl* Control, IDropTarget* Target);
HRESULT RevokeDragDrop(TWinControl* Control);

// Runs the drag loop with the allowed effects; Effect receives the one
// performed. DRAGDROP_S_DROP or DRAGDROP_S_CANCEL.
HRESULT DoDragDrop(const TDataObject& Data, IDropSource* Source, int OkEffects, int& Effect);
// Tests replace the system's drag loop (which waits for the user): the hook
// gets the data and allowed effects and returns the performed effect.
using TDragLoopHook = std::function<int(const TDataObject& Data, int OkEffects)>;
void SetDragLoopHook(TDragLoopHook Hook);

// The widget bridge hands Qt's drag events of a window here.
bool DeliverOleDragEvent(TWinControl* Control, QEvent* Event);
