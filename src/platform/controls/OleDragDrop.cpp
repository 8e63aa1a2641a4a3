/*
 * Puts classic drag and drop, with clipboard formats, effects and drop targets, on top of Qt's
 * drag and drop. Named formats get numbers from a program-wide map. TDataObject keeps bytes per
 * format plus a separate image and converts both ways to QMimeData. Registered formats travel as
 * mime types that carry their name, so the receiving side registers them again. RegisterDragDrop
 * stores a target on a control, and DeliverOleDragEvent turns Qt's drag events on that control
 * into IDropTarget calls and maps the chosen effect back to a drop action. DoDragDrop runs a
 * QDrag, or the test hook when one is set.
 */
#include "platform/controls/OleDragDrop.h"

#include "platform/controls/Application.h"
#include "platform/controls/KeyMapping.h"
#include "platform/controls/WidgetBridge.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {
std::map<TClipFormat, String>& FormatNames() {
  // Registered names by number, shared by the whole program.
  static std::map<TClipFormat, String> names;
  return names;
}

TDragLoopHook& LoopHook() {
  // While empty, DoDragDrop runs a real QDrag.
  static TDragLoopHook hook;
  return hook;
}

// Mime types of registered formats carry the format's name.
String MimeTypeOf(TClipFormat Format) {
  // This prefix must match the one FromMimeData strips.
  return QStringLiteral("application/x-vu-format;name=") + GetClipboardFormatName(Format);
}

// Each action bit maps to its own effect bit, for example Copy|Move gives 1|2 = 3.
int ActionsToEffects(Qt::DropActions Actions) {
  int e = DROPEFFECT_NONE;
  if (Actions & Qt::CopyAction) e |= DROPEFFECT_COPY;
  if (Actions & Qt::MoveAction) e |= DROPEFFECT_MOVE;
  if (Actions & Qt::LinkAction) e |= DROPEFFECT_LINK;
  return e;
}

Qt::DropAction EffectToAction(int Effect) {
  // One effect is performed; move wins over copy over link, as the effect
  // the target chose is read back that way.
  if (Effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (Effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (Effect & DROPEFFECT_LINK) return Qt::LinkAction;
  // IgnoreAction tells Qt that nothing is dropped.
  return Qt::IgnoreAction;
}

}  // namespace

TClipFormat RegisterClipboardFormat(const String& Name) {
  auto& names = FormatNames();
  // The search ignores case, so "MyFormat" and "myformat" share one number.
  for (const auto& [f, n] : names)
    if (n.compare(Name, Qt::CaseInsensitive) == 0) return f;
  // Numbers follow the order of registration: the first is 0xC000, the second 0xC001. Nothing
  // removes entries, so the size is always the next free number.
  TClipFormat f = TClipFormat(0xC000 + names.size());
  names[f] = Name;
  return f;
}

String GetClipboardFormatName(TClipFormat Format) {
  switch (Format) {
    case CF_TEXT: return QStringLiteral("CF_TEXT");
    case CF_BITMAP: return QStringLiteral("CF_BITMAP");
    case CF_METAFILEPICT: return QStringLiteral("CF_METAFILEPICT");
    case CF_UNICODETEXT: return QStringLiteral("CF_UNICODETEXT");
    case CF_ENHMETAFILE: return QStringLiteral("CF_ENHMETAFILE");
    case CF_HDROP: return QStringLiteral("CF_HDROP");
    default: break;
  }
  // Registered formats not found in the map give an empty String.
  auto it = FormatNames().find(Format);
  return it == FormatNames().end() ? String() : it->second;
}

// --- TDataObject ------------------------------------------------------------------

void TDataObject::SetText(const String& Text) {
  // Raw UTF-16 code units, two bytes each, so "hi" is stored as 4 bytes. Text() divides by 2 to
  // read it back.
  FData[CF_UNICODETEXT] = QByteArray(reinterpret_cast<const char*>(Text.utf16()),
                                     Text.size() * 2);
  FData[CF_TEXT] = Text.toLatin1();
}

void TDataObject::SetFileList(const std::vector<String>& Files) {
  QByteArray data;
  // Each name is UTF-8 followed by a NUL, so ["a","b"] becomes "a\0b\0". FileList splits on NUL
  // and drops the empty parts.
  for (const String& f : Files) data += f.toUtf8() + '\0';
  FData[CF_HDROP] = data;
}

void TDataObject::SetBitmap(const QImage& Image) {
  FBitmap = Image;
  // An empty entry marks CF_BITMAP as offered; the image itself lives in FBitmap.
  FData[CF_BITMAP] = QByteArray();
}

void TDataObject::SetData(TClipFormat Format, const QByteArray& Data) { FData[Format] = Data; }

bool TDataObject::HasFormat(TClipFormat Format) const { return FData.count(Format) != 0; }

std::vector<TClipFormat> TDataObject::Formats() const {
  std::vector<TClipFormat> list;
  for (const auto& [f, d] : FData) list.push_back(f);
  return list;
}

HRESULT TDataObject::GetData(TClipFormat Format, QByteArray& Data) const {
  auto it = FData.find(Format);
  if (it == FData.end()) return DV_E_FORMATETC;
  Data = it->second;
  return S_OK;
}

String TDataObject::Text() const {
  QByteArray d;
  if (GetData(CF_UNICODETEXT, d) == S_OK)
    return String(reinterpret_cast<const QChar*>(d.constData()), d.size() / 2);
  // Falls back to single-byte text when no Unicode text is offered.
  if (GetData(CF_TEXT, d) == S_OK) return String::fromLatin1(d);
  return String();
}

std::vector<String> TDataObject::FileList() const {
  std::vector<String> files;
  QByteArray d;
  if (GetData(CF_HDROP, d) != S_OK) return files;
  for (const QByteArray& part : d.split('\0'))
    if (!part.isEmpty()) files.push_back(String::fromUtf8(part));
  return files;
}

QImage TDataObject::Bitmap() const { return FBitmap; }

QMimeData* TDataObject::ToMimeData() const {
  // Returned newly allocated; DoDragDrop hands it to QDrag, which takes ownership.
  auto* mime = new QMimeData;
  String text = Text();
  // Text is set whenever it is offered, even when empty.
  if (!text.isEmpty() || HasFormat(CF_UNICODETEXT)) mime->setText(text);
  if (HasFormat(CF_HDROP)) {
    QList<QUrl> urls;
    for (const String& f : FileList()) urls.push_back(QUrl::fromLocalFile(f));
    mime->setUrls(urls);
  }
  if (!FBitmap.isNull()) mime->setImageData(FBitmap);
  // Only registered formats travel as custom mime types; the standard ones are covered by text,
  // urls and image above.
  for (const auto& [f, d] : FData)
    if (f >= 0xC000) mime->setData(MimeTypeOf(f), d);
  return mime;
}

TDataObject TDataObject::FromMimeData(const QMimeData* Mime) {
  TDataObject data;
  if (!Mime) return data;
  if (Mime->hasText()) data.SetText(Mime->text());
  if (Mime->hasUrls()) {
    std::vector<String> files;
    for (const QUrl& u : Mime->urls())
      if (u.isLocalFile()) files.push_back(u.toLocalFile());
    if (!files.empty()) data.SetFileList(files);
  }
  if (Mime->hasImage()) data.SetBitmap(qvariant_cast<QImage>(Mime->imageData()));
  const String prefix = QStringLiteral("application/x-vu-format;name=");
  for (const String& type : Mime->formats())
    if (type.startsWith(prefix))
      data.SetData(RegisterClipboardFormat(type.mid(prefix.size())), Mime->data(type));
  return data;
}

// --- Targets and the drag loop ----------------------------------------------------------

HRESULT RegisterDragDrop(TWinControl* Control, IDropTarget* Target) {
  if (!Control || !Target) return E_INVALIDARG;
  if (!Control->HandleAllocated()) return DRAGDROP_E_INVALIDHWND;
  if (Control->FDropTarget) return DRAGDROP_E_ALREADYREGISTERED;
  Control->FDropTarget = Target;
  // Qt sends drag events only to widgets that accept drops.
  Control->Handle()->setAcceptDrops(true);
  return S_OK;
}

HRESULT RevokeDragDrop(TWinControl* Control) {
  if (!Control) return E_INVALIDARG;
  if (!Control->FDropTarget) return DRAGDROP_E_NOTREGISTERED;
  Control->FDropTarget = nullptr;
  // The window may already be gone, so the widget is touched only while its handle exists.
  if (Control->HandleAllocated()) Control->Handle()->setAcceptDrops(false);
  return S_OK;
}

void SetDragLoopHook(TDragLoopHook Hook) { LoopHook() = std::move(Hook); }

HRESULT DoDragDrop(const TDataObject& Data, IDropSource* Source, int OkEffects, int& Effect) {
  Effect = DROPEFFECT_NONE;
  if (LoopHook()) {
    // The hook's answer is masked, so 3 returned with OkEffects 1 becomes 1.
    Effect = LoopHook()(Data, OkEffects) & OkEffects;
  } else {
    // QDrag needs a parent: the active window, else the application object.
    QObject* owner = QApplication::activeWindow();
    if (!owner) owner = QCoreApplication::instance();
    if (!owner) return E_FAIL;
    auto* drag = new QDrag(owner);
    drag->setMimeData(Data.ToMimeData());
    Qt::DropActions allowed;
    if (OkEffects & DROPEFFECT_COPY) allowed |= Qt::CopyAction;
    if (OkEffects & DROPEFFECT_MOVE) allowed |= Qt::MoveAction;
    if (OkEffects & DROPEFFECT_LINK) allowed |= Qt::LinkAction;
    // Blocks until the user drops or cancels.
    Qt::DropAction done = drag->exec(allowed);
    // Move performed with copy|move allowed gives 2.
    Effect = ActionsToEffects(done) & OkEffects;
  }
  return Effect != DROPEFFECT_NONE ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
}

bool DeliverOleDragEvent(TWinControl* Control, QEvent* Event) {
  IDropTarget* target = Control->DropTarget();
  if (!target) return false;
  // DragLeave is not a QDropEvent, so it is handled before the cast.
  if (Event->type() == QEvent::DragLeave) {
    target->DragLeave();
    return true;
  }
  auto* e = static_cast<QDropEvent*>(Event);
  // Converted to screen coordinates, as IDropTarget expects.
  QPoint g = Control->Handle()->mapToGlobal(e->position().toPoint());
  TPoint pt{g.x(), g.y()};
  int keys = QtButtonsToKeyState(e->buttons(), e->modifiers(), true);
  int effect = ActionsToEffects(e->possibleActions());
  // The source's own set is kept, because the target may answer with bits outside it.
  int allowed = effect;
  switch (Event->type()) {
    case QEvent::DragEnter:
      target->DragEnter(TDataObject::FromMimeData(e->mimeData()), keys, pt, effect);
      // Enter is always taken so that the moves follow, even when refused.
      e->setDropAction(EffectToAction(effect & allowed));
      e->accept();
      return true;
    case QEvent::DragMove:
      target->DragOver(keys, pt, effect);
      break;
    case QEvent::Drop:
      target->Drop(TDataObject::FromMimeData(e->mimeData()), keys, pt, effect);
      break;
    default: return false;
  }
  // A target answer of 3 with only copy allowed becomes 1 and CopyAction; an answer of 0 ignores
  // the event.
  effect &= allowed;
  if (effect == DROPEFFECT_NONE) {
    e->ignore();
  } else {
    e->setDropAction(EffectToAction(effect));
    e->accept();
  }
  return true;
}
