#pragma once
// Two quiet look-ups several parts share: an environment value and whether a file exists.

#include <string>

// The value of the first environment entry whose upper-cased text starts with name + "=":
// at most 80 characters of the stored value, every blank removed; "" when there is none.
// The name is passed in capitals, without the "=".
std::string GetEnvValue(const std::string& name);

// Whether the file opens for reading; false for the empty name.
bool FileExists(const std::string& name);
