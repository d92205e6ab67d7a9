#pragma once
// The notice box of the colour jobs' refusals.

#include <string>

// Shows the two lines centred in window 31 with "        Press <Enter> : " below, sounds a
// tone and waits for Enter; every other key is ignored.
void ShowNotice(const std::string& line1, const std::string& line2);
