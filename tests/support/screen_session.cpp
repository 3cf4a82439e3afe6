/*
 * Tells which picture is on screen by hashing whole frames. PictureCatalogue loads the named
 * pictures through the game's own loader and maps the hash of their pixels to the name; ObserveAt
 * schedules a lookup at a virtual time, and RunProgram plays the run in which it happens. The
 * catalogue must be built first, in the pixel layout of the run, because its constructor resets
 * the headless platform and shuts the display down at its end. Observations are scheduled after
 * that, and the run comes last.
 */
#include "support/screen_session.h"

#include <functional>

#include "app/entry.h"
#include "app/main_loop.h"
#include "engine/display/display.h"
#include "engine/files/picture_loader.h"
#include "screens/game_over_screen.h"

namespace {

std::size_t HashPixels(const std::uint16_t* pixels, std::size_t count) {
    std::size_t hash = 1469598103934665603ull;
    // Multiplying after each pixel makes the order count as well as the values, so the same pixels
    // in other places give another hash.
    for (std::size_t i = 0; i < count; ++i) hash = (hash ^ pixels[i]) * 1099511628211ull;
    return hash;
}

}  // namespace

const std::vector<std::string> EnglishScreens = {"TITEL.PIX",  "EMENU1.PIX",  "EMENU2.PIX",
                                                 "EMENU3.PIX", "ESTART1.PIX", "EGAMEOVER.PIX",
                                                 "TORVE.JPG",  "EMAKERS.JPG"};
const std::vector<std::string> GermanScreens = {"TITEL.PIX", "MENU1.PIX",  "MENU2.PIX",
                                                "MENU3.PIX", "START1.PIX", "GAMEOVER.PIX",
                                                "TORVE.JPG", "MAKERS.JPG"};

PictureCatalogue::PictureCatalogue(const std::vector<std::string>& names, int greenBits) {
    headless::Config config;
    config.greenBits = greenBits;
    headless::Reset(config);
    SetUpDisplay(nullptr, MainWindowProc, "Quillory - Shareware", 16, 640, 480, 640, 480,
                 SW_SHOWDEFAULT);
    for (const std::string& name : names) {
        // Game over as a game without a point shows it: its numbers on the
        // picture, and with a fresh table also its rank, the best so far.
        const bool gameOver = name.find("GAMEOVER") != std::string::npos;
        // The game-over picture goes in twice under one name, with place -1 and place 0, as the
        // drawn numbers change its pixels and so its hash.
        for (int place : gameOver ? std::vector<int>{-1, 0} : std::vector<int>{-1}) {
            IDirectDrawSurface* shown = nullptr;
            // A picture that does not load gets no entry and would show up as "?" in OnScreen.
            if (LoadPicture(name.c_str(), &shown, nullptr) != 1 || !shown) continue;
            GameOverNumbers = FinalNumbers{};
            GameOverNumbers.place = place;
            // EnglishTexts is a global of the game: it is put back after the drawing, so the
            // catalogue does not change the language of the run.
            const std::uint8_t language = EnglishTexts;
            EnglishTexts = name[0] == 'E';  // the rank's words are the picture's
            if (gameOver) DrawGameOverNumbers(shown);
            EnglishTexts = language;
            byHash_[HashPixels(shown->Pixels(), 640u * 480u)] = name;
            shown->Release();
        }
    }
    const std::vector<std::uint16_t> black(640u * 480u, 0);
    byHash_[HashPixels(black.data(), black.size())] = "black";
    ShutDownDisplay();
}

std::string PictureCatalogue::OnScreen() const {
    const std::vector<std::uint16_t> pixels = headless::VisiblePixels();
    // No visible pixels at all is a case of its own, not the same as a black screen.
    if (pixels.empty()) return "none";
    auto found = byHash_.find(HashPixels(pixels.data(), pixels.size()));
    return found == byHash_.end() ? "?" : found->second;
}

void ObserveAt(DWORD atMs, const PictureCatalogue& catalogue, std::vector<Observation>& log) {
    // The catalogue and the log are held by reference until the moment comes, so both must outlive
    // the run.
    headless::At(atMs, [atMs, &catalogue, &log] {
        log.push_back(Observation{atMs, catalogue.OnScreen(), ScreenHandler});
    });
}

int RunProgram() { return WinMain(nullptr, nullptr, nullptr, SW_SHOWDEFAULT); }
