#pragma once
// Where the temporary file "VIZMOR.$$$" is made.

inline constexpr const char* kTempFileName = "VIZMOR.$$$";

// Sets TempDir from VIZTMP, TEMP, TMP or TMPDIR (the first that is set), with a final "\"
// and upper-cased, when a file can be made there; otherwise "" (the current directory).
void FindTempDir();
