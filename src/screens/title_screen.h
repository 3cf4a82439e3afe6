// The title picture, the three-item menu and the start picture.
#pragma once

class Picture;

enum TitlePictureIndex { TitlePicture, MenuPicture1, MenuPicture2, MenuPicture3, StartPicture };
constexpr int TitlePictureCount = 5;

extern Picture* TitlePictures[TitlePictureCount];  // loaded over the whole screen, or null

// onceShown, when given, runs as soon as the title picture is on the screen.
void SetUpTitleScreen(void (*onceShown)() = nullptr);
void TitleHandler();
void MenuHandler1();
void MenuHandler2();
void MenuHandler3();
void StartHandler();
void TitleRestoreHandler();

// The file of one of the TitlePictures in the current language.
const char* TitlePictureName(int index);
void LoadTitlePictures();
// Back to a fresh program's state: no picture, none freed.
void ResetTitlePictures();
void FreeTitlePictures();
// Picture::Draw of one of the TitlePictures on the back buffer, then present.
void DrawTitlePicture(int index);
