#pragma once
// The program's own command-line options that the start-up reads: /AUTO and /PCXONLY, in any
// letter case, each matching only as the whole argument.

void ParseOptions();
