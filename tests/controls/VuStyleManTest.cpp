/*
 * Tests the style manager, which keeps styles as sections of an INI-like store ("\(Default)",
 * "\ClassName", "\.Name") and writes their values into a control's published properties by name.
 * TStyledThing publishes one property of each kind through its VU_IMPLEMENT_CLASS builder, so the
 * manager can look each property up by name and type. Each test writes keys into Manager.Styles()
 * or loads text through Load, and then either calls ApplyStyle or binds controls with
 * SetStyleManager. The tests then read the properties back. The tests cover layering, inheritance
 * cycles, update nesting, binding lifetimes and when during loading a style takes effect.
 */
#include "controls/VuStyleMan.h"

#include "platform/core/Streams.h"
#include "platform/core/Strings.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Font.h"

#include <gtest/gtest.h>

namespace {

// The enumerator names passed to RegisterEnumType below follow this declaration order, so a stored
// integer 1 maps to knLarge.
enum TKnob { knSmall, knLarge };
enum TEdge { edLeft, edTop };

// The function-local static registers the type on the first call only, and every later call
// returns the same pointer.
const TTypeInfo* KnobType() {
  static const TTypeInfo* t = RegisterEnumType(QStringLiteral("TKnob"), {"knSmall", "knLarge"});
  return t;
}
// The set type wraps its own registered TEdge enum, and set text such as "[edLeft,edTop]" is read
// against those enumerator names.
const TTypeInfo* EdgesType() {
  static const TTypeInfo* t = RegisterSetType(
      QStringLiteral("TEdges"), RegisterEnumType(QStringLiteral("TEdge"), {"edLeft", "edTop"}));
  return t;
}

// A themed control with one published property of every kind styles touch.
class TStyledThing : public TVuXPThemedControl {
  VU_CLASS(TStyledThing)
 public:
  // The delegated constructor completes before EndCreate runs, so EndCreate already sees every
  // member initialized. NewControlsBindToTheDefaultManager expects a style to be in place once
  // this constructor returns.
  explicit TStyledThing(TComponent* AOwner) : TStyledThing(AOwner, TVuCreating()) { EndCreate(); }
  ~TStyledThing() override { delete FOwnedPart; }

  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  String Title() const { return FTitle; }
  void SetTitle(const String& V) { FTitle = V; }
  int Width2() const { return FWidth2; }
  void SetWidth2(int V) { FWidth2 = V; }
  TKnob Knob() const { return FKnob; }
  void SetKnob(TKnob V) { FKnob = V; }
  TSet<TEdge> Edges() const { return FEdges; }
  void SetEdges(TSet<TEdge> V) { FEdges = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  bool Flat() const { return FFlat; }
  void SetFlat(bool V) { FFlat = V; }
  // Lines has no setter, so a "Lines" style must fill this existing list rather than replace it.
  TStringList* Lines() const { return FLines.get(); }
  // FPartner stays null, so a "Partner.Name" path has no object to walk into.
  TComponent* Partner() const { return FPartner; }
  TStyledThing* OwnedPart() const { return FOwnedPart; }

 protected:
  TStyledThing(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {}

 private:
  String FCaption, FTitle;
  int FWidth2 = 0;
  TKnob FKnob = knSmall;
  TSet<TEdge> FEdges;
  double FRatio = 0;
  bool FFlat = false;
  // The list is created together with the object, so the "Lines" property always has a target.
  std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
  TComponent* FPartner = nullptr;
  TStyledThing* FOwnedPart = nullptr;
};

VU_IMPLEMENT_CLASS(TStyledThing, TVuXPThemedControl, b) {
  // Caption is declared as a wide string. ValuesApplyByPathKindAndTypeName expects a plain
  // WriteString value for Title, which uses the default string kind, to be left unapplied.
  b.Str("Caption", &TStyledThing::Caption, &TStyledThing::SetCaption, TypeInfoWideString());
  b.Str("Title", &TStyledThing::Title, &TStyledThing::SetTitle);  // default string kind
  b.Int("Width2", &TStyledThing::Width2, &TStyledThing::SetWidth2);
  b.Enum("Knob", KnobType(), &TStyledThing::Knob, &TStyledThing::SetKnob);
  b.Set("Edges", EdgesType(), &TStyledThing::Edges, &TStyledThing::SetEdges);
  b.Float("Ratio", &TStyledThing::Ratio, &TStyledThing::SetRatio);
  b.Bool("Flat", &TStyledThing::Flat, &TStyledThing::SetFlat);
  // Both object properties pass nullptr as the setter, so a style can change them only through the
  // objects they return.
  b.Obj("Lines", TStringList::StaticClassInfo(), &TStyledThing::Lines, nullptr);
  b.Obj("Partner", TComponent::StaticClassInfo(), &TStyledThing::Partner, nullptr);
}

class StyleManagerTest : public ::testing::Test {
 protected:
  TVuStyleManager Manager{nullptr};
  TVuIniFile* Styles() { return Manager.Styles(); }
  // Text goes through a memory stream into LoadFromStream. In LoadingRestylesBoundControlsOnly,
  // this path restyles the bound control and raises OnChange once.
  void Load(const char* Text) {
    TMemoryStream s;
    s.SetBytes(QByteArray(Text));
    Manager.LoadFromStream(s);
  }
};

TEST_F(StyleManagerTest, ClassAndNamedStylesLayerOverTheDefault) {
  Styles()->WriteInteger(QStringLiteral("\\(Default)"), QStringLiteral("Width2"), 1);
  Styles()->WriteWideString(QStringLiteral("\\(Default)"), QStringLiteral("Caption"), QStringLiteral("default"));
  TStyledThing thing(nullptr);
  // An empty style name layers only the default section and the class section.
  Manager.ApplyStyle(&thing, String());
  EXPECT_EQ(thing.Width2(), 1);
  EXPECT_EQ(thing.Caption(), QStringLiteral("default"));

  Styles()->WriteInteger(QStringLiteral("\\TStyledThing"), QStringLiteral("Width2"), 2);
  Manager.ApplyStyle(&thing, String());
  EXPECT_EQ(thing.Width2(), 2);
  EXPECT_EQ(thing.Caption(), QStringLiteral("default"));  // the default still applies first

  Styles()->WriteInteger(QStringLiteral("\\.Big"), QStringLiteral("Width2"), 3);
  Styles()->WriteWideString(QStringLiteral("\\.Big"), QStringLiteral("InheritsFrom"), QStringLiteral("(Default)"));
  Styles()->WriteWideString(QStringLiteral("\\(Default)"), QStringLiteral("Caption"), QStringLiteral("again"));
  Styles()->WriteWideString(QStringLiteral("\\TStyledThing"), QStringLiteral("Caption"), QStringLiteral("class"));
  // Trace: the default section gives Caption "again", the class section overrides it with "class",
  // and .Big adds Width2 3.
  Manager.ApplyStyle(&thing, QStringLiteral(".Big"));
  EXPECT_EQ(thing.Width2(), 3);
  // "(Default)" is merged once, before the class: the class's caption wins.
  EXPECT_EQ(thing.Caption(), QStringLiteral("class"));
}

// .A and .B name each other in InheritsFrom. ApplyStyle still has to return, and it reaches Width2
// 7 through .B.
TEST_F(StyleManagerTest, MutualInheritanceDoesNotLoop) {
  Styles()->WriteWideString(QStringLiteral("\\.A"), QStringLiteral("InheritsFrom"), QStringLiteral(".B"));
  Styles()->WriteWideString(QStringLiteral("\\.B"), QStringLiteral("InheritsFrom"), QStringLiteral(".A"));
  Styles()->WriteInteger(QStringLiteral("\\.B"), QStringLiteral("Width2"), 7);
  TStyledThing thing(nullptr);
  Manager.ApplyStyle(&thing, QStringLiteral(".A"));
  EXPECT_EQ(thing.Width2(), 7);
  // GetAncestorStyle returns the InheritsFrom value as it was written.
  EXPECT_EQ(Manager.GetAncestorStyle(QStringLiteral(".A")), QStringLiteral(".B"));
}

// Keys are property paths: "Font.Color" walks into the Font object. A "|TColor" suffix applies the
// value only to a property of that type, so Width2 stays 0. Paths through a null object or a
// missing property are ignored.
TEST_F(StyleManagerTest, ValuesApplyByPathKindAndTypeName) {
  const String d = QStringLiteral("\\(Default)");
  Styles()->WriteString(d, QStringLiteral("Font.Color"), QStringLiteral("clRed"));
  Styles()->WriteString(d, QStringLiteral("Color|TColor"), QStringLiteral("clBtnFace"));
  Styles()->WriteString(d, QStringLiteral("Width2|TColor"), QStringLiteral("5"));  // Width2 is no TColor
  Styles()->WriteInteger(d, QStringLiteral("Knob"), 1);
  Styles()->WriteString(d, QStringLiteral("Edges"), QStringLiteral("[edLeft,edTop]"));
  Styles()->WriteDouble(d, QStringLiteral("Ratio"), 2.5);
  Styles()->WriteBool(d, QStringLiteral("Flat"), true);
  Styles()->WriteString(d, QStringLiteral("Title"), QStringLiteral("not styled"));
  Styles()->WriteString(d, QStringLiteral("Partner.Name"), QStringLiteral("x"));
  Styles()->WriteString(d, QStringLiteral("Missing.Color"), QStringLiteral("clRed"));
  TStringList lines;
  lines.Add(QStringLiteral("one"));
  lines.Add(QStringLiteral("two"));
  Styles()->WriteMultiString(d, QStringLiteral("Lines"), lines);
  TStyledThing thing(nullptr);
  Manager.ApplyStyle(&thing, String());
  EXPECT_EQ(thing.Font()->Color(), clRed);
  EXPECT_EQ(thing.Color(), clBtnFace);
  EXPECT_EQ(thing.Width2(), 0);
  EXPECT_EQ(thing.Knob(), knLarge);
  EXPECT_EQ(thing.Edges(), (TSet<TEdge>{edLeft, edTop}));
  EXPECT_DOUBLE_EQ(thing.Ratio(), 2.5);
  EXPECT_TRUE(thing.Flat());
  EXPECT_EQ(thing.Title(), String());
  EXPECT_EQ(thing.Lines()->Text(), QStringLiteral("one\r\ntwo\r\n"));
  // Applying a style must not leave a "\...Temp" section behind in Styles().
  EXPECT_FALSE(Styles()->KeyExists(QStringLiteral("\\...Temp")));
}

TEST_F(StyleManagerTest, LoadingRestylesBoundControlsOnly) {
  TStyledThing bound(nullptr), free(nullptr);
  bound.SetStyleManager(&Manager);
  int changes = 0;
  // OnChange counts the change notifications.
  Manager.OnChange = [&](TObject*) { ++changes; };
  Load("[(Default)]\r\nWidth2=42\r\n");
  EXPECT_EQ(bound.Width2(), 42);
  EXPECT_EQ(free.Width2(), 0);
  EXPECT_EQ(changes, 1);
  // Update brackets nest. Only the outermost EndUpdate raises OnChange, so the count goes from 1
  // to 2, not to 3.
  Manager.BeginUpdate();
  Manager.BeginUpdate();
  Manager.EndUpdate();
  EXPECT_EQ(changes, 1);
  Manager.EndUpdate();
  EXPECT_EQ(changes, 2);
  // Once the control is unbound, a later load leaves its Width2 at 42.
  bound.SetStyleManager(nullptr);
  Load("[(Default)]\r\nWidth2=7\r\n");
  EXPECT_EQ(bound.Width2(), 42);
}

TEST_F(StyleManagerTest, AFreedManagerLeavesItsControlsWithout) {
  TStyledThing thing(nullptr);
  {
    // When the manager is destroyed, it clears the pointer of each control bound to it, so the
    // control does not keep a dangling pointer.
    TVuStyleManager temporary(nullptr);
    thing.SetStyleManager(&temporary);
    EXPECT_EQ(thing.StyleManager(), &temporary);
  }
  EXPECT_EQ(thing.StyleManager(), nullptr);
}

TEST_F(StyleManagerTest, NewControlsBindToTheDefaultManager) {
  // A control created while a default manager exists binds to it and is styled at once. The scoped
  // control is destroyed before FreeDefault runs.
  TVuStyleManager* global = TVuStyleManager::CreateDefault();
  global->Styles()->WriteInteger(QStringLiteral("\\(Default)"), QStringLiteral("Width2"), 9);
  {
    TStyledThing thing(nullptr);
    EXPECT_EQ(thing.StyleManager(), global);
    EXPECT_EQ(thing.Width2(), 9);
  }
  TVuStyleManager::FreeDefault();
  TStyledThing later(nullptr);
  EXPECT_EQ(later.StyleManager(), nullptr);
}

TEST_F(StyleManagerTest, StylesCopyAndRoundTripThroughTheirText) {
  Styles()->WriteInteger(QStringLiteral("\\TStyledThing"), QStringLiteral("Width2"), 3);
  TVuStyleManager copy(nullptr);
  // Assign copies the styles. GetStyleNames lists the section names without the leading backslash.
  copy.Assign(&Manager);
  TStringList names;
  copy.GetStyleNames(names);
  EXPECT_GE(names.IndexOf(QStringLiteral("TStyledThing")), 0);
  TStringList props;
  copy.GetProperties(QStringLiteral("TStyledThing"), props);
  EXPECT_EQ(props.Text(), QStringLiteral("Width2\r\n"));
  // Clear leaves only the "(Default)" section.
  copy.Clear();
  names.Clear();
  copy.GetStyleNames(names);
  EXPECT_EQ(names.Text(), QStringLiteral("(Default)\r\n"));
}

}  // namespace

namespace {

TEST_F(StyleManagerTest, AControlTakesItsStyleWhenItsLoadingEnds) {
  Styles()->WriteInteger(QStringLiteral("\\(Default)"), QStringLiteral("Width2"), 11);
  TStyledThing thing(nullptr);
  // While the control is loading, binding it does not apply the style. EndLoading applies it.
  thing.BeginLoading();
  thing.SetStyleManager(&Manager);
  EXPECT_EQ(thing.Width2(), 0);  // not while loading
  thing.EndLoading();
  EXPECT_EQ(thing.Width2(), 11);
}

}  // namespace
