#pragma once
// TFiler: what the component writer and reader share — the stream, the root,
// the value tags of the stored form and the define-property hooks that let a
// class store values its published properties do not cover.
// The byte layout is described in docs/component-streaming.md.

#include "platform/core/Object.h"
#include "platform/core/TypInfo.h"

#include <functional>

class TComponent;
class TStream;

// The tag byte in front of every value. The numbers are part of the stored
// form: never renumber, only add.
enum TValueKind : Byte {
  vaNull = 0,      // ends a list (never a value)
  vaInt8 = 1,
  vaInt16 = 2,
  vaInt32 = 3,
  vaInt64 = 4,
  vaFalse = 5,
  vaTrue = 6,
  vaIdent = 7,     // a short name: enumeration value, colour name
  vaDouble = 8,
  vaString = 9,    // Int32 count of UTF-16 units, then the units
  vaSet = 10,      // short names, ended by an empty name
  vaNil = 11,
  vaBinary = 12,   // Int32 byte count, then the bytes
  vaStrings = 13,  // Int32 item count, then that many counted strings
  vaObject = 14,   // a nested property list
  vaReference = 15 // a short name of a component under the root
};
constexpr Byte vaLastKind = vaReference;

namespace component_stream {
// "VUCS": the first four bytes of every stored form.
constexpr Byte Signature[4] = {'V', 'U', 'C', 'S'};
constexpr Word FormatVersion = 1;
// Names (classes, components, properties, identifiers) are short: one count
// byte of UTF-16 units.
constexpr int MaxNameLength = 255;
// Component records and nested objects together; a stored form deeper than
// this is damaged or hostile.
constexpr int MaxDepth = 64;

// The property kinds stored as a counted UTF-16 string.
inline bool IsStringKind(TTypeKind Kind) {
  return Kind == tkString || Kind == tkLString || Kind == tkWString || Kind == tkUString;
}
}  // namespace component_stream

class TFiler : public TObject {
 public:
  using TReaderProc = std::function<void(TReader& Reader)>;
  using TWriterProc = std::function<void(TWriter& Writer)>;
  using TStreamProc = std::function<void(TStream& Stream)>;

  explicit TFiler(TStream& Stream) : FStream(Stream) {}

  TStream& Stream() const { return FStream; }
  TComponent* Root() const { return FRoot; }

  // Called from DefineProperties. Writing stores the value only when HasData
  // is true and WriteData is set; reading hands a value of that name to
  // ReadData before published properties are looked up. A class accepts an
  // obsolete name by defining it with a reader and no writer.
  virtual void DefineProperty(const String& Name, const TReaderProc& ReadData,
                              const TWriterProc& WriteData, bool HasData) = 0;
  // The same for raw bytes, stored as one binary value.
  virtual void DefineBinaryProperty(const String& Name, const TStreamProc& ReadData,
                                    const TStreamProc& WriteData, bool HasData) = 0;

 protected:
  // One level of component records or nested objects, held for as long as
  // the level is being written or read.
  class TNestLevel {
   public:
    explicit TNestLevel(TFiler& Filer) : FFiler(Filer) {
      if (Filer.FDepth >= component_stream::MaxDepth) Filer.TooDeep();
      ++Filer.FDepth;
    }
    ~TNestLevel() { --FFiler.FDepth; }
    TNestLevel(const TNestLevel&) = delete;
    TNestLevel& operator=(const TNestLevel&) = delete;

   private:
    TFiler& FFiler;
  };
  // Raises the writer's or reader's error for a structure nested too deeply
  // (when writing, an object whose property leads back to itself).
  [[noreturn]] virtual void TooDeep() = 0;

  TStream& FStream;
  TComponent* FRoot = nullptr;
  int FDepth = 0;
};
