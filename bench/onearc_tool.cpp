// onearc on an archive of 8,000 members whose names share a long prefix:
// checking names for duplicates must not grow with the square of the count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/one_format.h"

namespace fs = std::filesystem;

namespace {

constexpr int MemberCount = 8000;

// A scratch directory holding BIG.ONE, removed at the end.
class Scratch {
public:
    Scratch() {
        char directory[] = "/tmp/quillory-bench-XXXXXX";
        if (mkdtemp(directory) != nullptr) path_ = directory;
        OneInput members;
        for (int i = 0; i < MemberCount; ++i) {
            // All names share their first 241 characters and differ only in the number at the end,
            // so comparing any two of them has to read through the whole prefix.
            std::string name =
                std::string(200, 'P') + "\\" + std::string(40, 'Q') + std::to_string(i);
            // The content is a single byte, the index modulo 256 (member 300 holds 44), so names
            // outweigh data by far.
            members.emplace_back(name, std::vector<std::uint8_t>{std::uint8_t(i)});
        }
        auto bytes = BuildOneArchive(members);
        // The temporary stream is closed at the end of this statement, so the archive is complete
        // on disk before Ready or onearc looks at it.
        std::ofstream(Archive(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    bool Ready() const { return !path_.empty() && fs::exists(Archive()); }
    std::string Archive() const { return path_ + "/BIG.ONE"; }
    std::string Out() const { return path_ + "/out"; }

    // True if onearc ran with these arguments and succeeded.
    bool Run(const std::string& arguments) const {
        // Goes through the shell, so measured times include starting the shell and onearc.
        return std::system((std::string(ONEARC_PATH) + " " + arguments + " > /dev/null").c_str()) ==
               0;
    }

private:
    std::string path_;
};

void BM_ExtractManyMembers(benchmark::State& state) {
    Scratch scratch;
    for (auto _ : state) {
        // Emptying the output directory is kept out of the timing. Without it, later passes would
        // extract over the files of the first.
        state.PauseTiming();
        fs::remove_all(scratch.Out());
        fs::create_directory(scratch.Out());
        state.ResumeTiming();
        if (!scratch.Ready() ||
            !scratch.Run("extract -C " + scratch.Out() + " " + scratch.Archive())) {
            state.SkipWithError("onearc extract failed");
            break;
        }
    }
}

void BM_CreateFromManyFiles(benchmark::State& state) {
    Scratch scratch;
    fs::create_directory(scratch.Out());
    // One untimed extraction supplies the files that the loop packs. Each pass then names the same
    // BIG.ONE as its output.
    if (!scratch.Ready() || !scratch.Run("extract -C " + scratch.Out() + " " + scratch.Archive())) {
        state.SkipWithError("onearc extract failed");
        return;
    }
    for (auto _ : state)
        if (!scratch.Run("create " + scratch.Archive() + " " + scratch.Out())) {
            state.SkipWithError("onearc create failed");
            break;
        }
}

}  // namespace

// The work happens in a child process, whose processor time the library does not count, so the
// wall time is the figure to read. The fixed count also stops the library from choosing many
// passes because of that small processor time.
BENCHMARK(BM_ExtractManyMembers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CreateFromManyFiles)->Unit(benchmark::kMillisecond)->Iterations(3);
