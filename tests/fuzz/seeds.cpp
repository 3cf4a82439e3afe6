// Writes the fuzz targets' seed corpora below OUT: every member of the built
// data set's archives, sorted by kind, and small files of each kind made here
// (odd sizes, odd rates, the tricky cases of each reader).
//   fuzz_seeds DATA_DIR OUT
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/files/one_format.h"
#include "seeds.h"

namespace fs = std::filesystem;

namespace {

using ByteVector = std::vector<std::uint8_t>;

// The root of all seeds. Seed reads it, so main must set it before it calls any of the seed
// makers.
fs::path outDir;

// The reader a member's extension chooses, as the game chooses it.
std::string TargetOf(const std::string& name) {
    // The keys are in capitals because the extension is put into capitals before the lookup.
    static const std::map<std::string, std::string> targets{
        {".PIX", "pix"}, {".JPG", "jpeg"}, {".WAV", "wav"}, {".MOD", "mod"}, {".BMP", "bmp"},
        {".PCX", "pcx"}, {".TGA", "tga"},  {".PI1", "pi1"}, {".PIC", "pic"}};
    // The last dot counts, so "SOUND\CLICK.WAV" gives ".WAV". A name without a dot or with an
    // unlisted extension gives "", which the caller takes as a member to skip.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return "";
    std::string extension = name.substr(dot);
    // toupper is undefined for negative values, which a plain char above 0x7F may be, hence the
    // cast.
    for (char& c : extension) c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto found = targets.find(extension);
    return found == targets.end() ? "" : found->second;
}

void SeedFromDataSet(const fs::path& dataDir) {
    for (const char* archive : {"ONLY.ONE", "DATA.ONE", "AUDIO.ONE", "VIDEO.ONE"}) {
        // A file that cannot be opened gives no bytes here; the stream itself reports nothing.
        std::ifstream in(dataDir / archive, std::ios::binary);
        const ByteVector bytes{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        std::vector<OneMember> members;
        if (!ReadOneDirectory(bytes.data(), bytes.size(), members)) {
            std::fprintf(stderr, "fuzz_seeds: %s: no archive in %s\n", archive, dataDir.c_str());
            // A data set with an unreadable archive ends the run with status 1, and the seeds
            // written so far stay.
            std::exit(1);
        }
        for (const OneMember& member : members) {
            const std::string target = TargetOf(member.name);
            // The fit must be checked before the iterators below are formed: an offset or size
            // reaching past the bytes would be undefined behaviour.
            if (target.empty() || !OneMemberFits(member, bytes.size())) continue;
            Seed(target, member.name,
                 ByteVector(bytes.begin() + member.offset,
                            bytes.begin() + member.offset + member.size));
        }
    }
}

void SeedArchivesAndOptions() {
    const ByteVector small{1, 2, 3, 4, 5};
    const OneInput two{{"TITEL.PIX", ByteVector(40, 7)}, {"SOUND\\CLICK.WAV", small}};
    Seed("archive", "two-members.one", BuildOneArchive(two));
    Seed("archive", "empty.one", BuildOneArchive({}));
    Seed("onearc", "two-members.one", BuildOneArchive(two));
    Seed("onearc", "awkward-names.one",
         BuildOneArchive({{"a\\b", small},
                          {"a/b", small},
                          {"A\\B", small},
                          {"..\\up", small},
                          {"dir\\sub\\file", small},
                          {"/absolute", small},
                          {"x.onearc-part", small}}));
    // The text's length names its file (7, 12, 4, 22 and 10), so two texts of one length would
    // overwrite each other. 4294967297 is 2^32 + 1, beyond 32 bits, and 300 is beyond a byte.
    for (const char* text :
         {"0 0 0 0", "1 255 255 12", "1 25", " -7 +300 99999999999 x", "4294967297"})
        Seed("options", std::string("options-") + std::to_string(std::strlen(text)),
             std::string(text));
}

}  // namespace

void Seed(const std::string& target, const std::string& name,
          const std::vector<std::uint8_t>& bytes) {
    // Only the target's directory is made. On POSIX systems a '\' in the name is an ordinary
    // character, so "SOUND\CLICK.WAV" becomes one file, not a directory with a file in it.
    fs::create_directories(outDir / target);
    std::ofstream out(outDir / target / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void Seed(const std::string& target, const std::string& name, const std::string& bytes) {
    // Copying by iterators keeps zero bytes within the string.
    Seed(target, name, ByteVector(bytes.begin(), bytes.end()));
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds DATA_DIR OUT\n");
        return 2;
    }
    outDir = argv[2];
    SeedFromDataSet(argv[1]);
    SeedPictures();
    SeedSounds();
    SeedJournals();
    SeedArchivesAndOptions();
    return 0;
}
