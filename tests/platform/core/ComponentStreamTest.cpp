/*
 * Checks that a component tree survives being stored to bytes and read back. StoreComponent writes
 * a root and its named owned children, and LoadComponent or a TReader reads them into another
 * root. The checks cover each value kind, default skipping, child matching, name-based references,
 * Loaded calls and the error paths. Some tests build the byte stream by hand with TFormBytes so
 * the reader meets input that TStreamItem's own writer would not produce. The fixture re-registers
 * the streaming classes and empties the shared StreamLoadedLog before each test, so the Loaded
 * order a test sees comes only from its own load.
 */
#include "StreamingClasses.h"

#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A root whose class adds a property TStreamItem does not know, stored
// before every published one.
class TStreamWide : public TStreamItem {
  VU_CLASS(TStreamWide)
 public:
  using TStreamItem::TStreamItem;

 protected:
  // Calling the base first keeps everything TStreamItem defines itself. Extra is given no read
  // handler, so a TStreamItem target cannot map it to anything and has to raise or skip it.
  void DefineProperties(TFiler* Filer) override {
    TStreamItem::DefineProperties(Filer);
    Filer->DefineProperty(
        QStringLiteral("Extra"), nullptr, [](TWriter& W) { W.WriteInteger(123456); }, true);
  }
};

}  // namespace

// TStreamWide publishes nothing of its own, so the only thing that sets it apart from TStreamItem
// in a stream is its class name and the Extra entry.
VU_IMPLEMENT_CLASS(TStreamWide, TStreamItem, b) { (void)b; }

namespace {

// Only the characters of the encoded name are matched, so a name is also found inside a longer
// name or inside a string value. A false result therefore proves more than a true one.
bool ContainsName(const QByteArray& Bytes, const String& Name) {
  return Bytes.contains(TFormBytes().Name(Name).Bytes.mid(1));  // without the count
}

// dynamic_cast yields null both when FindComponent yields null and when the match is not a
// TStreamItem, so callers can assert against nullptr.
TStreamItem* Child(TComponent* Owner, const char* Name) {
  return dynamic_cast<TStreamItem*>(Owner->FindComponent(QString::fromLatin1(Name)));
}

class ComponentStream : public ::testing::Test {
 protected:
  // Loaded appends to StreamLoadedLog, and one test compares that whole list, so entries left by
  // an earlier test would break it.
  void SetUp() override {
    RegisterStreamingClasses();
    StreamLoadedLog().clear();
  }
};

// One row per kind of value: set it on a source, store, read into a fresh
// root and compare what each side shows.
struct TKindCase {
  const char* Kind;
  // Must move the value away from a new instance's value; a value left at its default is not
  // written and would prove nothing.
  std::function<void(TStreamItem&)> Set;
  // Renders the value as text so that every kind can be compared with one EXPECT_EQ.
  std::function<String(const TStreamItem&)> Show;
};

TEST_F(ComponentStream, EveryValueKindSurvivesARoundTrip) {
  // The integer rows pick values that need one, two and four bytes. The lowest one is written as
  // -2147483647 - 1 because 2147483648 alone is not an int literal. The float row prints 17
  // significant digits so any lost bit shows, and the string row mixes non-Latin-1 characters with
  // one outside the Basic Multilingual Plane.
  const std::vector<TKindCase> cases = {
      {"integer (1 byte)", [](TStreamItem& I) { I.SetValue(-7); },
       [](const TStreamItem& I) { return QString::number(I.Value()); }},
      {"integer (2 bytes)", [](TStreamItem& I) { I.SetValue(-30000); },
       [](const TStreamItem& I) { return QString::number(I.Value()); }},
      {"integer (4 bytes)", [](TStreamItem& I) { I.SetValue(-2147483647 - 1); },
       [](const TStreamItem& I) { return QString::number(I.Value()); }},
      {"Int64", [](TStreamItem& I) { I.SetBig(Int64(1) << 40); },
       [](const TStreamItem& I) { return QString::number(I.Big()); }},
      {"Int64 small", [](TStreamItem& I) { I.SetBig(-5); },
       [](const TStreamItem& I) { return QString::number(I.Big()); }},
      {"Boolean", [](TStreamItem& I) { I.SetFlag(true); },
       [](const TStreamItem& I) { return QString::number(I.Flag()); }},
      {"enumeration", [](TStreamItem& I) { I.SetTone(stHigh); },
       [](const TStreamItem& I) { return QString::number(I.Tone()); }},
      {"integer by identifier", [](TStreamItem& I) { I.SetColor(scGreen); },
       [](const TStreamItem& I) { return QString::number(I.Color()); }},
      {"integer without identifier", [](TStreamItem& I) { I.SetColor(0x123456); },
       [](const TStreamItem& I) { return QString::number(I.Color()); }},
      {"set", [](TStreamItem& I) { I.SetStyles(TStreamStyles{ssBold, ssUnderline}); },
       [](const TStreamItem& I) { return QString::number(I.Styles().Bits()); }},
      {"float", [](TStreamItem& I) { I.SetRatio(-0.1); },
       [](const TStreamItem& I) { return QString::number(I.Ratio(), 'g', 17); }},
      {"string", [](TStreamItem& I) { I.SetCaption(QStringLiteral("Grüße \u4E16 \U0001F600")); },
       [](const TStreamItem& I) { return I.Caption(); }},
      {"string list", [](TStreamItem& I) { I.Lines()->SetText(QStringLiteral("a\n\nc")); },
       [](const TStreamItem& I) { return I.Lines()->CommaText(); }},
      {"nested persistent",
       [](TStreamItem& I) {
         I.Pen()->SetWidth(3);
         I.Pen()->SetTone(stMid);
       },
       [](const TStreamItem& I) {
         return QStringLiteral("%1/%2").arg(I.Pen()->Width()).arg(I.Pen()->Tone());
       }},
      {"binary through DefineBinaryProperty",
       [](TStreamItem& I) { I.Data = QByteArray("\0\1\2\xFF", 4); },
       [](const TStreamItem& I) { return QString::fromLatin1(I.Data.toHex()); }},
  };
  for (const TKindCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    TStreamItem source(nullptr);
    const String fresh = c.Show(source);
    c.Set(source);
    ASSERT_NE(c.Show(source), fresh) << "the case must change the value";
    TStreamItem target(nullptr);
    LoadComponent(StoreComponent(&source), &target);
    EXPECT_EQ(c.Show(target), c.Show(source));
    // The target's setters must have run during the load itself, not some other way.
    EXPECT_TRUE(target.SetWhileReading);
  }
}

TEST_F(ComponentStream, IntegersTakeTheSmallestWidth) {
  // Both roots differ only in Value, so the size difference is exactly what the two integer
  // encodings cost.
  TStreamItem small(nullptr), wide(nullptr);
  small.SetValue(100);
  wide.SetValue(100000);
  // 1 tag byte and 1 value byte against 1 and 4.
  EXPECT_EQ(StoreComponent(&wide).size() - StoreComponent(&small).size(), 3);
}

TEST_F(ComponentStream, DefaultsAndEmptyValuesAreNotWritten) {
  TStreamItem root(nullptr);
  // A new root has every property at its default and an empty Name, so none of the listed names
  // may appear.
  const QByteArray bytes = StoreComponent(&root);
  for (const char* name : {"Value", "Big", "Flag", "Tone", "Color", "Styles", "Ratio", "Caption",
                           "Lines", "Data", "Width", "Name"}) {
    EXPECT_FALSE(ContainsName(bytes, QString::fromLatin1(name))) << name;
  }
  // The nested object and the nil reference are always stored: nothing
  // tells whether they differ from what a new instance has.
  EXPECT_TRUE(ContainsName(bytes, QStringLiteral("Pen")));

  // One non-default value does appear, which shows the absences above come from default skipping
  // and not from ContainsName missing names.
  root.SetValue(1);
  EXPECT_TRUE(ContainsName(StoreComponent(&root), QStringLiteral("Value")));
}

TEST_F(ComponentStream, OwnedChildrenAreFoundByNameOrCreated) {
  TStreamItem source(nullptr);
  auto* a = new TStreamItem(&source);
  a->SetName(QStringLiteral("A"));
  a->SetValue(1);
  auto* a1 = new TStreamItem(a);
  a1->SetName(QStringLiteral("A1"));
  a1->SetTone(stMid);
  auto* b = new TStreamItem(&source);
  b->SetName(QStringLiteral("B"));
  b->SetValue(2);
  // The unnamed child is why the target ends with 2 components and not 3.
  new TStreamItem(&source);  // unnamed: not stored
  const QByteArray bytes = StoreComponent(&source);

  TStreamItem target(nullptr);
  // The existing child is named "b" in lower case, so the stored "B" must be matched to it without
  // regard to case rather than created anew. That gives a count of 2: this one plus the new A.
  auto* existingB = new TStreamItem(&target);
  existingB->SetName(QStringLiteral("b"));
  LoadComponent(bytes, &target);

  ASSERT_EQ(target.ComponentCount(), 2);
  EXPECT_EQ(Child(&target, "B"), existingB);
  EXPECT_EQ(existingB->Value(), 2);
  ASSERT_NE(Child(&target, "A"), nullptr);
  EXPECT_EQ(Child(&target, "A")->Value(), 1);
  // A1 is owned by A, so it is read inside A's record and created under A, not under the root.
  ASSERT_NE(Child(Child(&target, "A"), "A1"), nullptr);
  EXPECT_EQ(Child(Child(&target, "A"), "A1")->Tone(), stMid);
}

TEST_F(ComponentStream, ReferencesAreResolvedByNameAfterTheWholeRoot) {
  TStreamItem source(nullptr);
  source.SetName(QStringLiteral("Root"));
  auto* a = new TStreamItem(&source);
  a->SetName(QStringLiteral("A"));
  auto* b = new TStreamItem(&source);
  b->SetName(QStringLiteral("B"));
  auto* b1 = new TStreamItem(b);
  b1->SetName(QStringLiteral("B1"));
  // A is read before B and B1, so this reference can only be resolved once the whole root has been
  // read.
  a->SetLink(b1);        // forward, and one level down
  b->SetLink(&source);   // the root itself
  source.SetLink(a);
  TStreamItem outside(nullptr);
  outside.SetName(QStringLiteral("Outside"));
  // Outside is not owned by the root, so it is left out of the bytes and B1's link comes back nil.
  b1->SetLink(&outside);  // outside the root: not stored
  const QByteArray bytes = StoreComponent(&source);
  EXPECT_FALSE(ContainsName(bytes, QStringLiteral("Outside")));

  TStreamItem target(nullptr);
  // B's link to the root travels as a name, so the target carries the source root's name for it to
  // resolve to the target itself.
  target.SetName(QStringLiteral("Root"));
  LoadComponent(bytes, &target);
  EXPECT_EQ(target.Link(), Child(&target, "A"));
  EXPECT_EQ(Child(&target, "A")->Link(), Child(Child(&target, "B"), "B1"));
  EXPECT_EQ(Child(&target, "B")->Link(), &target);
  EXPECT_EQ(Child(Child(&target, "B"), "B1")->Link(), nullptr);
}

TEST_F(ComponentStream, UnresolvedReferenceIsLeftNil) {
  // A root record with an empty name whose only property is a reference to a name that no
  // component in the stream has.
  const QByteArray bytes = TFormBytes()
                               .Header()
                               .Record(QStringLiteral("TStreamItem"), QString())
                               .Name(QStringLiteral("Link"))
                               .Byte(vaReference)
                               .Name(QStringLiteral("Nowhere"))
                               .Byte(vaNull)   // end of properties
                               .Byte(vaNull)   // end of owned components
                               .Bytes;
  TStreamItem target(nullptr);
  TStreamItem other(nullptr);
  // Presetting a link shows that the load clears it, not merely that it leaves it unset.
  target.SetLink(&other);
  LoadComponent(bytes, &target);
  EXPECT_EQ(target.Link(), nullptr);
}

TEST_F(ComponentStream, LegacyNameIsReadThroughDefinePropertyAndNeverWritten) {
  // A stream using the old property name, which TStreamItem maps onto Caption when reading.
  const QByteArray bytes = TFormBytes()
                               .Header()
                               .Record(QStringLiteral("TStreamItem"), QString())
                               .Name(QStringLiteral("OldCaption"))
                               .Byte(vaString)
                               .Text(QStringLiteral("from an old form"))
                               .Byte(vaNull)
                               .Byte(vaNull)
                               .Bytes;
  TStreamItem target(nullptr);
  LoadComponent(bytes, &target);
  EXPECT_EQ(target.Caption(), QStringLiteral("from an old form"));
  const QByteArray again = StoreComponent(&target);
  // ContainsName would also match "Caption" inside "OldCaption", so this negative check is the one
  // that proves the old name is gone.
  EXPECT_FALSE(ContainsName(again, QStringLiteral("OldCaption")));
  EXPECT_TRUE(ContainsName(again, QStringLiteral("Caption")));
}

TEST_F(ComponentStream, UnknownPropertyRaisesOrIsSkippedOnRequest) {
  TStreamWide source(nullptr);
  source.SetValue(42);
  source.SetCaption(QStringLiteral("after the unknown one"));
  // Extra comes before Value and Caption in these bytes, so any reader that skips it must still
  // land correctly on the values after it.
  const QByteArray bytes = StoreComponent(&source);

  {
    TStreamItem target(nullptr);
    try {
      // LoadComponent installs no skip handler, so the unknown Extra aborts the load with
      // EReadError.
      LoadComponent(bytes, &target);
      FAIL() << "no error";
    } catch (const EReadError& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Property Extra does not exist"));
    }
    // Even after the failure, the loading state is cleared and Loaded has run exactly once on the
    // target.
    EXPECT_FALSE(target.ComponentState().Contains(csLoading));
    EXPECT_EQ(target.LoadedCount, 1);
  }
  {
    TStreamItem target(nullptr);
    TMemoryStream s;
    s.SetBytes(bytes);
    TReader reader(s);
    std::vector<String> asked;
    // Setting Skip makes the reader pass over the value of Extra instead of raising.
    reader.OnPropertyNotFound = [&](const String& Name, bool& Skip) {
      asked.push_back(Name);
      Skip = true;
    };
    reader.ReadRootComponent(&target);
    EXPECT_EQ(asked, std::vector<String>{QStringLiteral("Extra")});
    // These values were stored after Extra, so receiving them shows the skip consumed exactly
    // Extra's value.
    EXPECT_EQ(target.Value(), 42);
    EXPECT_EQ(target.Caption(), source.Caption());
  }
}

TEST_F(ComponentStream, UnknownClassRaisesClassNotFound) {
  TStreamWide source(nullptr);
  auto* child = new TStreamWide(&source);  // TStreamWide is not registered
  child->SetName(QStringLiteral("W"));
  const QByteArray bytes = StoreComponent(&source);
  TStreamItem target(nullptr);
  try {
    TMemoryStream s;
    s.SetBytes(bytes);
    TReader reader(s);
    // The root's Extra is skipped so that reading reaches the child record, whose class name
    // cannot be created.
    reader.OnPropertyNotFound = [](const String&, bool& Skip) { Skip = true; };
    reader.ReadRootComponent(&target);
    FAIL() << "no error";
  } catch (const EClassNotFound& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Class TStreamWide not found"));
  }
  // The failed child does not stay in the target, and the reading state is cleared.
  EXPECT_EQ(target.ComponentCount(), 0);
  EXPECT_FALSE(target.ComponentState().Contains(csReading));
}

TEST_F(ComponentStream, LoadedRunsOnceForEachComponentInReadingOrderAfterTheWholeRoot) {
  TStreamItem source(nullptr);
  for (const char* name : {"A", "B"}) {
    auto* c = new TStreamItem(&source);
    c->SetName(QString::fromLatin1(name));
    c->SetValue(1);
    auto* grandchild = new TStreamItem(c);
    grandchild->SetName(QString::fromLatin1(name) + QStringLiteral("1"));
    grandchild->SetValue(2);
  }
  source.SetValue(3);
  // A reference to a component read later is already resolved when Loaded runs.
  Child(&source, "A")->SetLink(Child(Child(&source, "B"), "B1"));
  const QByteArray bytes = StoreComponent(&source);

  TStreamItem target(nullptr);
  target.SetName(QStringLiteral("Root"));
  LoadComponent(bytes, &target);
  // Reading order is depth-first: the root, then each child followed by its own children, in the
  // order they were stored.
  EXPECT_EQ(StreamLoadedLog(), (std::vector<String>{QStringLiteral("Root"), QStringLiteral("A"),
                                                    QStringLiteral("A1"), QStringLiteral("B"),
                                                    QStringLiteral("B1")}));
  std::vector<TStreamItem*> all{&target, Child(&target, "A"), Child(&target, "B"),
                                Child(Child(&target, "A"), "A1"), Child(Child(&target, "B"), "B1")};
  // LinkWhenLoaded holds the link as seen inside Loaded, which shows references were resolved
  // before Loaded was called.
  EXPECT_EQ(Child(&target, "A")->LinkWhenLoaded, Child(Child(&target, "B"), "B1"));
  for (TStreamItem* c : all) {
    ASSERT_NE(c, nullptr);
    SCOPED_TRACE(c->Name().toStdString());
    EXPECT_EQ(c->LoadedCount, 1);
    EXPECT_GT(c->SetCount, 0);
    EXPECT_TRUE(c->SetWhileReading);
    EXPECT_FALSE(c->ComponentState().Contains(csLoading));
    EXPECT_FALSE(c->ComponentState().Contains(csReading));
  }
}

}  // namespace

namespace {

TEST_F(ComponentStream, AnObjectTravelsAsItsPropertyListAlone) {
  TStreamPen source;
  source.SetWidth(7);
  source.SetTone(stHigh);
  TMemoryStream stored;
  WriteObjectToStream(stored, &source);
  // The trailing integer shows the reader stops at the end of the property list without eating
  // bytes that follow it.
  stored.WriteInt32(42);  // whatever follows in the surrounding format
  stored.SetPosition(0);
  TStreamPen target;
  ReadObjectFromStream(stored, &target);
  EXPECT_EQ(target.Width(), 7);
  EXPECT_EQ(target.Tone(), stHigh);
  EXPECT_EQ(stored.ReadInt32(), 42);

  // Into an object that lacks the properties: refused, unless the caller
  // lets the reader pass them over.
  class TBare : public TPersistent {};
  stored.SetPosition(0);
  TBare bare;
  // TBare publishes neither Width nor Tone, so a plain read raises. With the skip handler, both
  // values are passed over and the stream ends up just before the 42.
  EXPECT_THROW(ReadObjectFromStream(stored, &bare), EReadError);
  stored.SetPosition(0);
  ReadObjectFromStream(stored, &bare, [](const String&, bool& Skip) { Skip = true; });
  EXPECT_EQ(stored.ReadInt32(), 42);
}

}  // namespace
