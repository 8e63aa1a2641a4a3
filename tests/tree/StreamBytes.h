#pragma once
// Builds item-stream bytes by hand, field by field, for tests that pin the
// layout or feed the reader layouts no writer makes any more.

#include "platform/core/CodePage.h"
#include "platform/core/Streams.h"
#include "tree/VuXTreeItems.h"

#include <QByteArray>

class StreamBytes {
 public:
  StreamBytes& Int32(qint32 V) {
    for (int i = 0; i < 4; ++i) FBytes.append(char(quint32(V) >> (8 * i)));
    return *this;
  }
  StreamBytes& Byte(int V) {
    FBytes.append(char(V));
    return *this;
  }
  StreamBytes& Text(const QString& S) {  // counted UTF-16 string
    Int32(qint32(S.size()));
    for (QChar c : S) FBytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return *this;
  }
  StreamBytes& ByteText(const QString& S) {  // counted single-byte string
    const QByteArray b = StringToCodePage1252(S);
    Int32(qint32(b.size()));
    FBytes.append(b);
    return *this;
  }
  StreamBytes& Raw(const QByteArray& B) {
    FBytes.append(B);
    return *this;
  }
  const QByteArray& Bytes() const { return FBytes; }

 private:
  QByteArray FBytes;
};

// A zeroed record of Size bytes with little-endian fields put at offsets.
class RecordBytes {
 public:
  explicit RecordBytes(int Size) : FBytes(Size, '\0') {}
  RecordBytes& Int32(int Offset, qint32 V) {
    for (int i = 0; i < 4; ++i) FBytes[Offset + i] = char(quint32(V) >> (8 * i));
    return *this;
  }
  RecordBytes& Byte(int Offset, int V) {
    FBytes[Offset] = char(V);
    return *this;
  }
  operator const QByteArray&() const { return FBytes; }

 private:
  QByteArray FBytes;
};

inline void LoadBytes(TVuXTreeItems& Items, const QByteArray& Bytes) {
  TMemoryStream s;
  s.SetBytes(Bytes);
  Items.LoadFromStream(s);
}

inline QByteArray SavedBytes(TVuXTreeItems& Items) {
  TMemoryStream s;
  Items.SaveToStream(s);
  return s.Bytes();
}
