#include "audio/music.h"

#include <cstdio>
#include <cstring>

#include "app/options.h"
#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "platform/files.h"
#include "platform/win_api.h"

LPAUDIOMODULE CurrentModule = nullptr;

namespace {

constexpr UINT kMusicVolume = 48;
constexpr std::size_t kPathSize = 1024;

bool audioStarted = false;  // AOpenAudio was called and not yet closed

// OK goes on without music; Cancel ends the program the normal way.
void ShowMusicError(const char* text) {
    if (DirectDrawObject != nullptr) DirectDrawObject->FlipToGDISurface();
    if (MessageBoxA(nullptr, text, "MOD", MB_OKCANCEL) == IDCANCEL) PostQuitMessage(0);
}

// The module's file and offset: a loose file in SOUND first, then wherever
// LocateFile finds the bare name (an archive member, or a loose file).
bool FindModule(const char* soundPath, const char* name, char* path, DWORD* offset) {
    if (std::FILE* loose = OpenGameFile(soundPath, "rb")) {
        std::fclose(loose);
        std::snprintf(path, kPathSize, "%s", soundPath);
        *offset = 0;
        return true;
    }
    std::FILE* located = LocateFile(name);
    if (located == nullptr) return false;
    std::snprintf(path, kPathSize, "%s", LocatedPath());
    *offset = LocatedOffset;
    std::fclose(located);
    return true;
}

void PlayModule(const char* soundPath, const char* name) {
    if (MusicOff != 0) return;
    if (CurrentModule != nullptr) {
        AStopModule();
        AFreeModuleFile(CurrentModule);
        CurrentModule = nullptr;
    }
    char path[kPathSize];
    DWORD offset = 0;
    if (!FindModule(soundPath, name, path, &offset)) return;
    if (ALoadModuleFile(path, &CurrentModule, offset) != AUDIO_ERROR_NONE) {
        CurrentModule = nullptr;
        ShowMusicError("Unable to load music!");
        return;
    }
    AOpenVoices(CurrentModule->nTracks);
    ASetModuleVolume(kMusicVolume);
    if (APlayModule(CurrentModule) != AUDIO_ERROR_NONE) {
        // Never played, so nothing else holds it: give it back.
        AFreeModuleFile(CurrentModule);
        CurrentModule = nullptr;
        ShowMusicError("Unable to play music!");
    }
}

void StopAndFree() {
    AStopModule();
    AFreeModuleFile(CurrentModule);
    CurrentModule = nullptr;
    ACloseVoices();
}

}  // namespace

void StartMusicSystem() {
    AInitialize();
    const AUDIOINFO info{AUDIO_DEVICE_MAPPER, AUDIO_FORMAT_16BITS | AUDIO_FORMAT_STEREO, 44100};
    AOpenAudio(&info);
    audioStarted = true;
}

void PlayTitleMusic() { PlayModule("SOUND\\TITEL.MOD", "TITEL.MOD"); }

void PlayGameMusic() { PlayModule("SOUND\\SPIEL.MOD", "SPIEL.MOD"); }

void StopMusic() {
    if (CurrentModule != nullptr) StopAndFree();
}

void CloseMusicSystem() {
    if (CurrentModule != nullptr) StopAndFree();
    // The output is closed even when no module is loaded, so the device is
    // never left open behind the program.
    if (audioStarted) ACloseAudio();
    audioStarted = false;
}
