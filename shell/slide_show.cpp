#include "shell/slide_show.h"

// Command-line viewing and the slide show are not built yet: no file is shown.
bool ViewCommandLine() { return false; }
void RunSlideShow() {}
