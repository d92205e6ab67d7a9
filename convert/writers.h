#pragma once
// The six writers of the format menu. Each converts one tagged PCX file `name` (a catalogue
// name) into a file of its format in the current directory, and sets `cancelled` when the
// user ends the conversion with Esc. A failure throws platform::Failure after the writer has
// cleaned up (partial target erased, temporary store released).

#include <string>

// Rows go bottom row first, so the picture passes through a temporary store: a block of
// extended memory when `use_xms` and one is large enough, else the file "VIZMOR.$$$" in
// `temp_dir` (empty for the current directory, else ending in a backslash).
void WriteBmp(const std::string& name, bool& cancelled, bool use_xms, const std::string& temp_dir);
// In gray levels, at the size and orientation of GlobalSettings.EpsSize and EpsLandscape.
void WriteEps(const std::string& name, bool& cancelled);
void WriteLbm(const std::string& name, bool& cancelled);
void WriteTga(const std::string& name, bool& cancelled);
void WriteTif(const std::string& name, bool& cancelled);
// True-colour pictures are skipped without a message.
void WriteWpg(const std::string& name, bool& cancelled);
