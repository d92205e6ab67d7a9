#pragma once
// The front ends show the screen through the machine's code page 437 table.

#include "machine/code_page_437.h"

namespace machine::front {

using machine::AppendUtf8;
using machine::Cp437ToUnicode;
using machine::NextUtf8;
using machine::UnicodeToCp437;

}  // namespace machine::front
