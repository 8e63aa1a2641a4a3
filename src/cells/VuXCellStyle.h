#pragma once
// Cell styles resolve cell -> item -> parent items -> tree. The tree's
// structure only owns and frees them; the properties build on this class.

#include "platform/core/Object.h"

class TVuXCellStyle : public TPersistent {};
