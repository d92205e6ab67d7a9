#pragma once
// The colour transformations of the tagged PCX files, chosen from a menu.

#include <cstdint>

// The menu of the four transformations, the choices each needs, then one job per tagged PCX
// file of the catalogue, in list order, until Esc ends a job.
void TransformColors();

// The reduction method menu: 1 remap, 2 Floyd-Steinberg, 3 Burkes, 0 Esc.
uint8_t ChooseReductionMethod();
