// Reading and saving the options (shared/options_state.h) under the
// registry key, merged with what another run saved meanwhile.
#pragma once

void LoadOptions();
void SaveOptions();
// Back to a fresh program's state: all four 0, nothing read or written yet (tests).
void ResetOptions();
