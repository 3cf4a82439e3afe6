// The game's archive lookup on any bytes: LocateFile's directory scan of an
// archive and the read of the member it finds, through the readers' own
// bounded reads. A member found must lie inside the archive and read back
// exactly its bytes.
#include <cstdio>
#include <cstring>

#include "engine/files/file_locator.h"
#include "engine/files/one_format.h"
#include "engine/files/picture_source.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t MaxNames = 4;

// The names to ask for: one the data set has, one nobody has, and the
// first names the directory holds.
std::vector<std::string> NamesToAskFor(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> names{"TITEL.PIX", "NOSUCH.BIN"};
    std::vector<OneMember> members;
    if (ReadOneDirectory(data, size, members))
        for (std::size_t i = 0; i < members.size() && names.size() < MaxNames; ++i)
            names.push_back(members[i].name);
    return names;
}

void CheckMember(std::FILE* file, const std::uint8_t* data, std::size_t size) {
    Require(std::uint64_t(LocatedOffset) + LocatedSize <= size, "member inside the archive");
    const PictureSource source{file, LocatedOffset, LocatedSize};
    std::vector<std::uint8_t> bytes(LocatedSize + 16);
    const std::size_t got = ReadSourceAt(source, 0, bytes.data(), bytes.size());
    Require(got == LocatedSize, "the whole member read, and no more");
    Require(got == 0 || std::memcmp(bytes.data(), data + LocatedOffset, got) == 0,
            "the member's own bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzing(false);
    WriteInput("DATA.ONE", data, size);
    for (const std::string& name : NamesToAskFor(data, size)) {
        std::FILE* file = LocateFile(name.c_str());
        if (file == nullptr) continue;
        // A name may also find a loose file of the working directory.
        if (std::strcmp(LocatedPath(), "DATA.ONE") == 0) CheckMember(file, data, size);
        std::fclose(file);
    }
    return 0;
}
