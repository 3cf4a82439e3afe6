// The options text on any bytes: LoadOptions as at start-up, then a save and
// a second load, which must give back what the first load gave.
#include <filesystem>

#include "fuzz_support.h"
#include "shared/options_state.h"
#include "shared/options_store.h"

namespace {

struct Values {
    std::uint8_t music, effects, graphics;
    std::int32_t level;
    bool operator==(const Values& other) const {
        return music == other.music && effects == other.effects && graphics == other.graphics &&
               level == other.level;
    }
};

Values Load() {
    MusicOff = SoundEffectsOff = SlowGraphics = 0;
    HighestLevel = 0;
    LoadOptions();
    return Values{MusicOff, SoundEffectsOff, SlowGraphics, HighestLevel};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzing(false);
    static const std::string directory = FuzzDirectory() + "/config/Ostrevane/Quillory";
    std::filesystem::create_directories(directory);
    WriteInput(directory + "/Options", data, size);
    const Values first = Load();
    SaveOptions();
    Require(Load() == first, "options saved and loaded again are the same");
    return 0;
}
