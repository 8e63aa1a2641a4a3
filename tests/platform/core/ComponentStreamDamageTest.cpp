/*
 * Tests that reading a component stream fails in a controlled way on damaged input. RichForm
 * stores a root holding values of many kinds, two levels of owned components and a reference. The
 * first test loads every shorter prefix of that stream and expects EReadError, no component left
 * loading or reading, and Loaded run exactly once on each component the read created. The second
 * test builds faulty streams byte by byte with TFormBytes and expects the error message to name
 * the fault and give an offset. The last two tests check that nesting up to the depth limit still
 * reads and that the writer refuses what the reader would.
 */
#include "StreamingClasses.h"

#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Every component under Root, Root first.
std::vector<TComponent*> Tree(TComponent* Root) {
  std::vector<TComponent*> all{Root};
  // The vector grows while it is walked, so an index is used instead of iterators, which push_back
  // would invalidate. This visits the tree level by level.
  for (size_t i = 0; i < all.size(); ++i)
    for (int k = 0; k < all[i]->ComponentCount(); ++k) all.push_back(all[i]->Components(k));
  return all;
}

void ExpectNothingLoading(TComponent* Root) {
  for (TComponent* c : Tree(Root)) {
    SCOPED_TRACE(c->Name().toStdString());
    // After a failed read no component may be left in the loading or reading state.
    EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(csReading));
  }
}

// A form with a value of every kind, two levels of owned components and a
// reference, so that every truncation point meets a different reader path.
QByteArray RichForm() {
  TStreamItem root(nullptr);
  root.SetValue(100000);
  root.SetBig(Int64(1) << 40);
  root.SetFlag(true);
  root.SetTone(stMid);
  root.SetColor(scRed);
  root.SetStyles(TStreamStyles{ssItalic});
  root.SetRatio(2.5);
  root.SetCaption(QStringLiteral("caption"));
  root.Lines()->SetText(QStringLiteral("one\ntwo"));
  root.Pen()->SetWidth(4);
  root.Data = QByteArray("bin", 3);
  auto* a = new TStreamItem(&root);
  a->SetName(QStringLiteral("A"));
  auto* a1 = new TStreamItem(a);
  a1->SetName(QStringLiteral("A1"));
  a1->SetValue(-300);
  // The link points at a grandchild, so reading it needs a lookup by name.
  root.SetLink(a1);
  return StoreComponent(&root);
}

TEST(ComponentStreamDamage, EveryTruncationRaisesReadErrorAndLeavesNothingLoading) {
  RegisterStreamingClasses();
  const QByteArray full = RichForm();
  // The root enters loading once its class and name are read.
  const qsizetype rootHeader = 6 + 1 + 2 * qsizetype(std::strlen("TStreamItem")) + 1;
  for (qsizetype size = 0; size < full.size(); ++size) {
    SCOPED_TRACE(size);
    TStreamItem root(nullptr);
    auto* existing = new TStreamItem(&root);  // found by name, not created
    existing->SetName(QStringLiteral("A"));
    EXPECT_THROW(LoadComponent(full.left(size), &root), EReadError);
    ExpectNothingLoading(&root);
    EXPECT_EQ(root.LoadedCount, size >= rootHeader ? 1 : 0);
    // Whatever was created by the failed read got its Loaded too.
    for (TComponent* c : Tree(&root)) {
      // The component made before the read was found by name, not created, so its Loaded count is
      // not checked.
      if (c != &root && c != existing) {
        EXPECT_EQ(dynamic_cast<TStreamItem*>(c)->LoadedCount, 1);
      }
    }
  }
  TStreamItem root(nullptr);
  // The full stream reads without error, which shows that every failure above came from the
  // truncation.
  LoadComponent(full, &root);  // the whole form reads
  EXPECT_EQ(root.Value(), 100000);
}

// Hand-made damage, each with what the error must name.
struct TDamageCase {
  const char* What;
  QByteArray Bytes;
  const char* Message;
  bool SkipUnknown = false;  // read with a handler that skips unknown names
};

TFormBytes RootWithProperty(const char* Name) {
  TFormBytes f;
  // Writes the header and an unnamed root record, then the property name, so the bytes that follow
  // are that property's value.
  f.Header().Record(QStringLiteral("TStreamItem"), QString()).Name(QString::fromLatin1(Name));
  return f;
}

QByteArray Nested(int Levels) {
  TFormBytes f;
  f.Header().Record(QStringLiteral("TStreamItem"), QString()).Byte(vaNull);
  for (int i = 0; i < Levels; ++i)
    f.Record(QStringLiteral("TStreamItem"), QStringLiteral("N%1").arg(i)).Byte(vaNull);
  // One more vaNull for each of the Levels + 1 records.
  for (int i = 0; i <= Levels; ++i) f.Byte(vaNull);
  return f.Bytes;
}

// Objects inside an unknown property, as a skipping reader meets them.
QByteArray NestedObjects(int Levels) {
  TFormBytes f = RootWithProperty("Junk");
  // Each level opens another object inside the unknown property and never closes it, so only a
  // reader that skips unknown names goes down this far.
  for (int i = 0; i < Levels; ++i) f.Byte(vaObject).Name(QStringLiteral("Junk"));
  return f.Bytes;
}

TEST(ComponentStreamDamage, HostileFormsRaiseReadErrorNamingTheFault) {
  RegisterStreamingClasses();
  const std::vector<TDamageCase> cases = {
      {"signature", QByteArray("VUCX\1\0", 6), "not a component stream"},
      {"version", QByteArray("VUCS\2\0", 6), "unsupported format version 2"},
      {"empty root", TFormBytes().Header().Byte(0).Bytes, "missing root record"},
      {"huge string", RootWithProperty("Caption").Byte(vaString).Int32(0x7FFFFFFF).Bytes,
       "4294967294 bytes needed"},
      {"negative count", RootWithProperty("Caption").Byte(vaString).Int32(-1).Bytes,
       "negative count -1"},
      {"huge list", RootWithProperty("Lines").Byte(vaStrings).Int32(0x40000000).Bytes,
       "bytes needed"},
      {"huge blob", RootWithProperty("Data").Byte(vaBinary).Int32(0x7FFFFFF0).Bytes,
       "bytes needed"},
      {"unknown kind", RootWithProperty("Value").Byte(0x7F).Bytes, "unknown value kind 127"},
      {"wrong kind", RootWithProperty("Value").Byte(vaString).Text(QStringLiteral("x")).Bytes,
       "integer expected"},
      {"integer out of range",
       RootWithProperty("Value").Byte(vaInt64).Int32(0).Int32(1).Byte(0).Byte(0).Bytes,
       "integer out of range"},
      {"unknown identifier",
       RootWithProperty("Tone").Byte(vaIdent).Name(QStringLiteral("stLoud")).Bytes,
       "stLoud is not a value of TStreamTone"},
      {"unknown set element",
       RootWithProperty("Styles").Byte(vaSet).Name(QStringLiteral("ssWide")).Byte(0).Bytes,
       "ssWide is not a set element"},
      {"child without name",
       TFormBytes().Header().Record(QStringLiteral("TStreamItem"), QString()).Byte(vaNull)
           .Record(QStringLiteral("TStreamItem"), QString()).Bytes,
       "owned component without a name"},
      {"invalid child name",
       TFormBytes().Header().Record(QStringLiteral("TStreamItem"), QString()).Byte(vaNull)
           .Record(QStringLiteral("TStreamItem"), QStringLiteral("a b")).Bytes,
       "is not a valid component name"},
      {"not a component class",
       TFormBytes().Header().Record(QStringLiteral("TStreamItem"), QString()).Byte(vaNull)
           .Record(QStringLiteral("TStreamPen"), QStringLiteral("X")).Bytes,
       "class TStreamPen is not a component that can be created"},
      {"string list into a plain object", RootWithProperty("Pen").Byte(vaStrings).Int32(0).Bytes,
       "property Pen holds no string list"},
      {"components nested too deeply", Nested(100), "nesting deeper than 64 levels"},
      {"objects nested too deeply", NestedObjects(100), "nesting deeper than 64 levels", true},
  };
  for (const TDamageCase& c : cases) {
    SCOPED_TRACE(c.What);
    TStreamItem root(nullptr);
    try {
      TMemoryStream s;
      s.SetBytes(c.Bytes);
      TReader reader(s);
      // This handler lets the reader skip unknown properties, so the objects nested in Junk are
      // walked instead of being refused at once.
      if (c.SkipUnknown) reader.OnPropertyNotFound = [](const String&, bool& Skip) { Skip = true; };
      reader.ReadRootComponent(&root);
      // Reached only if the read did not throw.
      ADD_FAILURE() << "no error";
    } catch (const EReadError& E) {
      EXPECT_TRUE(E.Message().contains(QString::fromLatin1(c.Message))) << E.Message().toStdString();
      EXPECT_TRUE(E.Message().contains(QStringLiteral("at offset"))) << E.Message().toStdString();
    }
    // Even after an error, nothing may remain loading or reading.
    ExpectNothingLoading(&root);
  }
}

TEST(ComponentStreamDamage, NestingUpToTheLimitStillReads) {
  RegisterStreamingClasses();
  TStreamItem root(nullptr);
  LoadComponent(Nested(component_stream::MaxDepth - 1), &root);
  // The root plus MaxDepth - 1 nested records gives exactly MaxDepth components.
  EXPECT_EQ(Tree(&root).size(), size_t(component_stream::MaxDepth));
}

TEST(ComponentStreamDamage, WriterRefusesWhatTheReaderWouldRefuse) {
  TStreamItem root(nullptr);
  TComponent* c = &root;
  // This builds MaxDepth levels below the root, one more than NestingUpToTheLimitStillReads reads.
  for (int i = 0; i < component_stream::MaxDepth; ++i) {
    c = new TStreamItem(c);
    c->SetName(QStringLiteral("N%1").arg(i));
  }
  EXPECT_THROW(StoreComponent(&root), EWriteError);
  root.SetCaption(String(300, u'x'));
  root.DestroyComponents();
  auto* longName = new TStreamItem(&root);
  // Once the deep tree is destroyed, the only child left has a 256-character name, and the store
  // is again expected to throw.
  longName->SetName(String(256, u'n'));
  EXPECT_THROW(StoreComponent(&root), EWriteError);
}

}  // namespace
