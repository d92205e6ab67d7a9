#pragma once
// The colour transformations of the tagged PCX files, chosen from a menu.

void TransformColors();
