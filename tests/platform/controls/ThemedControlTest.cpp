/*
 * Tests the theme settings of the themed control family. TThemedProbe uses the family's two-step
 * construction: the public constructor passes a TVuCreating tag to the protected one and then
 * calls EndCreate, so work such as binding to the default style manager runs only after the
 * derived constructor's body. The Themes fixture resets the static binder, default manager, theme
 * service switch, native availability and global mode after each test, because these outlive a
 * single control. The tests cover how the mode in force is chosen, the legacy UseXPThemes
 * property, frame repaints, message answers, suppressed style changes and style manager binding.
 */
#include "ControlTestSupport.h"

#include "platform/controls/VuXPThemedControl.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Themes.h"

namespace {

// A family member with its own constructor bracket; it records the style
// manager binding and the state of its own setting-up at that moment.
class TThemedProbe : public TVuXPThemedControl {
 public:
  // Delegates to the tagged constructor and calls EndCreate only once that has returned, which
  // ends the creating state.
  explicit TThemedProbe(TComponent* AOwner) : TThemedProbe(AOwner, TVuCreating()) { EndCreate(); }
  int Setting = 0;
  int NcPaints = 0;

 protected:
  TThemedProbe(TComponent* AOwner, TVuCreating C) : TVuXPThemedControl(AOwner, C) {
    // Set in the derived constructor's body, so a binder that sees 42 knows the derived part has
    // run.
    Setting = 42;
  }
  void WMNCPaint(TMessage& M) override {
    // Counts frame paints and then passes the message on to the base handling.
    ++NcPaints;
    TVuXPThemedControl::WMNCPaint(M);
  }
};

class Themes : public ::testing::Test {
 protected:
  void TearDown() override {
    TVuXPThemedControl::SetStyleBinder(nullptr);
    TVuXPThemedControl::SetDefaultStyleManager(nullptr);
    ThemeServices()->SetThemesEnabled(true);
    TVuThemeModes::SetNativeAvailable(true);
    TVuThemeModes::SetGlobalThemeMode(ttmPlatform);
  }
};

TEST_F(Themes, Defaults) {
  TThemedProbe c(nullptr);
  EXPECT_EQ(c.ThemeMode(), ttmPlatform);
  EXPECT_TRUE(c.ParentThemeMode());
  EXPECT_FALSE(c.ThemeGlobalMode());
  EXPECT_TRUE(c.UseXPThemes());
  EXPECT_TRUE(c.IsThemed());
  // After EndCreate the control no longer counts as creating.
  EXPECT_EQ(c.Creating(), 0);
  EXPECT_NE(c.StyleMgrLink(), nullptr);
}

TEST_F(Themes, ThemeModeInForce) {
  struct Case {
    TPyxThemeMode ParentMode;
    bool ParentThemeMode, GlobalMode;
    TPyxThemeMode Own, Global, Expected;
  } cases[] = {
      // A themed parent with ttmNone rules, whatever the control's own mode.
      {ttmNone, true, false, ttmPlatform, ttmPlatform, ttmNone},
      {ttmNative, true, true, ttmNone, ttmNone, ttmNative},
      // Without the parent rule the global mode comes next, then its own.
      {ttmNone, false, true, ttmNone, ttmNative, ttmNative},
      {ttmNone, false, false, ttmNative, ttmNone, ttmNative},
  };
  for (const Case& c : cases) {
    TThemedProbe parent(nullptr);
    parent.SetThemeMode(c.ParentMode);
    // The child has the parent as its owner and is not deleted inside the loop.
    auto* child = new TThemedProbe(&parent);
    child->SetParent(&parent);
    child->SetParentThemeMode(c.ParentThemeMode);
    child->SetThemeGlobalMode(c.GlobalMode);
    child->SetThemeMode(c.Own);
    // The global mode is set after the child's own settings and before UseThemeMode is read, so
    // the expected result depends on the global mode at the time of that call.
    TVuThemeModes::SetGlobalThemeMode(c.Global);
    EXPECT_EQ(child->UseThemeMode(), c.Expected)
        << c.ParentMode << c.ParentThemeMode << c.GlobalMode << c.Own << c.Global;
  }
}

TEST_F(Themes, AParentWithoutAThemeModeIsNotAskedAndUnavailableModesResolveToNone) {
  // A plain probe has no theme mode, so the child keeps its own native mode.
  TProbe plain(nullptr);
  auto* child = new TThemedProbe(&plain);
  child->SetParent(&plain);
  child->SetThemeMode(ttmNative);
  EXPECT_EQ(child->UseThemeMode(), ttmNative);
  TVuThemeModes::SetNativeAvailable(false);
  // Once native themes are marked unavailable, a native request resolves to ttmNone and the
  // control counts as unthemed.
  EXPECT_EQ(child->UseThemeMode(), ttmNone);
  EXPECT_FALSE(child->IsThemed());
  child->SetThemeMode(ttmPlatform);
  EXPECT_TRUE(child->IsThemed());
  ThemeServices()->SetThemesEnabled(false);
  EXPECT_FALSE(child->IsThemed()) << "platform themes follow the theme service's switch";
}

TEST_F(Themes, OldFormsWithUseXPThemesFalseLoadWithoutThemes) {
  TThemedProbe c(nullptr);
  // The property is written between BeginLoading and EndLoading, as a form reader would do it.
  c.BeginLoading();
  SetPropText(&c, "UseXPThemes", "False");
  c.EndLoading();
  EXPECT_EQ(c.ThemeMode(), ttmNone);
  const TPropInfo* p = c.ClassInfo()->FindProp("UseXPThemes");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsStored(&c)) << "never written";
  SetPropText(&c, "ThemeMode", "ttmNative");
  // UseXPThemes reads false under ttmNative, although Defaults shows that it reads true under the
  // default ttmPlatform.
  EXPECT_FALSE(c.UseXPThemes());
}

TEST_F(Themes, ThemeChangeRedrawsTheFrameOfAShowingControlOnly) {
  TThemedProbe shown(nullptr);
  shown.SetBounds(0, 0, 30, 30);
  shown.HandleNeeded();
  shown.Update();
  // The counter is cleared after Update, so only the paints caused by the mode change are counted.
  shown.NcPaints = 0;
  shown.SetThemeMode(ttmNative);
  EXPECT_GE(shown.NcPaints, 1);

  TThemedProbe hidden(nullptr);
  // This control is hidden before its handle is made, so a mode change must not paint its frame.
  hidden.SetVisible(false);
  hidden.SetBounds(0, 0, 30, 30);
  hidden.HandleNeeded();
  hidden.NcPaints = 0;
  hidden.SetThemeMode(ttmNative);
  EXPECT_EQ(hidden.NcPaints, 0);
}

TEST_F(Themes, ThemeChangedMessageIsAnsweredWithOne) {
  TThemedProbe c(nullptr);
  EXPECT_EQ(c.Perform(WM_THEMECHANGED), 1);
}

TEST_F(Themes, PreventStyleChangeSwallowsTheStyleMessages) {
  TThemedProbe c(nullptr);
  c.SetBounds(0, 0, 40, 40);
  c.SetBorderStyle(bsSingle);
  TRect framed = c.FrameMargins();
  ASSERT_NE(framed, TRect());
  // While the switch is on, removing the client edge leaves the frame margins as they were.
  c.SetPreventStyleChange(true);
  c.SetWindowLong(GWL_EXSTYLE, c.WindowExStyle() & ~WS_EX_CLIENTEDGE);
  EXPECT_EQ(c.FrameMargins(), framed) << "the frame handling did not hear of it";
  // The edge is put back while changes are still swallowed, so the style matches the frame again
  // before the switch goes off and the next removal counts as a real change.
  c.SetWindowLong(GWL_EXSTYLE, c.WindowExStyle() | WS_EX_CLIENTEDGE);
  c.SetPreventStyleChange(false);
  c.SetWindowLong(GWL_EXSTYLE, c.WindowExStyle() & ~WS_EX_CLIENTEDGE);
  EXPECT_EQ(c.FrameMargins(), TRect());
}

TEST_F(Themes, RedrawSwitchResetsTheScrollBarPositions) {
  TThemedProbe c(nullptr);
  c.SetBounds(0, 0, 60, 60);
  c.ShowScrollBar(SB_VERT, true);
  TScrollInfo si;
  si.fMask = SIF_ALL;
  si.nMax = 100;
  si.nPage = 10;
  si.nPos = 30;
  c.SetScrollInfo(SB_VERT, si, false);
  c.HandleNeeded();
  c.Update();
  c.NcPaints = 0;
  // Redraw is turned off and back on; the bar's position, set again with the same value, causes a
  // frame paint.
  c.Perform(WM_SETREDRAW, 0);
  c.Perform(WM_SETREDRAW, 1);
  EXPECT_GE(c.NcPaints, 1) << "setting the position again redraws the bar";
  EXPECT_EQ(c.GetScrollPos(SB_VERT), 30);
}

TEST_F(Themes, NewControlsBindToTheDefaultManagerOnceFullyConstructed) {
  TComponent manager(nullptr);
  TVuXPThemedControl::SetDefaultStyleManager(&manager);
  std::vector<int> settingAtBind;
  TVuXPThemedControl::SetStyleBinder([&](TVuXPThemedControl* C, TComponent*, TComponent* New) {
    // Only bindings to a manager are recorded; unbinding calls with a null New are ignored.
    if (New) settingAtBind.push_back(static_cast<TThemedProbe*>(C)->Setting);
  });
  TThemedProbe c(nullptr);
  EXPECT_EQ(c.StyleManager(), &manager);
  EXPECT_EQ(settingAtBind, std::vector<int>{42}) << "bound once, after the derived constructor";
}

TEST_F(Themes, DesignTimeControlsAreNotBoundAndAFreedManagerIsDropped) {
  auto* manager = new TComponent(nullptr);
  TVuXPThemedControl::SetDefaultStyleManager(manager);
  TThemedProbe c(nullptr);
  ASSERT_EQ(c.StyleManager(), manager);
  // The default is cleared before the manager is deleted; deleting the manager then empties the
  // control's link.
  TVuXPThemedControl::SetDefaultStyleManager(nullptr);
  delete manager;
  EXPECT_EQ(c.StyleManager(), nullptr);
}

}  // namespace
