// The style set of a bar, the bar as a stored component and its track hint.

#include "ScrollBarTestSupport.h"

#include "controls/VuImageForm.h"
#include "platform/controls/Screen.h"
#include "platform/core/ComponentStreaming.h"
#include "platform/core/Streams.h"
#include "platform/core/TypInfo.h"

namespace {

TEST(ScrollBarStyles, BothTheBarAndItsOwnerAreRequired) {
  TVuScrollBar bar(nullptr);
  TProbe owner(nullptr);
  const String message = QStringLiteral(
      "No scrollbar specified when attempting to create TVuScrollBarStyles instance");
  // Each lambda builds a style set with one of the two pointers null. Both must throw
  // EVuScrollBarStylesError with the same message, and a lambda that returns normally records a
  // failure.
  for (auto make : {std::function<void()>([&] { TVuScrollBarStyles s(nullptr, &owner); }),
                    std::function<void()>([&] { TVuScrollBarStyles s(&bar, nullptr); })}) {
    try {
      make();
      ADD_FAILURE() << "no exception";
    } catch (const EVuScrollBarStylesError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

TEST(ScrollBarStyles, MakingOneSwitchesTheSystemMetricsOn) {
  TVuScrollBar bar(nullptr);
  TProbe owner(nullptr);
  // The bar starts with system metrics off, so the check below can only pass if building the style
  // set switches them on.
  bar.SetUseSystemMetrics(false);
  TVuScrollBarStyles styles(&bar, &owner);
  EXPECT_TRUE(bar.UseSystemMetrics());
}

// A value of a property's kind other than the one it has.
Int64 Other(const TPropInfo* P, Int64 Now) {
  // Picks a value different from Now by the property's type. Booleans flip. Enumerations step to
  // the next name and wrap, so with three names 2 becomes 0. Colours alternate between clRed and
  // clLime. Any other ordinal adds 3.
  const TTypeInfo* t = P->PropType;
  if (t == TypeInfoBoolean()) return !Now;
  if (t->Kind() == tkEnumeration) return (Now + 1) % Int64(t->EnumNames.size());
  if (t == TypeInfoTColor()) return Now == clRed ? clLime : clRed;
  return Now + 3;
}

// Every property reads and writes the bar, and every write tells OnChange.
TEST(ScrollBarStyles, EveryPropertyWritesThroughAndTellsOnChange) {
  // Counts only properties whose value was read back and compared. Class-kind properties and the
  // two system-sized ones are left out of this count.
  int checked = 0;
  for (const TPropInfo* p : TVuScrollBarStyles::StaticClassInfo()->Props()) {
    // A fresh bar, owner and style set for each property, so one property's write cannot change
    // the next one's starting value or its change count.
    TVuScrollBar bar(nullptr);
    TProbe owner(nullptr);
    TVuScrollBarStyles styles(&bar, &owner);
    int changes = 0;
    styles.OnChange = [&](TObject*) { ++changes; };
    const String name = p->Name;
    // The class-kind property takes an image form. It is checked by identity on both the bar and
    // the style set instead of by ordinal.
    if (p->Kind() == tkClass) {
      TVuImageForm form(nullptr);
      p->SetObj(&styles, &form);
      EXPECT_EQ(bar.ImageForm(), &form);
      EXPECT_EQ(p->GetObj(&styles), &form);
      EXPECT_EQ(changes, 1) << name.toStdString();
      // Clears the bar's pointer before the local form is destroyed at the end of this pass.
      bar.SetImageForm(nullptr);
      continue;
    }
    // Reading the current value and writing a different one makes the write a real change, so
    // exactly one OnChange call is expected.
    const Int64 value = Other(p, p->GetOrd(&styles));
    p->SetOrd(&styles, value);
    EXPECT_EQ(changes, 1) << name.toStdString();
    // Sizes that the system metrics decide read back as the system's.
    if (name == QStringLiteral("Width") || name == QStringLiteral("ButtonSize")) continue;
    EXPECT_EQ(p->GetOrd(&styles), value) << name.toStdString();
    // Only properties that have a same-named property on the bar are compared there. The others
    // are checked only through the style set.
    if (const TPropInfo* onBar = bar.ClassInfo()->FindProp(name))
      EXPECT_EQ(onBar->GetOrd(&bar), value) << name.toStdString();
    ++checked;
  }
  EXPECT_GE(checked, 29);
  // The hint colours are kept but not used: the hint shows in the info colours.
  TVuScrollBar bar(nullptr);
  TProbe owner(nullptr);
  TVuScrollBarStyles styles(&bar, &owner);
  // SetHintColor still reaches the bar's HintColor, even though the drawn hint uses the info
  // colours.
  styles.SetHintColor(clRed);
  EXPECT_EQ(bar.HintColor(), clRed);
}

TEST(ScrollBarStyles, WidthIsTheThicknessUnlessTheSystemDecides) {
  TVuScrollBar bar(nullptr);
  TProbe owner(nullptr);
  TVuScrollBarStyles styles(&bar, &owner);
  // For a horizontal bar the style set's Width is its height, which starts as the system's
  // horizontal bar thickness.
  EXPECT_EQ(styles.Width(), GetSystemMetrics(SM_CYHSCROLL));
  bar.SetHeight(30);
  // While system metrics are on, a written width does not stick: the bar's height goes back to the
  // system value, not 25 and not the 30 set just before.
  styles.SetWidth(25);
  EXPECT_EQ(bar.Height(), GetSystemMetrics(SM_CYHSCROLL))
      << "the system metrics were applied again";
  styles.SetUseSystemMetrics(false);
  styles.SetWidth(25);
  EXPECT_EQ(bar.Height(), 25);
  // For a vertical bar the same Width property drives the bar's Width instead of its Height, and
  // it reads back as 21.
  bar.SetKind(sbVertical);
  styles.SetWidth(21);
  EXPECT_EQ(bar.Width(), 21);
  EXPECT_EQ(styles.Width(), 21);
}

TEST(ScrollBarStyles, AssignCopiesTheLooksItKnows) {
  TVuScrollBar a(nullptr), b(nullptr);
  TProbe owner(nullptr);
  // Both style sets share one owner. Only a's settings are changed; b keeps its construction
  // defaults apart from what Assign copies.
  TVuScrollBarStyles from(&a, &owner), to(&b, &owner);
  a.SetActiveFlat(true);
  a.SetBlendBackground(false);
  a.SetColor(clYellow);
  a.SetFlat(false);
  a.SetMinThumbSize(20);
  a.SetOwnerDraw(true);
  a.SetSecondaryButtons(true);
  a.SetSecondBtnKind(sbkPage);
  a.SetShowTrackHint(true);
  a.SetUseSystemMetrics(false);
  a.SetThumbMode(etmFixed);
  a.SetThumbSize(30);
  // Not part of Assign.
  a.SetArrowColor(clRed);
  a.SetNoDisableButtons(true);
  a.SetDrawBars(false);
  int changes = 0;
  to.OnChange = [&](TObject*) { ++changes; };
  to.Assign(&from);
  EXPECT_TRUE(b.ActiveFlat());
  EXPECT_FALSE(b.BlendBackground());
  EXPECT_EQ(b.Color(), clYellow);
  EXPECT_FALSE(b.Flat());
  EXPECT_EQ(b.MinThumbSize(), 20);
  EXPECT_TRUE(b.OwnerDraw());
  EXPECT_TRUE(b.SecondaryButtons());
  EXPECT_EQ(b.SecondBtnKind(), sbkPage);
  EXPECT_TRUE(b.ShowTrackHint());
  EXPECT_EQ(b.ThumbMode(), etmFixed);
  // a's thumb size of 30 does not reach b. After Assign, b's thumb reads as the system's
  // SM_CXHTHUMB.
  EXPECT_EQ(b.ThumbSize(), GetSystemMetrics(SM_CXHTHUMB)) << "b follows the system's thumb";
  // These three keep b's defaults, showing that ArrowColor, NoDisableButtons and DrawBars are not
  // copied.
  EXPECT_EQ(b.ArrowColor(), clBtnText);
  EXPECT_FALSE(b.NoDisableButtons());
  EXPECT_TRUE(b.DrawBars());
  // The whole Assign raises OnChange once, not once per copied property.
  EXPECT_EQ(changes, 1);
}

// A style set as an older version stored it.
class TOldStyles : public TPersistent {
 protected:
  // Defines eight names with writer callbacks only and no reader. Writing this object produces a
  // stream holding those names and fixed values in the form this test treats as an older style
  // set.
  void DefineProperties(TFiler* Filer) override {
    auto define = [&](const char* Name, std::function<void(TWriter&)> Write) {
      Filer->DefineProperty(QString::fromLatin1(Name), nullptr, std::move(Write), true);
    };
    define("AltDisablingArrows", [](TWriter& W) { W.WriteBoolean(true); });
    define("ChangeColorsOnScroll", [](TWriter& W) { W.WriteBoolean(false); });
    define("IsHTML", [](TWriter& W) { W.WriteBoolean(true); });
    define("UseSystemStep", [](TWriter& W) { W.WriteBoolean(false); });
    define("Step", [](TWriter& W) { W.WriteInteger(7); });
    define("ThinFrames", [](TWriter& W) { W.WriteBoolean(true); });
    define("DrawFrames", [](TWriter& W) { W.WriteBoolean(false); });
    define("UseXPThemes", [](TWriter& W) { W.WriteBoolean(false); });
  }
};

TEST(ScrollBarStyles, OlderNamesAreReadIntoTheNewOnesOrDropped) {
  TOldStyles old;
  TMemoryStream stored;
  // The legacy values are written once. The stream is then rewound and read into a real style set.
  WriteObjectToStream(stored, &old);
  TVuScrollBar bar(nullptr);
  TProbe owner(nullptr);
  TVuScrollBarStyles styles(&bar, &owner);
  stored.SetPosition(0);
  ReadObjectFromStream(stored, &styles);
  // ThinFrames becomes ThinFrame, DrawFrames false becomes ShowBorder false, and UseXPThemes false
  // becomes theme mode ttmNone.
  EXPECT_TRUE(bar.ThinFrame());
  EXPECT_FALSE(bar.ShowBorder());
  EXPECT_FALSE(bar.DrawArrowFrames()) << "no border, no arrow frames";
  EXPECT_EQ(bar.ThemeMode(), ttmNone);
  // For these four the bar shows values other than those stored (true, false, true, 7). The stored
  // values are not applied.
  EXPECT_FALSE(bar.AltDisablingArrows());
  EXPECT_TRUE(bar.ChangeColorsOnScroll());
  EXPECT_FALSE(bar.IsHTML());
  EXPECT_EQ(bar.Step(), 1);
  // Written again, only the current names appear.
  TMemoryStream again;
  WriteObjectToStream(again, &styles);
  // Copies the written stream into a byte array so property names can be searched for.
  const QByteArray bytes(static_cast<const char*>(again.Memory()), int(again.Size()));
  auto contains = [&](const char* Name) {
    const QString name = QString::fromLatin1(Name);
    // The search key is one length byte followed by the name's UTF-16 code units. For example,
    // "Step" gives the byte 4 followed by 8 bytes.
    QByteArray key(1, char(name.size()));
    key += QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return bytes.contains(key);
  };
  EXPECT_TRUE(contains("ThinFrame"));
  EXPECT_TRUE(contains("ShowBorder"));
  // None of the legacy names appears when the style set is written again.
  for (const char* legacy :
       {"ThinFrames", "DrawFrames", "UseXPThemes", "AltDisablingArrows", "Step"})
    EXPECT_FALSE(contains(legacy)) << legacy;
}

TEST(ScrollBarStored, AStoredBarReadsBackItsSettings) {
  TVuScrollBar source(nullptr);
  source.SetKind(sbVertical);
  source.SetMin(5);
  source.SetMax(500);
  source.SetPage(40);
  source.SetPosition(300);
  source.SetStep(3);
  source.SetSecondaryButtons(true);
  source.SetSecondBtnKind(sbkCustom);
  source.SetFlat(false);
  source.SetArrowColor(clNavy);
  source.SetBarOffset(4);
  TMemoryStream stored;
  // A full component round trip. The copy is read from the same stream after rewinding it to
  // position 0.
  WriteComponentToStream(stored, &source);
  TVuScrollBar copy(nullptr);
  stored.SetPosition(0);
  ReadComponentFromStream(stored, &copy);
  EXPECT_EQ(copy.Kind(), sbVertical);
  // Size depends on kind and system metrics, so it is compared with the source instead of a fixed
  // number.
  EXPECT_EQ(copy.Width(), source.Width());
  EXPECT_EQ(copy.Height(), source.Height());
  EXPECT_EQ(copy.Min(), 5);
  EXPECT_EQ(copy.Max(), 500);
  EXPECT_EQ(copy.Page(), 40);
  EXPECT_EQ(copy.Position(), 300);
  EXPECT_EQ(copy.Step(), 3);
  EXPECT_TRUE(copy.SecondaryButtons());
  EXPECT_EQ(copy.SecondBtnKind(), sbkCustom);
  EXPECT_FALSE(copy.Flat());
  EXPECT_EQ(copy.ArrowColor(), clNavy);
  // BarOffset is unsigned, hence the 4u literal.
  EXPECT_EQ(copy.BarOffset(), 4u);
  // The thumb position follows from the restored range, page and position, so it matches when
  // those all came back.
  EXPECT_EQ(copy.ThumbPos(), source.ThumbPos());
  // Properties by name, as the style manager sets them.
  SetPropText(&copy, QStringLiteral("SecondBtnKind"), QStringLiteral("sbkPage"));
  EXPECT_EQ(copy.SecondBtnKind(), sbkPage);
  // The colour is given by its identifier text "clRed" and converted when set by name.
  SetPropText(&copy, QStringLiteral("BarColor"), QStringLiteral("clRed"));
  EXPECT_EQ(copy.BarColor(), clRed);
}

// --- The track hint ------------------------------------------------------------------------

class ScrollBarHint : public ScrollBarTest {
 protected:
  void SetUp() override {
    ScrollBarTest::SetUp();
    // The parent sits at screen position 100,300, leaving room above and to the left of the bar
    // for the hint.
    Parent->SetBounds(100, 300, 300, 100);
    // Range 0..100, page 14, position 0. Per the support header, the 23-pixel thumb then spans x
    // 17 to 40.
    Setup(0, 100, 14, 0);
    Bar->SetShowTrackHint(true);
    // Records every track position asked about, checks that the hint text arrives empty, and
    // answers "Row N".
    Bar->OnScrollHintNeeded = [this](TObject*, int TrackPosition, String& Hint) {
      Asked.push_back(TrackPosition);
      EXPECT_TRUE(Hint.isEmpty());
      Hint = QStringLiteral("Row %1").arg(TrackPosition);
    };
  }
  void TearDown() override {
    // Restores the default hint window class. The factory in ARicherHintWindowPlugsIn captures
    // locals and must not outlive that test.
    TCustomVuScrollBar::SetTrackHintWindowClass({});
    ScrollBarTest::TearDown();
  }
  std::vector<int> Asked;
};

TEST_F(ScrollBarHint, DraggingShowsTheTrackPositionBesideTheThumb) {
  // x 28 lies inside the thumb at 17..40, so this press starts a drag and shows the hint for
  // position 0.
  PressAt({28, 8});
  ASSERT_NE(Bar->HintWindow(), nullptr);
  EXPECT_EQ(Bar->HintWindow()->Caption(), QStringLiteral("Row 0"));
  // Dragging 30 pixels moves the leading edge from 17 to 47. The position becomes 30 × 87 / 143 =
  // 18.25, so 18.
  MoveHeld({58, 8});
  EXPECT_EQ(Bar->HintWindow()->Caption(), QStringLiteral("Row 18"));
  EXPECT_EQ(Asked, (std::vector<int>{0, 18}));
  // Bottom-right corner one pixel above and left of (thumb - 2, -5).
  const TPoint anchor = Bar->ClientToScreen({Bar->ThumbPos() - 2, -5});
  const TRect r = Bar->HintWindow()->BoundsRect();
  // The hint's bottom-right corner sits one pixel above and to the left of the anchor.
  EXPECT_EQ(r.Right, anchor.X - 1);
  EXPECT_EQ(r.Bottom, anchor.Y - 1);
  EXPECT_EQ(Bar->HintWindow()->Color(), clInfoBk);
  EXPECT_EQ(Bar->HintWindow()->Font()->Color(), clInfoText);
  // A move that leaves the thumb where it is asks nothing.
  MoveHeld({58, 12});
  EXPECT_EQ(Asked.size(), 2u);
  ReleaseAt({58, 12});
  // Releasing the button destroys the hint window.
  EXPECT_EQ(Bar->HintWindow(), nullptr);
}

TEST_F(ScrollBarHint, TheHintStaysOnTheDesktop) {
  Parent->SetBounds(0, 0, 300, 100);  // the bar at the desktop's top-left corner
  PressAt({28, 8});
  ASSERT_NE(Bar->HintWindow(), nullptr);
  const TRect r = Bar->HintWindow()->BoundsRect();
  const TRect desk = Screen->DesktopRect();
  // At the desktop's corner the usual place above and left of the thumb would fall off screen. The
  // hint is kept inside the desktop rectangle.
  EXPECT_GE(r.Left, desk.Left);
  EXPECT_GE(r.Top, desk.Top);
  ReleaseAt({28, 8});
}

TEST_F(ScrollBarHint, NoHintWithoutTextOrWithoutTheSetting) {
  // With no handler there is no text, and with no text no hint window is made.
  Bar->OnScrollHintNeeded = nullptr;
  PressAt({28, 8});
  EXPECT_EQ(Bar->HintWindow(), nullptr);
  ReleaseAt({28, 8});
  Bar->OnScrollHintNeeded = [](TObject*, int, String& Hint) { Hint = QStringLiteral("x"); };
  // This handler does give text, but ShowTrackHint is off, so again no window appears.
  Bar->SetShowTrackHint(false);
  PressAt({28, 8});
  EXPECT_EQ(Bar->HintWindow(), nullptr);
  ReleaseAt({28, 8});
}

TEST_F(ScrollBarHint, ARicherHintWindowPlugsIn) {
  std::vector<bool> html;
  int made = 0;
  // The first callback creates the hint window. The second is told, for each hint, whether it is
  // to be shown as HTML.
  TCustomVuScrollBar::SetTrackHintWindowClass(
      {[&](TComponent* Owner) {
         ++made;
         return new THintWindow(Owner);
       },
       [&](THintWindow*, bool AsHTML) { html.push_back(AsHTML); }});
  Bar->SetIsHTML(true);
  Bar->OnScrollHintNeeded = [](TObject*, int Pos, String& Hint) {
    Hint = Pos == 0 ? QStringLiteral("<html><b>top</b>") : QStringLiteral("plain");
  };
  PressAt({28, 8});
  MoveHeld({58, 8});
  // One window is created at the press and reused for the move.
  EXPECT_EQ(made, 1);
  // Position 0 yields the "<html>" text and reports true; position 18 yields "plain" and reports
  // false.
  EXPECT_EQ(html, (std::vector<bool>{true, false}));
  ReleaseAt({58, 8});
  Bar->SetIsHTML(false);
  PressAt(Centre(sbpThumb));
  // Dragging left to x 10 returns the thumb to the start. Position 0 gives the "<html>" text
  // again, but IsHTML is now off.
  MoveHeld({10, 8});
  EXPECT_EQ(html.back(), false) << "HTML only when the bar allows it";
  ReleaseAt({10, 8});
}

}  // namespace
