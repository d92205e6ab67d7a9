#pragma once
// How a job ends when it fails: the box with the cause in plain words, a short tone, and
// Enter to go on. The job has already cleaned up.

#include <functional>
#include <string>

void ShowFailureBox(const std::string& cause);

// Runs one job of the program (a view, a conversion, a colour job, a print). A
// platform::Failure that ends it has, on its way out, released everything the job's owners
// held (files, store, windows, partial output); RunJob shows its text in the failure box and
// answers false. True when the job ran to its end.
bool RunJob(const std::function<void()>& job);
