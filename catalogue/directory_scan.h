#pragma once
// Building the catalogue: the scan of the current directory (directories, then the probes'
// files, each group sorted), and the entries of files named on the command line.

#include <cstdint>
#include <string>

// Rebuilds FileCatalogue from the current directory of the current drive, showing the
// running count in window 29. With PcxOnly set only directories and PCX files are listed.
void ScanDirectory();

// "Files found : " and the count in 4 columns, at column 3, row 1 of the open scan window.
void ShowFilesFound(uint16_t count);

// Removes the read-only attribute of the file; errors are ignored.
void ClearReadOnly(const std::string& name);

// Fills entry `index` from a file named on the command line: a PCX file whose header says it
// is one (the file loses its read-only attribute), or any ".ANS" file, which is not opened.
bool AddNamedFile(uint16_t index, const std::string& name);
