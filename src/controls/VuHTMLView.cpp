/*
 * Gives the HTML view its published properties, its link to the renderer, the choice and
 * preparation of its text, and link following. The text shown is the container item at
 * ContainerIndex when that index is valid, and Text otherwise. Changes to the text, the container,
 * the page display, or settings that affect layout go through TextChanged; outside loading it
 * resets the scroll position, marks the layout dirty and has LayoutScrollBars lay the text out for
 * the width left. Texts over 64K characters are first prepared only up to a line break after 16K
 * characters, then CM_VUHTMLCOMPLETE is posted and CompleteText prepares the whole text. Free
 * notifications and change links clear or refresh the container, display and menu pointers.
 */
#include "controls/VuHTMLView.h"

#include "controls/VuHTMLContainer.h"
#include "html/HTMLRender.h"
#include "pages/VuFormContainer.h"
#include "pages/VuFormDisplay.h"
#include "platform/controls/Menus.h"
#include "platform/controls/MessageQueue.h"
#include "platform/controls/Screen.h"
#include "platform/controls/StdTypes.h"
#include "platform/core/ScopeEnd.h"
#include "platform/core/Strings.h"
#include "platform/core/TypInfo.h"
#include "platform/graphics/Bitmap.h"

#include <cstdlib>

// The last argument of each entry is the property's default and matches the field's initial value
// in the class, for example Margin 4 and GradientSteps 16.
VU_IMPLEMENT_CLASS(TVuHTMLView, TVuXPThemedControl, b) {
  using V = TVuHTMLView;
  b.Str("Caption", &V::Caption, &V::SetCaption);
  // Text is never streamed, because Caption carries the same string.
  b.Str("Text", &V::Text, &V::SetText).Stored([](const V*) { return false; });
  b.Obj("Container", TVuHTMLContainer::StaticClassInfo(), &V::Container, &V::SetContainer);
  // ContainerIndex is stored without a range check; ShownText falls back to Text for an index that
  // is out of range.
  b.Int("ContainerIndex", &V::ContainerIndex, &V::SetContainerIndex, 0);
  b.Bool("CheckContainerLinks", &V::CheckContainerLinks, &V::SetCheckContainerLinks, 1);
  b.Obj("FormDisplay", TVuFormDisplay::StaticClassInfo(), &V::FormDisplay, &V::SetFormDisplay);
  b.Bool("CheckFormDisplay", &V::CheckFormDisplay, &V::SetCheckFormDisplay, 1);
  b.Bool("WordWrap", &V::WordWrap, &V::SetWordWrap, 0);
  b.Int("Margin", &V::Margin, &V::SetMargin, 4);
  b.Int("LineSpacing", &V::LineSpacing, &V::SetLineSpacing, 0);
  b.Ordinal("LinkColor", TypeInfoTColor(), &V::LinkColor, &V::SetLinkColor, 0xFF0000);
  b.Set("LinkStyle", TypeInfoTFontStyles(), &V::LinkStyle, &V::SetLinkStyle,
        Int64(TFontStyles{fsUnderline}.Bits()));
  b.Ordinal("HighlightColor", TypeInfoTColor(), &V::HighlightColor, &V::SetHighlightColor,
            Int64(clHighlightText));
  b.Ordinal("HighlightBkColor", TypeInfoTColor(), &V::HighlightBkColor, &V::SetHighlightBkColor,
            Int64(clHighlight));
  b.Obj("LinkPopupMenu", TPopupMenu::StaticClassInfo(), &V::LinkPopupMenu, &V::SetLinkPopupMenu);
  b.Ordinal("Cursor", TypeInfoOf_TCursor(), &V::Cursor, &V::SetCursor, 0);
  b.Enum("BackgroundType", TypeInfoOf_TPyxBackgroundType(), &V::BackgroundType, &V::SetBackgroundType,
         bgtColorFill);
  b.Obj("Background", TBitmap::StaticClassInfo(), &V::Background, &V::SetBackground);
  b.Ordinal("GradientStartColor", TypeInfoTColor(), &V::GradientStartColor, &V::SetGradientStartColor);
  b.Ordinal("GradientEndColor", TypeInfoTColor(), &V::GradientEndColor, &V::SetGradientEndColor);
  b.Int("GradientSteps", &V::GradientSteps, &V::SetGradientSteps, 16);
  b.Bool("Transparent", &V::Transparent, &V::SetTransparent, 0);
  b.Enum("BorderStyle", TypeInfoOf_TBorderStyle(), &V::BorderStyle, &V::SetBorderStyle, bsSingle);
  b.Bool("Flat", &V::Flat, &V::SetFlat, 0);
  b.Enum("ActiveBorderType", TypeInfoOf_TVuFlatBorderType(), &V::ActiveBorderType,
         &V::SetActiveBorderType, fbtSunken);
  b.Enum("InactiveBorderType", TypeInfoOf_TVuFlatBorderType(), &V::InactiveBorderType,
         &V::SetInactiveBorderType, fbtSunkenOuter);
  b.Set("BorderSides", TypeInfoOf_TPyxBorderSides(), &V::BorderSides, &V::SetBorderSides,
        Int64(AllBorderSides.Bits()));
  b.Ordinal("BorderColorFace", TypeInfoTColor(), &V::BorderColorFace, &V::SetBorderColorFace,
            Int64(clBtnFace));
  b.Ordinal("BorderColorShadow", TypeInfoTColor(), &V::BorderColorShadow, &V::SetBorderColorShadow,
            Int64(clBtnShadow));
  b.Ordinal("BorderColorDkShadow", TypeInfoTColor(), &V::BorderColorDkShadow,
            &V::SetBorderColorDkShadow, Int64(cl3DDkShadow));
  b.Ordinal("BorderColorHighlight", TypeInfoTColor(), &V::BorderColorHighlight,
            &V::SetBorderColorHighlight, Int64(clBtnHighlight));
  b.Ordinal("BorderColorWindow", TypeInfoTColor(), &V::BorderColorWindow, &V::SetBorderColorWindow,
            Int64(clWindow));
  b.Ordinal("LineBorderActiveColor", TypeInfoTColor(), &V::LineBorderActiveColor,
            &V::SetLineBorderActiveColor, 0);
  b.Ordinal("LineBorderInactiveColor", TypeInfoTColor(), &V::LineBorderInactiveColor,
            &V::SetLineBorderInactiveColor, 0);
  b.Bool("UseCustomScrollBars", &V::UseCustomScrollBars, &V::SetUseCustomScrollBars, 1);
  b.Bool("FlatFocusedScrollBars", &V::FlatFocusedScrollBars, &V::SetFlatFocusedScrollBars, 0);
  b.Bool("RightAlignedView", &V::RightAlignedView, &V::SetRightAlignedView, 0);
}

TVuHTMLView::TVuHTMLView(TComponent* AOwner, TVuCreating C)
    : TVuXPThemedControl(AOwner, C), FRender(std::make_unique<TPyxHTMLRender>()),
      FBackground(std::make_unique<TBitmap>()) {
  FControlStyle += csOpaque;
  SetBounds(0, 0, 136, 81);
  SetColor(clWindow);
  SetTabStop(true);
  SetBorderStyle(bsSingle);
  // The font height is negative when it gives the character height, hence abs: a height of -13
  // gives a step of 6 pixels.
  FScrollStep = std::abs(Font()->Height()) / 2;
  // The view's own surface is the off-screen buffer, so the renderer draws
  // straight onto it.
  FRender->SetDoubleBuffered(false);
  FRender->SetLinkSelect(true);
  // Each renderer event is raised again with the view as sender, and only when a handler is
  // assigned.
  FRender->OnImageNeeded = [this](TObject*, const String& Src, TBitmap*& Image) {
    if (OnImageNeeded) OnImageNeeded(this, Src, Image);
  };
  FRender->OnImageNeededEx = [this](TObject*, const String& Name, TPicture* Image) {
    if (OnImageNeededEx) OnImageNeededEx(this, Name, Image);
  };
  FRender->OnVariableNeeded = [this](TObject*, const String& Name, String& Value) {
    if (OnVariableNeeded) OnVariableNeeded(this, Name, Value);
  };
  FRender->OnTagFound = [this](TObject*, String& Tag, TPyxHTMLItem*& Item, TStrings* Params, bool Closing,
                               bool Supported) {
    if (OnTagFound) OnTagFound(this, Tag, Item, Params, Closing, Supported);
  };
  FRender->OnChange = [this](TObject*) { Invalidate(); };
  FRender->SetControl(this);
  FBackground->OnChange = [this](TObject*) { Invalidate(); };
  FContainerLink.Sender = this;
  // Container and display changes both end in TextChanged.
  FContainerLink.OnChange = [this](TObject* S) { ContainerChanged(S); };
  FDisplayLink.Sender = this;
  FDisplayLink.OnChange = [this](TObject* S) { DisplayChanged(S); };
  // Pushes the font, link, highlight and line-spacing settings into the renderer's data; this does
  // nothing while there is no data.
  SetRenderDefaults();
}

// Destroying comes first so the setters below see csDestroying and skip re-preparing; the links
// and free notifications are dropped before the view's members go.
TVuHTMLView::~TVuHTMLView() {
  Destroying();
  SetContainer(nullptr);
  SetFormDisplay(nullptr);
  SetLinkPopupMenu(nullptr);
  FRender->SetControl(nullptr);
  FController.reset();
}

// --- The text ------------------------------------------------------------------------------

void TVuHTMLView::SetText(const String& Value) {
  // Setting the same text again prepares nothing.
  if (Value == Text()) return;
  TVuXPThemedControl::SetText(Value);
  TextChanged();
}

// With 2 items and ContainerIndex 3, or with no container, the view shows its own Text.
String TVuHTMLView::ShownText() const {
  if (FContainer && FContainerIndex >= 0 && FContainerIndex < FContainer->Items()->Count())
    return FContainer->Items()->Items(FContainerIndex)->Caption();
  return Text();
}

void TVuHTMLView::TextChanged() {
  // While loading, preparation waits; Loaded calls TextChanged once a window exists.
  if (ComponentState().Contains(csLoading)) return;
  PrepareText();
}

// The old container is unregistered before the switch so it stops calling back into this view.
void TVuHTMLView::SetContainer(TVuHTMLContainer* Value) {
  if (FContainer == Value) return;
  if (FContainer) {
    FContainer->UnRegisterChanges(&FContainerLink);
    FContainer->RemoveFreeNotification(this);
  }
  FContainer = Value;
  if (FContainer) {
    FContainer->RegisterChanges(&FContainerLink);
    FContainer->FreeNotification(this);
  }
  if (!ComponentState().Contains(csDestroying)) TextChanged();
}

void TVuHTMLView::SetContainerIndex(int Value) {
  if (FContainerIndex == Value) return;
  FContainerIndex = Value;
  // The index only matters while a container is set.
  if (FContainer) TextChanged();
}

void TVuHTMLView::SetFormDisplay(TVuFormDisplay* Value) {
  if (FFormDisplay == Value) return;
  if (FFormDisplay) {
    FFormDisplay->UnRegisterChanges(&FDisplayLink);
    FFormDisplay->RemoveFreeNotification(this);
  }
  FFormDisplay = Value;
  if (FFormDisplay) {
    FFormDisplay->RegisterChanges(&FDisplayLink);
    FFormDisplay->FreeNotification(this);
  }
  if (!ComponentState().Contains(csDestroying)) TextChanged();
}

void TVuHTMLView::ContainerChanged(TObject*) { TextChanged(); }
void TVuHTMLView::DisplayChanged(TObject*) { TextChanged(); }

// Raises if the file cannot be read, before the text changes; the lines arrive joined with line
// breaks.
void TVuHTMLView::LoadFromFile(const String& AFileName) {
  TStringList Lines;
  Lines.LoadFromFile(AFileName);
  SetText(Lines.Text());
}

// Only removals matter here. Losing the container changes the shown text back to Text, so it is
// prepared again; losing the display or the menu only clears the pointer.
void TVuHTMLView::Notification(TComponent* AComponent, TOperation Operation) {
  TVuXPThemedControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FContainer) {
    FContainer = nullptr;
    if (!ComponentState().Contains(csDestroying)) TextChanged();
  }
  if (AComponent == FFormDisplay) FFormDisplay = nullptr;
  if (AComponent == FLinkPopupMenu) FLinkPopupMenu = nullptr;
}

// --- Preparing -----------------------------------------------------------------------------

TSize TVuHTMLView::TextSize() const {
  TPyxHTMLData* D = FRender->Data();
  TSize S = D ? D->TextSize() : TSize();
  // While only part of the text is prepared, the height is at least the estimate, so the bars span
  // the whole text.
  if (FPartial) S.cy = std::max(S.cy, FEstimatedHeight);
  return S;
}

void TVuHTMLView::SetRenderDefaults() {
  TPyxHTMLData* D = FRender->Data();
  if (!D) return;
  TFont* F = Font();
  D->SetDefaultStyle(F->Style());
  D->SetDefaultFont(F->Name());
  D->SetDefaultColor(F->Color());
  D->SetDefaultHeight(F->Height());
  D->SetCharset(F->Charset());
  D->SetLinkColor(FLinkColor);
  D->SetLinkStyle(FLinkStyle);
  D->SetHighlightColor(FHighlightColor);
  D->SetHighlightBgColor(FHighlightBkColor);
  D->SetLineSpacing(FLineSpacing);
}

void TVuHTMLView::PrepareText() {
  // Every new preparation scrolls back to the top left.
  FViewPos = TPoint();
  FPrepareDirty = true;
  SetRenderDefaults();
  // Laying the bars out prepares the text for the width they leave (the
  // width depends on the bars, which depend on the text).
  LayoutScrollBars();
  Invalidate();
}

namespace {
// Texts longer than this are prepared in two steps: the first part at once,
// the whole right after the first paint.
constexpr int LongTextChars = 64 * 1024;
constexpr int FirstPartChars = 16 * 1024;
}  // namespace

// Scans from the start even when From is later, so that comments which open before From are still
// tracked. Finds <br or </p in any case, not followed by a letter or digit: <br/> and </P> match,
// <brx> does not. The result is the position after the next '>', so in "ab<br>cd" with From 0 it
// is 6; an unclosed tag gives -1.
int HTMLCutAfterLineEnd(const String& Text, int From) {
  // Right after a line break or the end of a paragraph nothing that follows
  // changes the lines before it, so the first part lays out as the whole
  // text's beginning.
  const int N = int(Text.size());
  // Past the end this yields 0, so a tag cut off at the end of the text never matches.
  auto Lower = [&](int i) { return i < N ? Text[i].toLower().unicode() : u'\0'; };
  auto IsNameChar = [&](int i) { return i < N && Text[i].isLetterOrNumber(); };
  bool InComment = false;
  for (int i = 0; i < N; ++i) {
    if (Text[i] != u'<' && !InComment) continue;
    if (InComment) {
      if (Text[i] == u'-' && QStringView(Text).mid(i, 3) == u"-->") {
        InComment = false;
        // Together with the loop's step, this moves past the whole "-->".
        i += 2;
      }
      continue;
    }
    if (QStringView(Text).mid(i, 4) == u"<!--") {
      InComment = true;
      i += 3;
      continue;
    }
    // Tags before From count only for tracking comments.
    if (i < From) continue;
    const bool Br = Lower(i + 1) == u'b' && Lower(i + 2) == u'r' && !IsNameChar(i + 3);
    const bool EndP = Lower(i + 1) == u'/' && Lower(i + 2) == u'p' && !IsNameChar(i + 3);
    if (!Br && !EndP) continue;
    const int Close = int(Text.indexOf(u'>', i));
    return Close < 0 ? -1 : Close + 1;
  }
  return -1;
}

void TVuHTMLView::PrepareFor(int TextWidth) {
  SetRenderDefaults();
  // Wrapping is off while loading.
  const bool Wrap = FWordWrap && !ComponentState().Contains(csLoading);
  const String Text = ShownText();
  const int Cut = !FCompleteNow && Text.size() > LongTextChars ? HTMLCutAfterLineEnd(Text, FirstPartChars) : -1;
  // A cut of -1, or one at the very end, means the whole text was prepared.
  FPartial = Cut > 0 && Cut < Text.size();
  if (FPartial) {
    FRender->PrepareText(Text.left(Cut), TextWidth, Wrap);
    // The bars take the whole text's height in proportion until it is known.
    FEstimatedHeight = int(std::min<Int64>(Int64(TextSize().cy) * Text.size() / Cut, html_limits::MaxAttrSize));
    PostMessage(this, CM_VUHTMLCOMPLETE);
  } else {
    FRender->PrepareText(Text, TextWidth, Wrap);
  }
  FPreparedWidth = TextWidth;
  FPrepareDirty = false;
}

void TVuHTMLView::CompleteText() {
  // Nothing is done when the text is already whole or there is no window.
  if (!FPartial || !HandleAllocated()) return;
  // Complete keeps FCompleteNow set for this call, so PrepareFor skips the cut. Unlike
  // PrepareText, the scroll position is kept.
  TScopedFlag Complete(FCompleteNow);
  FPrepareDirty = true;
  LayoutScrollBars();
  Invalidate();
}

// The laid-out height alone, without the estimate that TextSize adds.
int TVuHTMLView::PreparedHeight() const {
  TPyxHTMLData* D = FRender->Data();
  return D ? D->TextSize().cy : 0;
}

// --- Settings ------------------------------------------------------------------------------

void TVuHTMLView::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  TextChanged();
}

void TVuHTMLView::SetMargin(int Value) {
  if (FMargin == Value) return;
  // Unlike the text settings, the scroll position is kept here.
  FMargin = Value;
  // Wrapped text is prepared again for the new width inside.
  LayoutScrollBars();
  Invalidate();
}

void TVuHTMLView::SetLineSpacing(int Value) {
  if (FLineSpacing == Value) return;
  FLineSpacing = Value;
  TextChanged();
}

void TVuHTMLView::SetLinkColor(TColor Value) {
  if (FLinkColor == Value) return;
  FLinkColor = Value;
  TextChanged();
}

void TVuHTMLView::SetLinkStyle(TFontStyles Value) {
  if (FLinkStyle == Value) return;
  FLinkStyle = Value;
  TextChanged();
}

void TVuHTMLView::SetHighlightColor(TColor Value) {
  if (FHighlightColor == Value) return;
  FHighlightColor = Value;
  // Highlight colours only update the renderer data and repaint; the text is not laid out again.
  SetRenderDefaults();
  Invalidate();
}

void TVuHTMLView::SetHighlightBkColor(TColor Value) {
  if (FHighlightBkColor == Value) return;
  FHighlightBkColor = Value;
  SetRenderDefaults();
  Invalidate();
}

void TVuHTMLView::SetLinkPopupMenu(TPopupMenu* Value) {
  if (FLinkPopupMenu == Value) return;
  if (FLinkPopupMenu) FLinkPopupMenu->RemoveFreeNotification(this);
  FLinkPopupMenu = Value;
  // The menu is only stored; a free notification clears it if the menu goes.
  if (FLinkPopupMenu) FLinkPopupMenu->FreeNotification(this);
}

void TVuHTMLView::SetCursor(TCursor Value) {
  // FCursor keeps the cursor shown outside links, while the window's cursor switches between it
  // and the hand.
  FCursor = Value;
  TControl::SetCursor(Value);
  // The hand stays while the pointer rests on a link.
  if (FMouseOver && HandleAllocated()) UpdateLinkCursor(ScreenToClient(Mouse->CursorPos()));
}

void TVuHTMLView::CMFontChanged(TMessage& Message) {
  TVuXPThemedControl::CMFontChanged(Message);
  // The scroll step follows the new font, and the text is laid out again in the new font.
  FScrollStep = std::abs(Font()->Height()) / 2;
  TextChanged();
}

void TVuHTMLView::SetRightAlignedView(bool Value) {
  if (FRightAlignedView == Value) return;
  FRightAlignedView = Value;
  SetBiDiMode(Value ? bdRightToLeft : bdLeftToRight);
  // Making the window again runs CreateWnd, which attaches the controller again and prepares the
  // text.
  if (HandleAllocated()) RecreateWnd();
}

void TVuHTMLView::SetUseCustomScrollBars(bool Value) {
  if (FUseCustomScrollBars == Value) return;
  FUseCustomScrollBars = Value;
  AttachController();
  LayoutScrollBars();
}

void TVuHTMLView::AttachController() {
  // The old controller always goes; a new one is made only when custom bars are on and the window
  // exists.
  FController.reset();
  if (!FUseCustomScrollBars || !HandleAllocated()) return;
  FController = CreateVuScrollBarController(this);
  // Without a controller the window keeps its standard bars.
  if (!FController) FUseCustomScrollBars = false;
}

void TVuHTMLView::CreateWnd() {
  TVuXPThemedControl::CreateWnd();
  // The controller is attached only after the base has made the window handle.
  AttachController();
  TextChanged();
}

void TVuHTMLView::DestroyWnd() {
  // The controller is released before the window handle goes.
  FController.reset();
  TVuXPThemedControl::DestroyWnd();
}

void TVuHTMLView::Loaded() {
  TVuXPThemedControl::Loaded();
  // The bars are laid out even without a window; the text is prepared only once a window exists.
  LayoutScrollBars();
  if (HandleAllocated()) TextChanged();
}

// --- Links ---------------------------------------------------------------------------------

bool TVuHTMLView::LinkAt(TPoint P, String& HRef) {
  // The same rectangle and offset the text was drawn with.
  return FRender->IsCursorOverLink(P, FViewPos, FTextRect, HRef);
}

void TVuHTMLView::UpdateLinkCursor(TPoint P) {
  String HRef;
  // Shows the hand over a link and the stored cursor everywhere else.
  TControl::SetCursor(LinkAt(P, HRef) ? crHandPoint : FCursor);
}

void TVuHTMLView::LinkClick(const String& HRef) {
  // Self becomes empty if the view is freed during the page switch; after that nothing here
  // touches the view.
  TWeakRef<TVuHTMLView> Self(this);
  if (FFormDisplay && FCheckFormDisplay && FFormDisplay->FormContainer()) {
    // The page is found by the link's text as its name; a link to the page already shown falls
    // through.
    const int Page = FFormDisplay->FormContainer()->FormList()->IndexOf(HRef);
    if (Page >= 0 && Page != FFormDisplay->ActiveFormIndex()) {
      try {
        FFormDisplay->SetActiveFormIndex(Page);
      } catch (const Exception&) {
        // The display has settled on its own (the old page when the class
        // is unknown, none when making the page failed); a link does not
        // raise.
      }
      if (!Self) return;
    }
  }
  // Even after a page switch, a link may still select a container item of the same name. A match
  // shows that item and raises no event.
  if (FCheckContainerLinks && FContainer) {
    const int Item = FContainer->GetNamedIndex(HRef);
    if (Item >= 0) {
      SetContainerIndex(Item);
      return;
    }
  }
  // Raised when no container item matched, including after a page switch.
  if (OnLinkClick) OnLinkClick(this, HRef);
}
