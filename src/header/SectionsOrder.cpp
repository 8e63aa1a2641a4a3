// The order string: "i<Index>:w<width>:v<t|f>," per section in position
// order, public numbering.

#include "header/VuHeaderModel.h"

String TVuHeaderSections::SectionsOrder() const {
  String out;
  for (int p = 0; p < Count(); ++p) {
    const TVuHeaderSection* s = ItemByPos(p);
    // For example, a section with Index 2, width 80 and hidden gives "i2:w80:vf,".
    out += QStringLiteral("i%1:w%2:v%3,").arg(s->Index()).arg(s->Width()).arg(s->Visible() ? 't' : 'f');
  }
  return out;
}

namespace {

// Reads a decimal number (optional sign) at At; false when there is none.
bool ReadNumber(const String& S, qsizetype& At, int& Out) {
  qsizetype end = At;
  if (end < S.size() && (S[end] == '-' || S[end] == '+')) ++end;
  const qsizetype digits = end;
  while (end < S.size() && S[end].isDigit() && end - digits < 10) ++end;
  // A sign with no digits after it counts as no number.
  if (end == digits) return false;
  bool ok = false;
  Out = S.mid(At, end - At).toInt(&ok);
  At = end;
  return ok;
}

}  // namespace

void TVuHeaderSections::SetSectionsOrder(const String& Value) {
  // Ignored without an owner, while loading, or at design time.
  if (!FOwner || FOwner->IsLoading() || FOwner->ComponentState().Contains(csDesigning)) return;
  THeaderUpdate lock(FOwner);
  // p is the next target position. It advances only for entries naming an existing section, and
  // sections not named keep the positions after those moved.
  int p = 0;
  qsizetype at = 0;
  while (at < Value.size()) {
    // One entry runs up to the next ',' (or ';').
    qsizetype end = at;
    while (end < Value.size() && Value[end] != ',' && Value[end] != ';') ++end;
    // The entry keeps its closing delimiter, which the ":vf," and ":vf;" tests rely on. A last
    // entry with no delimiter is therefore made visible.
    const String entry = Value.mid(at, end - at + 1);
    at = end + 1;
    qsizetype k = 0;
    int index = 0, width = 0;
    if (!entry.startsWith('i')) continue;
    k = 1;
    if (!ReadNumber(entry, k, index)) continue;
    TVuHeaderSection* s = Item(index);
    if (!s) continue;
    // The width applies only when ":w" is followed by a number; otherwise the width is left as it
    // is.
    const bool hasWidth = entry.mid(k, 2) == QLatin1String(":w") && (k += 2, ReadNumber(entry, k, width));
    MoveSection(s, p);
    if (hasWidth) s->SetWidth(width);
    const String vis = entry.mid(k);
    // Anything but ":vf" plus a delimiter shows the section, including an entry with no v part.
    s->SetVisible(!(vis.startsWith(QLatin1String(":vf,")) || vis.startsWith(QLatin1String(":vf;"))));
    ++p;
  }
}
