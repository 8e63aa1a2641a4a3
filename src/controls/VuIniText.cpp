// The text form of the settings store, and the choice between the text and
// the binary form when loading and saving. The format and its quirks are
// described in docs/settings-store.md.
#include "controls/VuIni.h"
#include "controls/VuIniFormat.h"

#include "platform/core/CodePage.h"
#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"

#include <QStringDecoder>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kUtf16Bom("\xFF\xFE", 2);

// Splits at CR LF, CR or LF; a final line break does not start a line.
QStringList SplitLines(const String& Text) {
  QStringList Lines;
  qsizetype Start = 0;
  const qsizetype N = Text.size();
  for (qsizetype I = 0; I < N; ++I) {
    if (Text[I] != u'\r' && Text[I] != u'\n') continue;
    Lines.append(Text.mid(Start, I - Start));
    if (Text[I] == u'\r' && I + 1 < N && Text[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  if (Start < N) Lines.append(Text.mid(Start));
  return Lines;
}

String TrimBlanksRight(const String& S) {
  qsizetype End = S.size();
  while (End > 0 && S[End - 1] == u' ') --End;
  return S.left(End);
}

String DecodeUtf16(const QByteArray& Bytes) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(Bytes.constData()), Bytes.size() / 2);
}

}  // namespace

// --- Writing ---------------------------------------------------------------------------------

QStringList TVuIniFile::TextLines() {
  QStringList Lines;
  if (!FWarningMessage.isEmpty()) Lines.append(FComment + FWarningMessage);

  // Depth first, each key's values before its sub-keys. An explicit stack
  // keeps deep trees off the call stack.
  std::vector<TVuIniEntry*> Pending{FRoot.get()};
  while (!Pending.empty()) {
    TVuIniEntry* Key = Pending.back();
    Pending.pop_back();
    if (Key != FRoot.get()) {
      Lines.append(String());
      Lines.append(u'[' + PathOf(Key).mid(1) + u']');
    }
    for (Integer I = 0; I < Key->ChildCount(); ++I) {
      const TVuIniEntry* E = Key->Child(I);
      const TVuValueData& D = E->ValueData();
      if (D.ValueType == evtUnknown) continue;
      if (D.ValueType == evtMultiString) {
        for (qsizetype L = 0; L < D.MultiStrValue.size(); ++L)
          Lines.append(QStringLiteral("%1[%2]").arg(E->ValueName()).arg(L) + FDivChar + D.MultiStrValue[L]);
        continue;
      }
      const String Text = VuIniValueText(D, FSimple);
      if (E->ValueName().isEmpty() || E->ValueName().startsWith(u'#'))
        Lines.append(Text);
      else
        Lines.append(E->ValueName() + FDivChar + Text);
    }
    for (Integer I = Key->ChildCount() - 1; I >= 0; --I)
      if (Key->Child(I)->IsKey()) Pending.push_back(Key->Child(I));
  }
  return Lines;
}

void TVuIniFile::SaveTo(TStream& Stream, TVuIniEncoding Encoding, bool ToFile) {
  if (FBinaryMode) {
    WriteBinaryForm(Stream);
    return;
  }
  String Text;
  for (const String& Line : TextLines()) Text += Line + sLineBreak;

  QByteArray Bytes;
  if (ToFile || Encoding == ieANSI) {
    Bytes = StringToCodePage1252(Text);
    // Text the code page cannot hold would turn into '?': such a store is
    // written as UTF-8 with its byte-order mark instead, which Load
    // recognises.
    if (ToFile && CodePage1252ToString(Bytes) != Text) Bytes = kUtf8Bom + Text.toUtf8();
  } else if (Encoding == ieUnicode) {
    Bytes = kUtf16Bom + QByteArray(reinterpret_cast<const char*>(Text.utf16()), Text.size() * 2);
  } else {
    Bytes = kUtf8Bom + Text.toUtf8();
  }
  Stream.WriteBuffer(Bytes.constData(), Integer(Bytes.size()));
}

// --- Reading ---------------------------------------------------------------------------------

void TVuIniFile::LoadFrom(TStream& Stream, TVuIniEncoding Encoding, bool FromFile) {
  if (FBinaryMode) {
    ReplaceRoot(ReadBinaryForm(Stream));
    return;
  }
  const Int64 Size = Stream.Remaining();
  if (Size > Int64(std::numeric_limits<Integer>::max())) throw EReadError(QStringLiteral("Settings file too large"));
  QByteArray Bytes(qsizetype(Size), '\0');
  Stream.ReadBuffer(Bytes.data(), Integer(Size));

  String Text;
  if (Bytes.startsWith(kUtf8Bom))
    Text = QString::fromUtf8(Bytes.mid(kUtf8Bom.size()));
  else if (Bytes.startsWith(kUtf16Bom))
    Text = DecodeUtf16(Bytes.mid(kUtf16Bom.size()));
  else if (FromFile || Encoding == ieANSI)
    Text = CodePage1252ToString(Bytes);
  else if (Encoding == ieUnicode)
    Text = DecodeUtf16(Bytes);
  else
    Text = QString::fromUtf8(Bytes);
  ReplaceRoot(ReadText(Text));
}

std::unique_ptr<TVuIniEntry> TVuIniFile::ReadText(const String& Text) {
  auto NewRoot = std::make_unique<TVuIniEntry>(nullptr, String(), true);
  TVuIniEntry* Section = NewRoot.get();
  const QStringList Lines = SplitLines(Text);

  for (qsizetype LineIndex = 0; LineIndex < Lines.size(); ++LineIndex) {
    const String Line = FTrimSpaces ? Trim(Lines[LineIndex]) : Lines[LineIndex];
    if (Line.isEmpty() || (!FComment.isEmpty() && Line.startsWith(FComment))) continue;

    if (Line.startsWith(u'[')) {
      String Header = Line;
      const qsizetype Semicolon = Header.indexOf(u';');
      if (Semicolon >= 0) Header.truncate(Semicolon);
      Header = TrimBlanksRight(Header);
      const String Path = Header.endsWith(u']') ? FDelimiter + Header.mid(1, Header.size() - 2)
                                                : FDelimiter + Header.mid(1);
      // A section that cannot be opened (empty name, too deep) loses its
      // values: Section stays nil until the next header.
      Section = Walk(NewRoot.get(), Section ? Section : NewRoot.get(), Path, true);
      continue;
    }
    if (!Section) continue;

    // Name and value split at the first DivChar outside double quotes; the
    // comment string outside quotes ends the line.
    qsizetype Div = -1, End = Line.size();
    bool Quoted = false;
    for (qsizetype I = 0; I < Line.size(); ++I) {
      if (Line[I] == u'"') Quoted = !Quoted;
      if (Quoted) continue;
      if (!FComment.isEmpty() && QStringView(Line).mid(I).startsWith(FComment)) {
        End = I;
        break;
      }
      if (Div < 0 && Line[I] == FDivChar) Div = I;
    }
    String Name, Value;
    if (Div < 0) {
      // Kept under a generated name so that it is written back as it was.
      Name = u'#' + IntToStr(LineIndex + 1);
      Value = Line.left(End);
    } else {
      Name = Line.left(Div);
      Value = Line.mid(Div + 1, End - Div - 1);
    }
    if (FTrimSpaces) {
      Name = Trim(Name);
      Value = Trim(Value);
    }

    bool Element = false;
    const qsizetype Open = Name.indexOf(u'[');
    if (Name.endsWith(u']') && Open >= 0) {
      Integer Index = 0;
      Element = TryStrToInt(Name.mid(Open + 1, Name.size() - Open - 2), Index);
      Name.truncate(Open);
    }
    if (Name.isEmpty()) continue;

    TVuIniEntry* Entry = Section->Find(Name);
    if (Element && Entry && Entry->ValueType() == evtMultiString) {
      Entry->ValueData().MultiStrValue.append(Value);
      continue;
    }
    if (!Entry) Entry = Section->AddChild(Name, false);
    Entry->ResetValue();
    if (Element) {
      Entry->ValueData().ValueType = evtMultiString;
      Entry->ValueData().MultiStrValue.append(Value);
    } else {
      Entry->ValueData() = VuIniInferValue(Value);
    }
  }
  return NewRoot;
}
