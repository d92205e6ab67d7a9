#pragma once
// Showing the files named on the command line, one after another, instead of the browser.

// Each argument is looked for as PCX pictures and as ANSI files (wildcards allowed); the
// files found go into the catalogue from entry 1 and are shown in turn until Esc. True when
// at least one named file was found and accepted, whether or not it could be shown.
bool ViewCommandLine();
