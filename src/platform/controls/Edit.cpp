/*
 * Keeps the edit's text, selection and switches in the control and mirrors them into a QLineEdit
 * that exists only while the window does. CreateWindowDone builds the native edit and pushes the
 * stored state. From then on the widget holds text and selection and reports text changes through
 * NativeTextChanged. DestroyWnd copies the selection back before the widget goes, and every look
 * setter stores its field and calls ApplyLook to reapply them all.
 */
#include "platform/controls/Edit.h"

#include "platform/controls/WidgetBridge.h"

#include "platform/controls/VirtualKeys.h"

#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>

// PasswordChar is streamed as its UTF-16 code unit, with 0 meaning none.
VU_IMPLEMENT_CLASS(TCustomEdit, TWinControl, b) {
  b.Str("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
  b.Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, 1);
  b.Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, 0);
  b.Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
  b.Enum("BorderStyle", TypeInfoOf_TBorderStyle(), &TCustomEdit::BorderStyle,
         &TCustomEdit::SetBorderStyle, bsSingle);
  b.Bool("Ctl3D", &TCustomEdit::Ctl3D, &TCustomEdit::SetCtl3D, 1);
  b.Int("PasswordChar", [](const TCustomEdit* e) { return int(e->PasswordChar().unicode()); },
        [](TCustomEdit* e, Int64 v) { e->SetPasswordChar(Char(char16_t(v))); }, 0);
}
VU_IMPLEMENT_CLASS(TEdit, TCustomEdit, b) {}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csFramed};
  SetTabStop(true);
  SetBounds(0, 0, 121, 21);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= WS_TABSTOP;
}

void TCustomEdit::CreateWindowDone() {
  FEdit = new QLineEdit;
  ApplyLook();
  // FPushing keeps the native textChanged from firing OnChange while the stored text is pushed in.
  FPushing = true;
  FEdit->setText(Text());
  FPushing = false;
  // The native edit keeps no more than MaxLength characters.
  TWinControl::SetText(FEdit->text());
  FEdit->setSelection(FSelStart, FSelLength);
  QObject::connect(FEdit, &QLineEdit::textChanged, FEdit,
                   [this](const QString& s) { NativeTextChanged(s); });
  // Only user edits set Modified, since QLineEdit emits textEdited only for user changes and not
  // for setText.
  QObject::connect(FEdit, &QLineEdit::textEdited, FEdit, [this](const QString&) { FModified = true; });
  Handle()->HostNative(FEdit);
}

void TCustomEdit::DestroyWnd() {
  if (FEdit) {
    // Read while FEdit still exists, so the selection survives a window rebuild.
    FSelStart = SelStart();
    FSelLength = SelLength();
  }
  FEdit = nullptr;
  TWinControl::DestroyWnd();
}

namespace {

// The native edit masks with its style's password character; this style
// answers with the character the control was given.
class TPasswordStyle : public QProxyStyle {
 public:
  explicit TPasswordStyle(QChar Mask) : FMask(Mask) {}
  int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* Widget,
                QStyleHintReturn* Return) const override {
    if (Hint == SH_LineEdit_PasswordCharacter) return FMask.unicode();
    return QProxyStyle::styleHint(Hint, Option, Widget, Return);
  }

 private:
  QChar FMask;
};

}  // namespace

void TCustomEdit::ApplyLook() {
  if (!FEdit) return;
  // Restyling the native edit resets its selection: keep it across the change.
  const int start = FEdit->selectionStart(), length = FEdit->selectionLength();
  const int cursor = FEdit->cursorPosition();
  struct Restore {
    QLineEdit* Edit;
    int Start, Length, Cursor;
    ~Restore() {
      if (Start >= 0) Edit->setSelection(Start, Length);
      else Edit->setCursorPosition(Cursor);
    }
  } restore{FEdit, start, length, cursor};
  FEdit->setReadOnly(FReadOnly);
  // The native widget knows no "unlimited"; its own ceiling stands for it.
  FEdit->setMaxLength(FMaxLength > 0 ? FMaxLength : 32767);
  FEdit->setEchoMode(FPasswordChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
  if (!FPasswordChar.isNull()) {
    // The widget does not own a style it is given: parent it to the widget.
    auto* style = new TPasswordStyle(FPasswordChar);
    style->setParent(FEdit);
    FEdit->setStyle(style);
  }
  // bsSingle with Ctl3D gets the native frame, bsSingle without Ctl3D gets the one-pixel style
  // sheet line, and bsNone gets neither.
  FEdit->setFrame(FBorderStyle == bsSingle && FCtl3D);
  FEdit->setStyleSheet(FBorderStyle == bsSingle && !FCtl3D
                           ? QStringLiteral("QLineEdit { border: 1px solid palette(mid); }")
                           : QString());
}

// With a native edit, the widget cuts the text to MaxLength and reports back through
// NativeTextChanged, which stores it and fires OnChange. Without one the text is cut here and the
// caret goes to its end: MaxLength 3 and "abcdef" store "abc" with SelStart 3.
void TCustomEdit::SetText(const String& Value) {
  if (Value == Text()) return;
  if (FEdit) {
    // The native widget reports the change back through NativeTextChanged.
    FEdit->setText(Value);
    return;
  }
  String s = FMaxLength > 0 ? Value.left(FMaxLength) : Value;
  TWinControl::SetText(s);
  FSelStart = int(s.length());
  FSelLength = 0;
  Change();
}

void TCustomEdit::NativeTextChanged(const String& Value) {
  if (FPushing) return;
  TWinControl::SetText(Value);
  Change();
}

void TCustomEdit::Change() {
  if (IsLoading(this)) return;
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetReadOnly(bool Value) {
  FReadOnly = Value;
  ApplyLook();
}

void TCustomEdit::SetMaxLength(int Value) {
  // A negative limit counts as 0, meaning no limit.
  FMaxLength = Value < 0 ? 0 : Value;
  // Like the native edit, the text keeps no more than the limit (no event:
  // the user changed nothing).
  if (!FEdit && FMaxLength > 0 && Text().length() > FMaxLength)
    TWinControl::SetText(Text().left(FMaxLength));
  ApplyLook();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  // Any style other than bsNone is stored as bsSingle.
  FBorderStyle = Value == bsNone ? bsNone : bsSingle;
  ApplyLook();
}

void TCustomEdit::SetCtl3D(bool Value) {
  FCtl3D = Value;
  ApplyLook();
}

void TCustomEdit::SetPasswordChar(Char Value) {
  FPasswordChar = Value;
  ApplyLook();
}

int TCustomEdit::SelStart() const {
  if (!FEdit) return FSelStart;
  return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
}

int TCustomEdit::SelLength() const {
  if (!FEdit) return FSelLength;
  return FEdit->hasSelectedText() ? int(FEdit->selectedText().length()) : 0;
}

void TCustomEdit::SetSelStart(int Value) {
  int len = int(Text().length());
  // Clamped to 0..length, so Value 9 on a 4-character text gives 4. Moving the start drops the
  // selection.
  FSelStart = std::clamp(Value, 0, len);
  FSelLength = 0;
  if (FEdit) FEdit->setCursorPosition(FSelStart);
}

void TCustomEdit::SetSelLength(int Value) {
  int start = SelStart();
  FSelStart = start;
  // The selection may reach the end of the text and no further: start 2 in "hello" allows at most
  // 3.
  FSelLength = std::clamp(Value, 0, int(Text().length()) - start);
  if (FEdit) FEdit->setSelection(start, FSelLength);
}

String TCustomEdit::SelText() const { return Text().mid(SelStart(), SelLength()); }

void TCustomEdit::SetSelText(const String& Value) {
  // insert replaces the native selection, and the textChanged that follows updates the stored
  // text.
  if (FEdit) {
    FEdit->insert(Value);
    return;
  }
  int start = SelStart();
  String s = Text();
  s.replace(start, SelLength(), Value);
  SetText(s);
  FSelStart = start + int(Value.length());
  FSelLength = 0;
}

void TCustomEdit::SelectAll() {
  FSelStart = 0;
  FSelLength = int(Text().length());
  if (FEdit) FEdit->selectAll();
}

void TCustomEdit::CMEnter(TMessage& Message) {
  // GetKeyState is negative while the left button is down, so focus taken by a click keeps the
  // click's caret instead of selecting all.
  if (FAutoSelect && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
  TWinControl::CMEnter(Message);
}
