// The makers' credits, shown after the help when F1 is pressed on the title picture.
#pragma once

const char* CreditsText();  // in the current language, Windows-1252
void ShowCredits();
