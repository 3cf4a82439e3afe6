#include "audio/music.h"

#include <cstdio>
#include <cstring>

#include "engine/display/display.h"
#include "engine/files/file_locator.h"
#include "platform/files.h"
#include "platform/win_api.h"
#include "shared/options_state.h"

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

// Where a module lies: the file, and the place of its bytes in it.
struct ModulePlace {
    char path[kPathSize];
    DWORD offset;
    DWORD length;
};

bool OpensAsFile(const char* path) {
    std::FILE* loose = OpenGameFile(path, "rb");
    if (loose != nullptr) std::fclose(loose);
    return loose != nullptr;
}

// A loose file in SOUND first: spelt as the game spells it (wherever the
// game's files are read from), else in any letter case (as the players'
// files may be spelt on this system); then wherever LocateFile finds the
// bare name: an archive member, which ends where the next member begins, or
// a loose file.
bool FindLooseModule(const char* soundPath, char* path) {
    std::snprintf(path, kPathSize, "%s", soundPath);
    if (OpensAsFile(path)) return true;
    return FindFileIgnoringCase(soundPath, path) && OpensAsFile(path);
}

bool FindModule(const char* soundPath, const char* name, ModulePlace* place) {
    if (FindLooseModule(soundPath, place->path)) {
        place->offset = 0;
        place->length = AUDIO_TO_FILE_END;
        return true;
    }
    std::FILE* located = LocateFile(name);
    if (located == nullptr) return false;
    std::snprintf(place->path, kPathSize, "%s", LocatedPath());
    place->offset = LocatedOffset;
    place->length = LocatedSize;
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
    ModulePlace place;
    if (!FindModule(soundPath, name, &place)) return;
    if (ALoadModuleFile(place.path, &CurrentModule, place.offset, place.length) !=
        AUDIO_ERROR_NONE) {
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

void ResetMusic() {
    CurrentModule = nullptr;
    audioStarted = false;
}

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

void SetMusicSpeed(UINT times) { ASetModuleSpeed(times); }

void CloseMusicSystem() {
    if (CurrentModule != nullptr) StopAndFree();
    // The output is closed even when no module is loaded, so the device is
    // never left open behind the program.
    if (audioStarted) ACloseAudio();
    audioStarted = false;
}
