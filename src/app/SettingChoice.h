// SettingChoice.h: how the player chose the machine's setting, kept beside the save file.
//
// The setting itself is the slot state's `set` field, saved in playData.sav. Whether the player
// may see it lives in "setting.csv" in the same folder, in the CSV dialect of the machine's data
// files (`key,value` lines; `//` starts a comment):
//     hidden,1          the setting was drawn at random and is not shown until revealed
//     revealAfter,1000  shown once this many games were played after the choice; 0: on request only
//     chosenAtGames,52  the data counter's total games when it was chosen
//     revealed,0        shown on the player's request (or after revealAfter games)
//
// Rules callers rely on:
//  - Load: a missing file is an open choice (nothing hidden). A line that cannot be read, an
//    unknown key or a value out of range gives the same, with one log line naming the file.
//  - Save writes the file as the save file is written: a temporary of the process's own
//    ("setting.csv.<pid>.tmp", made afresh, never through a link), synced, renamed over
//    "setting.csv", the folder synced; false, with a log line and a fatal error naming the cause,
//    on failure. A setting.csv that is a link, a fifo or a folder is not read (an open choice,
//    with a log line). Removing the file leaves the choice open.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct SettingChoice {
    bool hidden = false;
    int32_t revealAfter = 0;    // games after the choice; 0 = on request only
    int32_t chosenAtGames = 0;  // CDataCounter::totalGames at the choice
    bool revealed = false;

    // Whether the setting may be shown after `totalGames` games of the data counter.
    bool IsShown(int32_t totalGames) const {
        if (!hidden || revealed) return true;
        return revealAfter > 0 && int64_t{totalGames} - chosenAtGames >= revealAfter;
    }
};

inline constexpr const char* kSettingChoiceFile = "setting.csv";

SettingChoice LoadSettingChoice(const std::string& directory = ".");
bool SaveSettingChoice(const SettingChoice& choice, const std::string& directory = ".");
void RemoveSettingChoice(const std::string& directory = ".");

// The settings a machine offers: the setting keys of its lottery tables (-1, "any", left out),
// in increasing order; 1 to 6 when no table names one.
std::vector<int32_t> OfferedSettings(const std::vector<int32_t>& tableSettings);

// The generator that draws a hidden setting: a stream of its own from the kit's random seed.
class CHiddenSettingDraw {
public:
    void Seed(uint32_t seed);
    int32_t Draw(const std::vector<int32_t>& offered);

private:
    std::mt19937 generator_;
};
