// The mixed output SDL's disk audio driver writes: signed 16-bit stereo
// frames, appended as the sound is played, so a byte range is a stretch of time.
#pragma once

#include <string>

// Root mean square of the samples between two file offsets (rounded down to
// whole frames); -1 when the range holds no whole frame.
double RmsBetween(const std::string& path, long begin, long end);
// The share of the samples between the offsets that sit on the two commonest
// levels (either sign): near 1 for a square wave panned to one side, near 0
// for music. -1 when the range holds no whole frame.
double ShareOfTwoCommonestLevels(const std::string& path, long begin, long end);
