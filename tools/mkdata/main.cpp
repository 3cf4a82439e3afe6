// mkdata: writes the game's data set, the four ONE archives, into a
// directory, and optionally the desktop icons and previews of the pictures;
// or the window's icon as a source file of the game.
//
//   mkdata DATA_DIR [--icons DIR] [--preview DIR]
//   mkdata --window-icon FILE
//
// --icons writes DIR/<n>x<n>/apps/net.ostrevane.Quillory.png for every size
// of the hicolor theme's menus.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art_pictures.h"
#include "engine/files/one_format.h"
#include "pic_set.h"
#include "png_writer.h"
#include "sound_set.h"
#include "text_render.h"
#include "window_icon_source.h"

namespace fs = std::filesystem;

namespace {

// An empty string stands for an option that was not given; ParseArguments and Run both test for
// it, so an option with an empty value counts as absent.
struct Arguments {
    std::string dataDir, iconDir, previewDir, windowIcon;
};

// Returns false for a command line that main should answer with the usage text. An option that
// ends the line without its value misses the first two branches, fails the test for a leading dash
// and is refused, and so is a second bare word, because dataDir is already filled. A repeated
// option keeps its last value.
bool ParseArguments(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--icons" || arg == "--preview") && i + 1 < argc) {
            (arg == "--icons" ? args.iconDir : args.previewDir) = argv[++i];
        } else if (arg == "--window-icon" && i + 1 < argc) {
            args.windowIcon = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && args.dataDir.empty()) {
            args.dataDir = arg;
        } else {
            return false;
        }
    }
    // The window's icon is made on its own: the game waits for it, not for the data set.
    if (!args.windowIcon.empty())
        return args.dataDir.empty() && args.iconDir.empty() && args.previewDir.empty();
    return !args.dataDir.empty();
}

// Writes beside the target and renames, so that an interrupted run never
// leaves half an archive behind.
bool WriteFileAtomically(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    // The suffix goes after the whole name, DATA.ONE to DATA.ONE.part, so both names lie in one
    // directory and the rename need not cross file systems.
    const fs::path temporary = path.string() + ".part";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so a disk that fills up at the last moment still shows
    // in fail() below. A failed open ends there too, since the stream keeps its failure state.
    out.close();
    std::error_code error;
    if (out.fail()) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", temporary.c_str());
        fs::remove(temporary, error);
        return false;
    }
    fs::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "mkdata: cannot rename to %s: %s\n", path.c_str(),
                     error.message().c_str());
        // This overwrites error, so the message about the rename has to be printed first.
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

bool WritePreviews(const std::string& dir, const std::vector<NamedPreview>& previews) {
    std::error_code error;
    fs::create_directories(dir, error);
    bool ok = true;
    // The call stands to the left of ok, so one failed picture does not keep the rest from being
    // written, yet still makes the result false.
    for (const auto& [name, image] : previews)
        ok = WritePng((fs::path(dir) / fs::path(name).replace_extension(".png")).string(), image) &&
             ok;
    return ok;
}

bool WriteIcons(const std::string& dir) {
    bool ok = true;
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const std::string side = std::to_string(size);
        const fs::path apps = fs::path(dir) / (side + "x" + side) / "apps";
        std::error_code error;
        fs::create_directories(apps, error);
        const Plane shape = IconShape(size);
        ok =
            WritePng((apps / "net.ostrevane.Quillory.png").string(), PaintIcon(size), &shape) && ok;
    }
    return ok;
}

bool WriteWindowIcon(const std::string& path) {
    const std::string source = WindowIconSource();
    return WriteFileAtomically(path, std::vector<std::uint8_t>(source.begin(), source.end()));
}

// Gives the process's exit status, 0 or 1. The file lists of all four archives are made before the
// first write, so an exception while painting or composing leaves the old archives in place.
int Run(const Arguments& args) {
    if (!args.windowIcon.empty()) return WriteWindowIcon(args.windowIcon) ? 0 : 1;
    std::vector<NamedPreview> previews;
    // A null pointer tells the picture makers that no previews are wanted. Both append to the same
    // list, and the pointer serves again below as the flag for writing it.
    std::vector<NamedPreview>* wanted = args.previewDir.empty() ? nullptr : &previews;
    const std::vector<NamedFile> pix = MakePixPictures(wanted);
    const std::vector<NamedFile> jpeg = MakeJpegPictures(wanted);
    const std::vector<NamedFile> effects = MakeSoundEffects();
    const std::vector<NamedFile> music = MakeMusic();

    std::error_code error;
    fs::create_directories(args.dataDir, error);
    const fs::path dir(args.dataDir);
    // The chain stops at the first archive that fails; those before it have already been replaced
    // and stay.
    bool ok = WriteFileAtomically(dir / "ONLY.ONE", BuildOneArchive(music)) &&
              WriteFileAtomically(dir / "DATA.ONE", BuildOneArchive(pix)) &&
              WriteFileAtomically(dir / "VIDEO.ONE", BuildOneArchive(jpeg)) &&
              WriteFileAtomically(dir / "AUDIO.ONE", BuildOneArchive(effects));
    if (ok && !args.iconDir.empty()) ok = WriteIcons(args.iconDir);
    if (ok && wanted) ok = WritePreviews(args.previewDir, previews);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!ParseArguments(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: mkdata DATA_DIR [--icons DIR] [--preview DIR]\n"
                     "       mkdata --window-icon FILE\n");
        return 2;
    }
    if (!OpenFonts()) return 1;
    // Starts as failure, so an exception out of Run gives 1. It is caught here so that CloseFonts
    // still runs after a successful OpenFonts.
    int status = 1;
    try {
        status = Run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mkdata: %s\n", e.what());
    }
    CloseFonts();
    return status;
}
