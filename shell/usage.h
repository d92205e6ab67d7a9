#pragma once
// "--help" and "--version", answered before the screen is touched.

// When an argument is "--help" or "--version", writes the usage or the version to standard
// output and answers true: the program then ends with exit code 0.
bool AnswerHelpOrVersion();
