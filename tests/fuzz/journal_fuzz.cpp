// Input journals on any bytes: DecodeJournal refuses them with a reason or
// reads them whole, and what it reads encodes to the same bytes again. The
// bytes are tried once as they come and once with their checksum made
// right, so that the fields behind the checksum are fuzzed too.
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "records/game_journal.h"

namespace {

void Check(const std::uint8_t* data, std::size_t size) {
    GameJournal journal;
    std::string why;
    if (!DecodeJournal(data, size, &journal, &why)) {
        Require(!why.empty(), "a refused journal has a reason");
        return;
    }
    const std::vector<std::uint8_t> again = EncodeJournal(journal);
    Require(again == std::vector<std::uint8_t>(data, data + size),
            "a decoded journal encodes to the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Check(data, size);
    if (size < 4) return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    const std::uint32_t crc = JournalChecksum(fixed.data(), size - 4);
    for (int i = 0; i < 4; ++i) fixed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    Check(fixed.data(), fixed.size());
    return 0;
}
