// A save file with hundreds of thousands of bonus records is legal (the history only grows): it
// loads, the game plays on, and the bonus-history page shows it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "HeadlessRun.h"

namespace {

std::string I32(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U64(uint64_t v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

class LargeSave : public headlessrun::MachineRun {};

TEST_F(LargeSave, HundredsOfThousandsOfBonusRecordsLoadAndShow) {
    ASSERT_EQ(Run(260, "10 press 3\n30 press UP\n70 press LEFT\n85 press DOWN\n100 press RIGHT\n"), 0);
    const auto save = machine / "playData.sav";
    std::string bytes = headlessrun::ReadText(save);
    const size_t graph = 4 + 84 + 9 * 4 + 1;
    uint64_t samples = 0;
    std::memcpy(&samples, bytes.data() + graph, 8);
    const size_t bonusCount = graph + 8 + 4 * samples;

    constexpr uint64_t kRecords = 300'000;
    std::string records = U64(kRecords);
    records.reserve(kRecords * 62 + 8);
    for (uint64_t k = 0; k < kRecords; ++k) {
        const int32_t i = static_cast<int32_t>(k);
        records += I32(i % 500) + I32(-i) + I32(360 - i) + I32(7 + i % 2) + I32(i % 5) + U64(3) +
                   I32(i % 21) + I32(0) + I32(20) + I32(3) + I32(i % 3) + std::string{1, 1};
    }
    bytes.replace(bonusCount, 8, records);
    uint8_t sum = 0;
    bytes.back() = 0;
    for (char c : bytes) sum = static_cast<uint8_t>(sum + static_cast<uint8_t>(c));
    bytes.back() = static_cast<char>(static_cast<uint8_t>(256 - sum));
    headlessrun::Write(save, bytes);

    // The menu opens on how to play; Right twice leads to the bonus history (ring 1, 3, 2, 4, 5).
    ASSERT_EQ(Run(40, "5 press M\n10 press RIGHT\n14 press RIGHT\n20 press UP\n24 press DOWN\n"), 0);
    EXPECT_EQ(Log(), "");
}

}  // namespace
