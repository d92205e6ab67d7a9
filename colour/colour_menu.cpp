#include "colour/colour_menu.h"

// The colour jobs are not built yet: nothing is transformed.
void TransformColors() {}
