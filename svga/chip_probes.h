#pragma once
// The probes of the super-VGA families, in the order DetectChipset runs them. Each answers
// true when it recognised its chip, having set Chipset, VideoMemoryKb and MaxColorBits (and
// ChipRevision where its memory rule needs it); one that fails leaves Chipset alone and the
// registers it touched as they were, except where a chip's probe leaves its key written.

bool ProbeAdvanceLogic();
bool ProbeAti();
bool ProbeChipsAndTechnologies();
bool ProbeCompaq();
bool ProbeTrident();
bool ProbeVideo7();
bool ProbeGenoa();
bool ProbeParadise();
bool ProbeMxic();
bool ProbeTseng();
bool ProbeRealtek();
bool ProbeS3();
bool ProbeMatrox();
bool ProbeAhead();
bool ProbeOak();
