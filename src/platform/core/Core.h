#pragma once
// Everything of the platform core in one include.
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Object.h"
#include "platform/core/Set.h"
#include "platform/core/Streams.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Types.h"
#include "platform/core/TypInfo.h"
