/*
 * Checks the object model. This covers owners freeing what they own, free notifications, name
 * rules, weak references, the Assign error, and run-time type info that sets and reads published
 * properties by name and creates registered classes by name. ShapeType and FlagsType register
 * their type info once through function-local statics. TWatcher publishes properties over those
 * types plus a nested TPen2, and it records every opRemove notification it receives.
 */
#include "platform/core/Component.h"
#include "platform/core/TypInfo.h"

#include <gtest/gtest.h>

namespace {

enum TShape { shCircle, shSquare, shTriangle };
enum TFlag { flBold, flItalic, flUnderline };
using TFlags = TSet<TFlag>;

// The static local means the enum is registered only on the first call, and later calls return the
// same pointer.
const TTypeInfo* ShapeType() {
  static const TTypeInfo* t = RegisterEnumType(
      QStringLiteral("TShape"),
      {QStringLiteral("shCircle"), QStringLiteral("shSquare"), QStringLiteral("shTriangle")});
  return t;
}

const TTypeInfo* FlagsType() {
  static const TTypeInfo* t = RegisterSetType(
      QStringLiteral("TFlags"),
      RegisterEnumType(QStringLiteral("TFlag"), {QStringLiteral("flBold"),
                                                 QStringLiteral("flItalic"),
                                                 QStringLiteral("flUnderline")}));
  return t;
}

class TPen2 : public TPersistent {
  VU_CLASS(TPen2)
 public:
  int Width() const { return FWidth; }
  void SetWidth(int V) { FWidth = V; }

 private:
  int FWidth = 1;
};

VU_IMPLEMENT_CLASS(TPen2, TPersistent, b) { b.Int("Width", &TPen2::Width, &TPen2::SetWidth, 1); }

// Records notifications so tests can see who heard what.
class TWatcher : public TComponent {
  VU_CLASS(TWatcher)
 public:
  using TComponent::TComponent;
  // TWatcher owns FPen, which is created by its member initializer, so the destructor frees it.
  ~TWatcher() override { delete FPen; }
  // Each component reported through opRemove, in the order the notifications came.
  std::vector<TComponent*> Removed;
  TComponent* Linked = nullptr;

  TShape Shape() const { return FShape; }
  void SetShape(TShape V) { FShape = V; }
  TFlags Flags() const { return FFlags; }
  void SetFlags(TFlags V) { FFlags = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  String Caption() const { return FCaption; }
  void SetCaption(const String& V) { FCaption = V; }
  TPen2* Pen() const { return FPen; }

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove) {
      Removed.push_back(AComponent);
      // Dropping the pointer here keeps Linked from pointing at a freed component.
      if (AComponent == Linked) Linked = nullptr;
    }
  }

 private:
  TShape FShape = shCircle;
  TFlags FFlags;
  double FRatio = 1.0;
  String FCaption;
  TPen2* FPen = new TPen2;
};

VU_IMPLEMENT_CLASS(TWatcher, TComponent, b) {
  b.Enum("Shape", ShapeType(), &TWatcher::Shape, &TWatcher::SetShape, shCircle);
  b.Set("Flags", FlagsType(), &TWatcher::Flags, &TWatcher::SetFlags, 0);
  b.Float("Ratio", &TWatcher::Ratio, &TWatcher::SetRatio);
  b.Str("Caption", &TWatcher::Caption, &TWatcher::SetCaption);
  b.Obj("Pen", TPen2::StaticClassInfo(), &TWatcher::Pen, nullptr);
}

TEST(Component, OwnerFreesOwnedComponentsAndWatchersHearOfIt) {
  auto* owner = new TComponent(nullptr);
  auto* a = new TWatcher(owner);
  a->SetName(QStringLiteral("A"));
  auto* watcher = new TWatcher(nullptr);
  watcher->Linked = a;
  // Registers the watcher to be told when a is freed. The watcher has no owner, so only this link
  // carries the news.
  watcher->FreeNotification(a);
  EXPECT_EQ(owner->ComponentCount(), 1);
  // Lookup by name ignores case: "a" finds the component named "A".
  EXPECT_EQ(owner->FindComponent(QStringLiteral("a")), a);

  delete owner;  // frees a, which must tell the watcher
  ASSERT_EQ(watcher->Removed.size(), 1u);
  EXPECT_EQ(watcher->Removed[0], a);
  EXPECT_EQ(watcher->Linked, nullptr);
  delete watcher;
}

TEST(Component, FreeNotificationWorksInBothDirections) {
  auto* a = new TWatcher(nullptr);
  auto* b = new TWatcher(nullptr);
  a->FreeNotification(b);
  delete a;  // b asked nothing, yet the link goes both ways
  ASSERT_EQ(b->Removed.size(), 1u);
  delete b;
}

TEST(Component, DuplicateNamesAreRefused) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName(QStringLiteral("Edit1"));
  // Names are compared without regard to case within one owner, so "EDIT1" clashes with "Edit1". A
  // name starting with a digit is refused as well.
  EXPECT_THROW(b->SetName(QStringLiteral("EDIT1")), EComponentError);
  EXPECT_THROW(b->SetName(QStringLiteral("1abc")), EComponentError);
  b->SetName(QStringLiteral("Edit2"));
  EXPECT_EQ(b->Name(), QStringLiteral("Edit2"));
}

TEST(Component, WeakReferencesSeeTheObjectGo) {
  auto* a = new TComponent(nullptr);
  TWeakRef<TComponent> ref(a);
  EXPECT_EQ(ref.Get(), a);
  delete a;
  // The weak reference reads null once its object is deleted, without being reset by hand.
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Persistent, AssignWithoutSupportRaisesTheClassicMessage) {
  TPen2 a;
  TWatcher w(nullptr);
  try {
    a.Assign(&w);
    FAIL() << "Assign should raise";
  } catch (const EConvertError& e) {
    // The message names the source class first and the target class second.
    EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TWatcher to a TPen2"));
  }
  EXPECT_EQ(a.ClassName(), QStringLiteral("TPen2"));
}

TEST(TypInfo, PropertiesAreSetAndReadByName) {
  TWatcher w(nullptr);
  SetPropText(&w, QStringLiteral("Shape"), QStringLiteral("shTriangle"));
  EXPECT_EQ(w.Shape(), shTriangle);
  // An enum can also be set from its ordinal as text, and property names match without regard to
  // case.
  SetPropText(&w, QStringLiteral("shape"), QStringLiteral("1"));
  EXPECT_EQ(w.Shape(), shSquare);
  SetPropText(&w, QStringLiteral("Flags"), QStringLiteral("[flBold, flUnderline]"));
  EXPECT_EQ(w.Flags(), (TFlags{flBold, flUnderline}));
  // Set text is written back without spaces, whatever spacing was given on input.
  EXPECT_EQ(GetPropText(&w, QStringLiteral("Flags")), QStringLiteral("[flBold,flUnderline]"));
  SetPropText(&w, QStringLiteral("Ratio"), QStringLiteral("2.5"));
  EXPECT_DOUBLE_EQ(w.Ratio(), 2.5);
  SetPropText(&w, QStringLiteral("Caption"), QStringLiteral("Hi"));
  EXPECT_EQ(GetStrProp(&w, QStringLiteral("Caption")), QStringLiteral("Hi"));
  // A dotted path reaches a property of the nested Pen, and "$10" is parsed as hex 16.
  SetPropText(&w, QStringLiteral("Pen.Width"), QStringLiteral("$10"));
  EXPECT_EQ(w.Pen()->Width(), 16);
  SetPropText(&w, QStringLiteral("Tag"), QStringLiteral("-3"));
  EXPECT_EQ(w.Tag(), -3);

  EXPECT_THROW(SetPropText(&w, QStringLiteral("Shape"), QStringLiteral("shHexagon")), EPropertyError);
  EXPECT_THROW(SetPropText(&w, QStringLiteral("Flags"), QStringLiteral("[flNone]")), EPropertyError);
  EXPECT_THROW(SetPropText(&w, QStringLiteral("Missing"), QStringLiteral("1")), EPropertyError);
  EXPECT_THROW(SetPropText(&w, QStringLiteral("Pen.Missing"), QStringLiteral("1")), EPropertyError);
  EXPECT_THROW(SetPropText(&w, QStringLiteral("Pen"), QStringLiteral("x")), EPropertyError);
  EXPECT_EQ(w.Shape(), shSquare);  // a refused value changes nothing
}

TEST(TypInfo, StoredFollowsTheDefault) {
  TWatcher w(nullptr);
  const TPropInfo* shape = w.ClassInfo()->FindProp(QStringLiteral("Shape"));
  ASSERT_NE(shape, nullptr);
  // Not stored while Shape equals its declared default, shCircle.
  EXPECT_FALSE(shape->IsStored(&w));
  w.SetShape(shSquare);
  EXPECT_TRUE(shape->IsStored(&w));
  // Ancestors' properties come first.
  auto props = w.ClassInfo()->Props();
  ASSERT_GE(props.size(), 3u);
  // Inherited properties are listed first, so TComponent's Name comes before TWatcher's own.
  EXPECT_EQ(props[0]->Name, QStringLiteral("Name"));
}

TEST(TypInfo, RegisteredClassesAreCreatedByName) {
  RegisterClass(TWatcher::StaticClassInfo());
  TComponent owner(nullptr);
  TObject* o = CreateClassByName(QStringLiteral("TWatcher"), &owner);
  ASSERT_NE(dynamic_cast<TWatcher*>(o), nullptr);
  EXPECT_EQ(owner.ComponentCount(), 1);
  EXPECT_THROW(CreateClassByName(QStringLiteral("TNoSuchClass"), nullptr), EClassNotFound);
}

}  // namespace
