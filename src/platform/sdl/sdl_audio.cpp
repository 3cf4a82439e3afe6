// Sound output through one SDL audio device.
#include <SDL.h>

#include <cstring>

#include "platform/audio_backend.h"
#include "platform/launch_options.h"
#include "platform/mixer.h"

namespace {

// Zero means closed; SDL never gives an opened device that id.
SDL_AudioDeviceID device = 0;

// SDL calls this on its own audio thread, so state shared with the mixer is changed between
// BackendLockAudio and BackendUnlockAudio.
void SDLCALL FillStream(void* /*user*/, Uint8* stream, int bytes) {
    const int frameBytes = MixChannels * static_cast<int>(sizeof(std::int16_t));
    // SDL does not clear the buffer, so samples the mixer leaves untouched would be noise.
    std::memset(stream, 0, static_cast<std::size_t>(bytes));
    MixAudio(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

}  // namespace

bool BackendOpenAudio() {
    if (device != 0) return true;
    // A verification is heard by nobody, and must not wait for a device.
    if (CurrentLaunchOptions().verifyReplay) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted;
    SDL_zero(wanted);
    wanted.freq = MixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = MixChannels;
    wanted.samples = 1024;
    wanted.callback = FillStream;
    SDL_AudioSpec obtained;
    // With no allowed changes, SDL converts for the hardware and FillStream keeps getting the
    // wanted format.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // A device opens paused: without this the callback never runs.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void BackendCloseAudio() {
    if (device == 0) return;
    SDL_CloseAudioDevice(device);
    device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BackendLockAudio() {
    // Holds off FillStream until unlocked; without a device there is no callback to exclude.
    if (device != 0) SDL_LockAudioDevice(device);
}

void BackendUnlockAudio() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}
