#pragma once
// The box a job shows when the disk failed it (a file that cannot be read or written): the
// cause in plain words, a short tone, and Enter to go on. The job has already cleaned up.

#include <string>

void ShowFailureBox(const std::string& cause);
