// TableChecks.cpp: image keys that are never drawn, bets without pay lines, the collection's
// "#reelNum" line.
#include "machinecheck/TableChecks.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "machinecheck/CheckLines.h"
#include "platform/kit.h"
#include "data/ReadCSVBase.h"
#include "slot/CastTable.h"
#include "slot/Randomizer.h"

namespace {

//--------------------------------------------------------------------------------------------
// Image keys
//--------------------------------------------------------------------------------------------
// One image source or destination as the script reader builds it: its lines, in order.
struct ImageObject {
    std::string word;  // the command word of its first line
    bool destination = false;
    std::vector<const FileLine*> keys;
};

constexpr int64_t kNoEnd = std::numeric_limits<int64_t>::max();

class CImageKeyCheck {
public:
    explicit CImageKeyCheck(const std::string& path, std::vector<CheckProblem>& problems)
        : path_(path), problems_(problems) {}

    void Object(const ImageObject& object) {
        if (object.keys.empty()) return;
        const size_t timeColumn = object.destination ? 2 : 1;
        if (object.destination) {
            const bool isStatic = object.keys.front()->fields[2] == "-";
            bool dashLater = false;
            for (size_t k = 1; k < object.keys.size(); ++k) {
                const FileLine& key = *object.keys[k];
                if (key.fields[2] == "-") {
                    dashLater = true;
                    // TRANSLATORS: "Invalid Effect Variable name: \"id: -1\" has called." is the game's
                    // log line, word for word: keep it as it is.
                    Error(key.number,
                          isStatic
                              ? _("the time \"-\" on a destination key after the first: never drawn, since a "
                                  "static destination (first time \"-\") only ever shows its first key")
                              : _("the time \"-\" on a destination key after the first: never drawn; once "
                                  "the destination's time reaches the key before it, the game logs "
                                  "Invalid Effect Variable name: \"id: -1\" has called. every frame and "
                                  "draws nothing"));
                } else if (isStatic) {
                    Warning(key.number,
                            _("this key is never drawn: the destination is static (its first time is "
                              "\"-\") and only ever shows its first key"));
                }
            }
            if (isStatic || dashLater) return;
        }
        std::vector<int64_t> times;
        for (const FileLine* key : object.keys) {
            const std::optional<int32_t> time = LiteralOf(key->fields[timeColumn]);
            if (!time) return;  // a variable: decided while the show runs
            times.push_back(*time);
        }
        const std::optional<int32_t> loop = LiteralOf(object.keys.front()->fields[11]);
        if (!loop) return;
        Visibility(object, times, *loop);
    }

private:
    void Error(int32_t line, const std::string& text) {
        problems_.push_back({path_, line, CheckSeverity::kError, text});
    }
    void Warning(int32_t line, const std::string& text) {
        problems_.push_back({path_, line, CheckSeverity::kWarning, text});
    }

    // The looped time takes every value from 0 up to before this bound (see the header).
    static int64_t LoopedTimeEnd(int64_t loop, int64_t end) {
        if (loop < 0) return kNoEnd;
        if (end > loop) return end;
        if (end == loop) return loop + 1;
        return 2 * loop - end;
    }

    void Visibility(const ImageObject& object, const std::vector<int64_t>& times, int64_t loop) {
        // TRANSLATORS: an image object: its command word and the line of its first key.
        const std::string what =
            kit::Format(_("\"%s\" of line %d"), object.word.c_str(), object.keys.front()->number);
        const int64_t bound = LoopedTimeEnd(loop, times.back());
        if (times.size() == 1) {
            if (loop < 0) {
                Warning(object.keys.front()->number,
                        kit::Format(_("this %s has one key and a negative loop time, so it is never drawn: the last "
                                      "key of an animation that plays once only marks its end (give a loop time of "
                                      "0 or more, or a second key)"),
                                    what.c_str()));
            } else if (std::max<int64_t>(0, times[0]) >= bound) {
                Warning(object.keys.front()->number,
                        kit::Format(_("this %s is never drawn: its one key's time %lld is after its loop time %lld, "
                                      "so the looped time never reaches it"),
                                    what.c_str(), static_cast<long long>(times[0]), static_cast<long long>(loop)));
            }
            return;
        }
        int64_t latest = 0;  // the looped time is never below 0
        for (size_t k = 0; k + 1 < times.size(); ++k) {
            latest = std::max(latest, times[k]);
            const int64_t next = times[k + 1];
            std::string why;
            if (next <= latest) {
                why = kit::Format(latest == times[k] ? _("the next key's time %lld is not after %lld (this key's)")
                                                     : _("the next key's time %lld is not after %lld (an earlier key's)"),
                                  static_cast<long long>(next), static_cast<long long>(latest));
            } else if (latest >= bound) {
                why = kit::Format(_("the loop time %lld brings the time back before it reaches %lld"),
                                  static_cast<long long>(loop), static_cast<long long>(latest));
            } else {
                continue;
            }
            Warning(object.keys[k]->number,
                    kit::Format(_("key %zu of the %s can never show: %s"), k + 1, what.c_str(), why.c_str()));
        }
    }

    std::string path_;
    std::vector<CheckProblem>& problems_;
};

bool IsSourceWord(const std::string& w) { return w == "#imgSrc" || w == "#numSrc" || w == "#reelSrc"; }
bool IsDestinationWord(const std::string& w) { return w == "#imgDst" || w == "#reelDst"; }
// Lines that leave a pending image pair as it is.
bool KeepsPair(const std::string& w) {
    return w == "#makeScr" || w == "#clearScr" || w == "#applyCM" || w == "#setColorMap";
}
bool IsCommandWord(const std::string& w) {
    static const char* const kOthers[] = {"#IF",         "#ENDIF",   "#CLEARIF",   "#TIMING",
                                          "#TIMINGCLR",  "#makeVar", "#setVal",    "#sndRing",
                                          "#sndStop",    "#sndVol",  "#makeTimer", "#actionTimer",
                                          "#resetTimer", "#role",    "#endRole",   "#imgColorMap"};
    return std::find(std::begin(kOthers), std::end(kOthers), w) != std::end(kOthers);
}

}  // namespace

void CheckImageKeys(const std::string& path, std::vector<CheckProblem>& problems) {
    CImageKeyCheck check(path, problems);
    const std::vector<FileLine> lines = ReadLines(path);
    // The pairing of the script reader: source lines gather into the pending source, destination
    // lines into the pending destination; the pair is complete at the first other command after a
    // destination line ("#setColorMap" ends the destination's lines but keeps the pair pending,
    // and the screen commands change nothing).
    ImageObject source, destination;
    bool afterDestination = false;
    const auto complete = [&] {
        if (!source.keys.empty() && !destination.keys.empty()) {
            check.Object(source);
            check.Object(destination);
        }
        source = {};
        destination = {};
    };
    for (const FileLine& line : lines) {
        const std::string& word = line.fields[0];
        const bool source_ = IsSourceWord(word), destination_ = IsDestinationWord(word);
        if (!source_ && !destination_ && !KeepsPair(word) && !IsCommandWord(word)) continue;
        if (afterDestination && !destination_ && !KeepsPair(word)) complete();
        if (source_) {
            if (source.keys.empty()) source.word = word;
            source.keys.push_back(&line);
        } else if (destination_) {
            if (destination.keys.empty()) destination = {word, true, {}};
            destination.keys.push_back(&line);
        }
        if (word == "#setColorMap" || !KeepsPair(word)) afterDestination = destination_;
    }
    complete();
}

void CheckBetRuleLines(const CRandomizer& lottery, const CCastTable& casts, const std::string& flagsPath,
                       const std::string& castPath, std::vector<CheckProblem>& problems) {
    std::vector<int32_t> ruleLines;  // the line of each "B" row, in the order of BetRules()
    for (const FileLine& line : ReadLines(flagsPath))
        if (line.fields[0] == "B") ruleLines.push_back(line.number);
    const std::vector<BetRule>& rules = lottery.BetRules();
    for (size_t i = 0; i < rules.size(); ++i) {
        const BetRule& rule = rules[i];
        if (rule.gameMode < 0) continue;  // no game is played in a negative mode
        const bool first = std::none_of(rules.begin(), rules.begin() + static_cast<ptrdiff_t>(i),
                                        [&](const BetRule& r) { return r.gameMode == rule.gameMode; });
        if (!first) continue;  // the bet flow reads the first rule of a mode only
        for (int32_t bet = 1; bet <= 3; ++bet) {
            if ((rule.betMask >> (bet - 1) & 1) == 0 || casts.FindPayLine(bet) != nullptr) continue;
            const std::string message = "\"cast\"に掛け数" + std::to_string(bet) + "のラインがありません。";
            if (i < ruleLines.size())
                problems.push_back({flagsPath, ruleLines[i], CheckSeverity::kError, message});
            else
                problems.push_back({castPath, 0, CheckSeverity::kError, message});
        }
    }
}

const std::vector<std::string>& ControlTestDataNames() {
    static const std::vector<std::string> kNames = {"reelCha", "control", "flags"};
    return kNames;
}

