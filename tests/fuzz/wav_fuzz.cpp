// The game's effect loading on any bytes: the chunk walk, the sound buffer
// and its conversion to the device format, then a few milliseconds played
// through the mixer. Loose and as an archive member, with the same result.
#include "audio/sound_effects.h"
#include "fuzz_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"

namespace {

IDirectSoundBuffer* Load(const char* name) {
    IDirectSoundBuffer* buffer = nullptr;
    LoadWaveBuffer(name, &buffer);
    return buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzing(false);
    if (DirectSoundObject == nullptr)
        Require(Succeeded(DirectSoundCreate(nullptr, &DirectSoundObject, nullptr)),
                "a sound device");
    WriteInput("LOOSE.WAV", data, size);
    WriteArchive("AUDIO.ONE", "MEMBER.WAV", data, size, std::vector<std::uint8_t>(4096, 0x5A));
    IDirectSoundBuffer* loose = Load("LOOSE.WAV");
    IDirectSoundBuffer* member = Load("MEMBER.WAV");
    if (CompareWithMember())
        Require((loose == nullptr) == (member == nullptr), "same result loose and as a member");
    for (IDirectSoundBuffer* buffer : {loose, member})
        if (buffer != nullptr) buffer->Play(0, 0, 0);
    headless::AdvanceClock(5);
    for (IDirectSoundBuffer* buffer : {loose, member})
        if (buffer != nullptr) buffer->Release();
    headless::ClearCapturedAudio();
    return 0;
}
