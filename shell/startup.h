#pragma once
// The program: start-up in its fixed order, the browser (or the files named on the command
// line), and shutdown in the reverse order.

// The program's entry point, called by the machine once it is built; answers the exit code:
// 0 after a normal run, 1 when a start-up check fails.
int VizmorMain();

// The three start-up checks in their order; the message of the first that fails, or "".
const char* FailedStartupCheck();
