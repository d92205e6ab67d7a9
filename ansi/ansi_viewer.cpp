#include "ansi/ansi_viewer.h"

// The interpreter is not built yet: the file is not shown.
void ShowAnsiFile(const std::string& /*name*/, uint8_t& key, uint16_t /*delay*/) { key = 0; }
