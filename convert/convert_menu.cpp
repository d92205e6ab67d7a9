#include "convert/convert_menu.h"

// The writers are not built yet: nothing is converted.
void ConvertTaggedFiles() {}
