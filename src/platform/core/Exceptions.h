#pragma once
// The exception family. Every error the system reports is an Exception (or a
// descendant) carrying a fixed English message.

#include "platform/core/FormatArg.h"

#include <QByteArray>
#include <exception>

class Exception : public std::exception {
 public:
  explicit Exception(const String& Msg);
  // The classic CreateFmt: the message is Format(Fmt, Args).
  Exception(const String& Fmt, TFormatArgs Args);
  ~Exception() override;

  const String& Message() const { return FMessage; }
  void SetMessage(const String& Value);
  const char* what() const noexcept override { return FUtf8.constData(); }

 private:
  String FMessage;
  QByteArray FUtf8;
};

#define VU_DECLARE_EXCEPTION(Name, Base) \
  class Name : public Base {             \
   public:                               \
    using Base::Base;                    \
  };

VU_DECLARE_EXCEPTION(EConvertError, Exception)
VU_DECLARE_EXCEPTION(EStreamError, Exception)
VU_DECLARE_EXCEPTION(EReadError, EStreamError)
VU_DECLARE_EXCEPTION(EWriteError, EStreamError)
VU_DECLARE_EXCEPTION(EFileStreamError, EStreamError)
VU_DECLARE_EXCEPTION(EFOpenError, EFileStreamError)
VU_DECLARE_EXCEPTION(EFCreateError, EFileStreamError)
VU_DECLARE_EXCEPTION(EListError, Exception)
VU_DECLARE_EXCEPTION(EStringListError, EListError)
VU_DECLARE_EXCEPTION(EInvalidOperation, Exception)
VU_DECLARE_EXCEPTION(EVariantError, Exception)
VU_DECLARE_EXCEPTION(EPropertyError, Exception)
VU_DECLARE_EXCEPTION(EComponentError, Exception)
VU_DECLARE_EXCEPTION(EClassNotFound, Exception)
VU_DECLARE_EXCEPTION(EOutOfMemory, Exception)
VU_DECLARE_EXCEPTION(EAbort, Exception)

// Raises the silent exception that unwinds without a message box.
[[noreturn]] void Abort();
