// The makers' credits, shown by F1 on the title picture.
#pragma once

const char* CreditsText();  // in the current language, Windows-1252
void ShowCredits();
