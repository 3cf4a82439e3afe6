// Pictures that could not be shown, and why: said on standard error when
// it happens, and once on the screen for each file in a run.
#pragma once

#include <string>

// One line on standard error (once for each file and reason), and a box
// still to be shown for the file. A null name (a picture from a stream) is
// no file a player can mend: nothing is said.
void NotePictureNotShown(const char* name, const std::string& why);
// Shows the boxes noted since the last call, one for each file and run.
void ShowPictureNotices();
// Forgets everything noted and shown (a fresh program's state).
void ForgetPictureNotices();
