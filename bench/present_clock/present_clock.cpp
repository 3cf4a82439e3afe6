// Preloaded into the real game by bench/frame_pacing.sh: notes when each
// picture goes to the window, as the player sees frames. Every present the
// game asks SDL for adds a line with the monotonic clock in microseconds
// to the file named by QUILLORY_PRESENT_LOG. The game's calls are passed
// on unchanged; their arguments are only handed through, so the library
// needs no SDL headers.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Window;
struct SDL_Rect;
struct SDL_Renderer;

namespace {

int LogFile() {
    static const int file = [] {
        const char* name = std::getenv("QUILLORY_PRESENT_LOG");
        return name ? open(name, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return file;
}

void NotePresent() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[32];
    const int length =
        std::snprintf(line, sizeof line, "%lld\n",
                      static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000);
    if (LogFile() >= 0 && length > 0) (void)!write(LogFile(), line, static_cast<size_t>(length));
}

template <typename Function>
Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// The software renderer shows the changed parts of the window.
extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static const auto next = Next<int (*)(SDL_Window*, const SDL_Rect*, int)>(__func__);
    NotePresent();
    return next ? next(window, rects, count) : -1;
}

// The software renderer shows the whole window again (an exposure).
extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static const auto next = Next<int (*)(SDL_Window*)>(__func__);
    NotePresent();
    return next ? next(window) : -1;
}

// A hardware renderer shows a whole frame.
extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto next = Next<void (*)(SDL_Renderer*)>(__func__);
    NotePresent();
    if (next) next(renderer);
}
