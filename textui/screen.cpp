#include "textui/screen.h"

#include "textui/screen_geometry.h"

uint8_t ScreenColumns() { return ReadScreenGeometry().columns; }
uint8_t ScreenRows() { return ReadScreenGeometry().rows; }
