#include "platform/core/CodePage.h"

#include <QHash>

namespace {

// Bytes 0x80-0x9F; every other byte is the Latin-1 character of the same value.
// The five unassigned positions map to the C1 control of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QHash<char16_t, char>& ReverseTable() {
  static const QHash<char16_t, char> table = [] {
    QHash<char16_t, char> t;
    for (int i = 0; i < 32; ++i) t.insert(kHighControls[i], char(0x80 + i));
    return t;
  }();
  return table;
}

}  // namespace

String CodePage1252ToString(const QByteArray& Bytes) {
  String out(Bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < Bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(Bytes[i]);
    out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char16_t(b));
  }
  return out;
}

QByteArray StringToCodePage1252(const String& Text) {
  QByteArray out(Text.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < Text.size(); ++i) {
    char16_t c = Text[i].unicode();
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out[i] = char(c);
    } else {
      auto it = ReverseTable().constFind(c);
      out[i] = it != ReverseTable().constEnd() ? *it : '?';
    }
  }
  return out;
}
