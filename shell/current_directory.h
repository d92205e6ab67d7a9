#pragma once

#include <string>

// The current directory of the current drive as "C:\PICS" ("C:\" at a root).
std::string CurrentDirectory();
