// Music loading on any bytes through our module player, as the game does it:
// the title music from a loose SOUND\TITEL.MOD, the game music as an archive
// member followed by another module. Each plays a little; both must load
// alike, so that no member is read past its end.
#include <sys/stat.h>

#include "audio/audio_fixtures.h"
#include "audio/music.h"
#include "fuzz_support.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_audio.h"

namespace {

bool PlayedFor(void (*play)()) {
    play();
    const bool loaded = CurrentModule != nullptr;
    headless::AdvanceClock(20);
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    StartFuzzing(false);
    if (!started) {
        mkdir("SOUND", 0755);
        StartMusicSystem();
        started = true;
    }
    static const std::vector<std::uint8_t> next = TinyModule("next member");
    WriteInput("SOUND/TITEL.MOD", data, size);
    WriteArchive("AUDIO.ONE", "SPIEL.MOD", data, size, next);
    const bool loose = PlayedFor(PlayTitleMusic);
    const bool member = PlayedFor(PlayGameMusic);
    StopMusic();
    headless::ClearCapturedAudio();
    // At most a box for each music: none is left over from earlier inputs.
    Require(headless::MessageBoxes().size() <= 2, "the boxes of this input alone are kept");
    if (CompareWithMember()) Require(loose == member, "same result loose and as a member");
    return 0;
}
