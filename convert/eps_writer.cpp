/*
 * Sets up one EPS conversion: format code built from the global size, orientation and inversion
 * settings, run through the shared writer frame.
 */
#include "convert/writers.h"

#include "convert/eps_format.h"
#include "convert/writer_frame.h"
#include "textui/global_settings.h"

void WriteEps(const std::string& name, bool& cancelled) {
    const WriterTraits traits{.extension = "EPS",
                              .label_end = ": ",
                              .half_cells = false,
                              .tone_settings = true,
                              .true_colour = true,
                              .append_then_flush = true};
    // The target's name becomes the %%Title line.
    EpsFormat format(MakeTargetName(name, traits.extension), GlobalSettings.EpsSize, GlobalSettings.EpsLandscape,
                     GlobalSettings.InvertOutput);
    RunWriter(name, cancelled, traits, format);
}
