#pragma once
// TApplication (the Application object): start-up, the message loop, idle
// processing, exceptions, message boxes and the hint machinery.

#include "platform/controls/HintWindow.h"
#include "platform/core/Component.h"

#include <functional>
#include <memory>

class TCustomForm;
class TTimer;

// What CM_HINTSHOW carries (LParam points at it); handlers may change any
// field, and a non-zero result cancels the hint.
struct THintInfo {
  TControl* HintControl = nullptr;
  THintWindowClass HintWindowClass;
  TPoint HintPos;            // screen position of the hint's top-left corner
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;          // in HintControl's client coordinates
  TPoint CursorPos;          // in HintControl's client coordinates
  int ReshowTimeout = 0;
  int HideTimeout = 0;
  String HintStr;
  void* HintData = nullptr;
};

using TIdleEvent = std::function<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;
using TShowHintEvent = std::function<void(String& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TMessageBoxHook = std::function<int(const String& Text, const String& Caption, int Flags)>;

// Message box flags and answers.
constexpr int MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
              MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
              MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// The part of a hint before "|" (the short hint) and after it (the long one).
String GetShortHint(const String& Hint);
String GetLongHint(const String& Hint);

class TApplication : public TComponent {
 public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Makes sure a Qt application object exists.
  void Initialize();
  // Creates a form owned by the application; the first one becomes the main form.
  template <typename T>
  void CreateForm(T*& Reference) {
    Reference = new T(this);
    FormCreated(Reference);
  }
  void FormCreated(TCustomForm* Form);
  TCustomForm* MainForm() const { return FMainForm; }
  // Shows the main form and runs the message loop until it closes or
  // Terminate is called.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles what is waiting (posted messages included), then idles once.
  void ProcessMessages();
  // Waits for and handles at least one event, then idles when nothing waits.
  void HandleMessage();
  // The idle step: OnIdle, then the action updates.
  void DoIdle();

  const String& Title() const { return FTitle; }
  void SetTitle(const String& Value);
  String ExeName() const;
  String ExeFolder() const;

  // --- Exceptions and message boxes -----------------------------------------------
  void HandleException(const Exception& E);
  void ShowException(const Exception& E);
  // Shows a message box, or asks the hook when one is installed (tests).
  int MessageBox(const String& Text, const String& Caption, int Flags);
  TMessageBoxHook OnMessageBox;

  // --- Hints ------------------------------------------------------------------------
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  int HintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = Value; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int Value) { FHintHidePause = Value; }
  int HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(int Value) { FHintShortPause = Value; }
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  // The long hint of the control under the mouse (status-bar text).
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value);
  const THintWindowClass& HintWindowClass() const { return FHintWindowClass; }
  // The next hint uses a window of the new class.
  void SetHintWindowClass(THintWindowClass Value);
  // Shows the hint of the control under CursorPos now.
  void ActivateHint(TPoint CursorPos);
  // Hides the hint and forgets the hint control.
  void CancelHint();
  void HideHint();
  THintWindow* HintWindow() const { return FHintWindow; }
  TControl* HintControl() const { return FHintControl.Get(); }
  // Every mouse message of every control passes here (hint timing).
  void HintMouseMessage(TControl* Control, const TMessage& Message);
  // Other messages that take a shown hint away (keys, activation).
  void HintOtherMessage(const TMessage& Message);
  // Also runs while a hint is shown: the window's clicks and keys hide it.
  void ControlDestroyed(TControl* Control);

  TNotifyEvent OnHint, OnActivate, OnDeactivate;
  TIdleEvent OnIdle;
  TExceptionEvent OnException;
  TShowHintEvent OnShowHint;
  // Runs at idle time so that actions can update their state.
  std::function<void()> OnActionUpdate;
  // The menu layer shows a control's popup menu through this.
  std::function<void(TControl* Control, TComponent* Menu, TPoint ScreenPos)> PopupMenuHook;

 private:
  void Pump(bool Wait);
  // Follows Qt's application state for OnActivate and OnDeactivate.
  void WatchApplicationState();
  bool FWatchingState = false;
  void HintTimerExpired();
  void StartHintTimer(int Ms, bool Show);
  void StopHintTimer();

  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FRunning = false;
  String FTitle;
  bool FShowHint = true;
  int FHintPause = 500;
  int FHintHidePause = 2500;
  int FHintShortPause = 50;
  TColor FHintColor = clInfoBk;
  String FHint;
  THintWindowClass FHintWindowClass;
  THintWindow* FHintWindow = nullptr;
  TWeakRef<TControl> FHintControl;
  bool FHintActive = false;
  bool FHintTimerShows = false;
  TRect FHintCursorRect;  // screen
  TTimer* FHintTimer = nullptr;
};

extern TApplication* Application;
