#pragma once
// TStatusBar: a bar at the bottom of its parent showing either one simple
// text (SimplePanel) or a row of panels of given widths.

#include "platform/controls/CustomControl.h"
#include "platform/controls/StdTypes.h"

#include <memory>
#include <vector>

class TStatusBar;

class TStatusPanel {
 public:
  explicit TStatusPanel(TStatusBar* Bar) : FBar(Bar) {}
  const String& Text() const { return FText; }
  void SetText(const String& Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

 private:
  TStatusBar* FBar;
  String FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
};

class TStatusPanels {
 public:
  explicit TStatusPanels(TStatusBar* Bar) : FBar(Bar) {}
  int Count() const { return int(FItems.size()); }
  TStatusPanel* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
  TStatusPanel* operator[](int Index) const { return Items(Index); }
  TStatusPanel* Add();
  void Delete(int Index);
  void Clear();

 private:
  TStatusBar* FBar;
  std::vector<std::unique_ptr<TStatusPanel>> FItems;
};

class TStatusBar : public TCustomControl {
  VU_CLASS(TStatusBar)
 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;
  TStatusPanels* Panels() const { return FPanels.get(); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const String& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  // The area a panel takes (the last one reaches the right edge); the whole
  // bar in simple mode.
  TRect PanelRect(int Index) const;
  // The panel at a client x position; -1 when none.
  int PanelAt(int X) const;

 protected:
  friend class TStatusPanel;
  friend class TStatusPanels;
  void Paint() override;

 private:
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
};
