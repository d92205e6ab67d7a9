#pragma once
// Converting the tagged PCX files to another format, chosen from a menu.

void ConvertTaggedFiles();
