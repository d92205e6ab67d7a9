#pragma once
// The slide show of the tagged entries (F8 in the browser).

// Shows the tagged PCX pictures and ANSI files of the catalogue in turn, with a pause of
// SlideDelay after each, over and over until Esc, a mode that cannot be set or a full
// temporary disk (each of the last two then has its box). The catalogue is left unchanged.
void RunSlideShow();
