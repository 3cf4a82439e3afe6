#include "platform/module_player.h"

#include <xmp.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files.h"
#include "platform/mixer.h"

// Owned by the AUDIOMODULE that points to it; its address also tells whether that module is the
// one playing.
struct ModuleSong {
    xmp_context context;
};

namespace {

// A module file larger than this is cut (no real module comes near it).
constexpr long kMaxModuleBytes = 32L * 1024 * 1024;

bool audioOpen = false;   // between AOpenAudio and ACloseAudio
bool deviceOpen = false;  // the mixer's device is ours to close
UINT openVoices = 0;
UINT moduleVolume = AUDIO_MAX_VOLUME;
UINT moduleSpeed = 1;
ModuleSong* playing = nullptr;  // rendered by the mixer; changed under its lock

// The audio thread's side, called by the mixer under its lock.
bool RenderMusic(std::int16_t* out, int frames) {
    if (playing == nullptr) return false;
    // Two 16-bit channels make 4 bytes a frame: 512 frames ask for 2048 bytes.
    const int bytes = frames * MixChannels * static_cast<int>(sizeof(std::int16_t));
    // The last argument, 0, turns off libxmp's loop check, so the module repeats until it is
    // stopped.
    return xmp_play_buffer(playing->context, out, bytes, 0) == 0;
}

// How far apart libxmp places the left and right voices, in percent.
// Amiga modules pan their four channels hard left and right; at 100 a voice
// sits in one ear only, which tires on headphones. At 60 a hard-left voice
// plays at 80 % left and 20 % right: still placed, but heard by both ears
// (our two modules then correlate left and right at about 0.5).
constexpr int kStereoSeparation = 60;

// Our 0..64 onto libxmp's 0..100 (its full volume).
void ApplyVolume() {
    // Multiplies before dividing to keep the integer precision: 32 gives 32 * 100 / 64 = 50. With
    // nothing playing, the level waits in moduleVolume for the next APlayModule.
    if (playing != nullptr) {
        xmp_set_player(playing->context, XMP_PLAYER_VOLUME,
                       static_cast<int>(moduleVolume * 100 / AUDIO_MAX_VOLUME));
    }
}

// libxmp's factor stretches each tick: a quarter of it plays four times as fast.
void ApplySpeed() {
    if (playing != nullptr) xmp_set_tempo_factor(playing->context, 1.0 / moduleSpeed);
}

// Under the mixer's lock.
void StopPlaying() {
    if (playing == nullptr) return;
    xmp_end_player(playing->context);
    playing = nullptr;
    MixerSetMusic(nullptr);
}

bool ReadFrom(const char* path, DWORD offset, DWORD length, std::vector<unsigned char>* bytes) {
    std::FILE* file = OpenGameFile(path, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    // An offset at or past the end fails here, so at least one byte is wanted below.
    ok = size > 0 && static_cast<unsigned long>(offset) < static_cast<unsigned long>(size) &&
         std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
    if (ok) {
        long wanted = size - static_cast<long>(offset);
        // length is only an upper bound: from offset 400 of a 1000-byte file, a length of 5000
        // still gives 600 bytes.
        if (static_cast<unsigned long>(wanted) > length) wanted = static_cast<long>(length);
        if (wanted > kMaxModuleBytes) wanted = kMaxModuleBytes;
        bytes->resize(static_cast<std::size_t>(wanted));
        // A short read shrinks the buffer to what arrived; only an empty result counts as failure.
        bytes->resize(std::fread(bytes->data(), 1, bytes->size(), file));
        ok = !bytes->empty();
    }
    std::fclose(file);
    return ok;
}

WORD ClampWord(int value) {
    if (value < 0) return 0;
    return static_cast<WORD>(value > 0xFFFF ? 0xFFFF : value);
}

void Describe(xmp_context context, AUDIOMODULE* module) {
    xmp_module_info info;
    xmp_get_module_info(context, &info);
    const xmp_module* mod = info.mod;
    // At most 31 characters, which leaves room for the terminator in the 32-byte field.
    std::snprintf(module->szModuleName, sizeof(module->szModuleName), "%.31s", mod->name);
    module->nOrders = ClampWord(mod->len);
    module->nRestart = ClampWord(mod->rst);
    module->nTracks = ClampWord(mod->chn);
    module->nPatterns = ClampWord(mod->pat);
    module->nInstruments = ClampWord(mod->ins);
    module->nTempo = ClampWord(mod->spd);
    module->nBPM = ClampWord(mod->bpm);
    // Without a known duration the field is left alone and keeps the 0 its caller initialised it
    // to.
    if (info.num_sequences > 0 && info.seq_data != nullptr && info.seq_data[0].duration > 0) {
        module->nDurationMs = static_cast<DWORD>(info.seq_data[0].duration);
    }
}

}  // namespace

UINT AInitialize() { return AUDIO_ERROR_NONE; }

UINT AOpenAudio(const AUDIOINFO* info) {
    if (info == nullptr) return AUDIO_ERROR_INVALPARAM;
    if (!audioOpen) {
        audioOpen = true;
        moduleVolume = AUDIO_MAX_VOLUME;
        moduleSpeed = 1;
        deviceOpen = MixerOpen();
    }
    return deviceOpen ? AUDIO_ERROR_NONE : AUDIO_ERROR_NODEVICE;
}

UINT AOpenVoices(UINT voices) {
    if (!audioOpen) return AUDIO_ERROR_NOTOPEN;
    if (voices == 0 || voices > AUDIO_MAX_VOICES) return AUDIO_ERROR_INVALPARAM;
    openVoices = voices;
    return AUDIO_ERROR_NONE;
}

UINT ALoadModuleFile(const char* path, LPAUDIOMODULE* module, DWORD offset, DWORD length) {
    if (module == nullptr) return AUDIO_ERROR_INVALPARAM;
    *module = nullptr;
    if (path == nullptr) return AUDIO_ERROR_INVALPARAM;
    std::vector<unsigned char> bytes;
    if (!ReadFrom(path, offset, length, &bytes)) return AUDIO_ERROR_FILEOPEN;
    xmp_context context = xmp_create_context();
    if (context == nullptr) return AUDIO_ERROR_NOMEMORY;
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        // Nothing was loaded, so the context alone is freed; once a load has succeeded, the module
        // is released first.
        xmp_free_context(context);
        return AUDIO_ERROR_BADFILE;
    }
    auto* loaded = new (std::nothrow) AUDIOMODULE{};
    auto* song = new (std::nothrow) ModuleSong{context};
    if (loaded == nullptr || song == nullptr) {
        // Either allocation may have succeeded; deleting a null pointer does nothing.
        delete loaded;
        delete song;
        xmp_release_module(context);
        xmp_free_context(context);
        return AUDIO_ERROR_NOMEMORY;
    }
    loaded->song = song;
    Describe(context, loaded);
    *module = loaded;
    return AUDIO_ERROR_NONE;
}

UINT APlayModule(LPAUDIOMODULE module) {
    if (module == nullptr || module->song == nullptr) return AUDIO_ERROR_INVALPARAM;
    if (!audioOpen) return AUDIO_ERROR_NOTOPEN;
    MixerLock();
    StopPlaying();
    const bool started = xmp_start_player(module->song->context, MixRate, 0) == 0;
    if (started) {
        playing = module->song;
        xmp_set_player(playing->context, XMP_PLAYER_MIX, kStereoSeparation);
        ApplyVolume();
        // A module at its own tempo keeps the factor its format chose.
        if (moduleSpeed != 1) ApplySpeed();
        MixerSetMusic(RenderMusic);
    }
    MixerUnlock();
    return started ? AUDIO_ERROR_NONE : AUDIO_ERROR_PLAYER;
}

UINT ASetModuleVolume(UINT volume) {
    if (volume > AUDIO_MAX_VOLUME) return AUDIO_ERROR_INVALPARAM;
    MixerLock();
    moduleVolume = volume;
    ApplyVolume();
    MixerUnlock();
    return AUDIO_ERROR_NONE;
}

UINT ASetModuleSpeed(UINT times) {
    if (times == 0 || times > AUDIO_MAX_SPEED) return AUDIO_ERROR_INVALPARAM;
    MixerLock();
    moduleSpeed = times;
    ApplySpeed();
    MixerUnlock();
    return AUDIO_ERROR_NONE;
}

UINT AStopModule() {
    MixerLock();
    StopPlaying();
    MixerUnlock();
    return AUDIO_ERROR_NONE;
}

UINT AFreeModuleFile(LPAUDIOMODULE module) {
    if (module == nullptr || module->song == nullptr) return AUDIO_ERROR_INVALPARAM;
    MixerLock();
    // Another module's music plays on. Once the lock is released the mixer no longer renders from
    // this context, so it can be freed outside the lock.
    if (playing == module->song) StopPlaying();
    MixerUnlock();
    xmp_release_module(module->song->context);
    xmp_free_context(module->song->context);
    delete module->song;
    delete module;
    return AUDIO_ERROR_NONE;
}

UINT ACloseVoices() {
    AStopModule();
    openVoices = 0;
    return AUDIO_ERROR_NONE;
}

UINT ACloseAudio() {
    if (!audioOpen) return AUDIO_ERROR_NOTOPEN;
    // Ends the music and unregisters the renderer before the device may close.
    ACloseVoices();
    if (deviceOpen) MixerClose();
    audioOpen = false;
    deviceOpen = false;
    return AUDIO_ERROR_NONE;
}

bool AudioOpened() { return audioOpen; }

UINT OpenedVoices() { return openVoices; }

UINT ModuleSpeed() { return moduleSpeed; }
