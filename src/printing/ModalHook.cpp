#include "printing/ModalHook.h"

#include "platform/core/Threads.h"

#include <exception>

TModalResult ShowModalWithHook(TCustomForm* Form, const std::function<void()>& Hook) {
  if (!Hook) return Form->ShowModal();
  // An error inside the hook must not cross Qt's event loop: it ends the
  // window and is raised again once the modal loop is over.
  std::exception_ptr failure;
  QueueOnMainThread(TWeakRef<TObject>(Form), [Form, &Hook, &failure] {
    try {
      Hook();
    } catch (...) {
      failure = std::current_exception();
    }
    if (Form->ModalResult() == mrNone) Form->SetModalResult(mrCancel);
  });
  const TModalResult result = Form->ShowModal();
  if (failure) std::rethrow_exception(failure);
  return result;
}
