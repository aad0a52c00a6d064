/*
 * Measures game time in milliseconds and keeps start-time records that scripts reach by name. The
 * records lie in one vector: built-in timings first, at fixed positions, then user timers in order
 * of declaration, with names_ mapping names to positions. tick reads the counter once and stores
 * the time in now_; fire and elapsed work from that stored value, so measurements between two
 * ticks agree. init has to come first, since the vector is empty until then and fire ignores
 * positions outside it. The commands at the end look their timer up by name on every run.
 */
#include "effect/EffectTimingManager.h"

#include <stdexcept>

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"

namespace {

constexpr int64_t kCounterPeriod = int64_t{1} << 31;  // the kit's counter has 31 bits

// Names of the general timings by position; position 7 has none.
const char* const kGeneralTimingNames[CEffectTimingManager::kGeneralTimingCount] = {
    "general", "betWait",     "betInput",    "leverAvailable", "waitStart",   "waitEnd", "anyReelStart",
    nullptr,   "anyReelPush", "anyReelStop", "allReelStart",   "allReelStop", "payout",
};

const char* const kReelTimingNames[CEffectTimingManager::kTimingsPerReel] = {"reelStart", "reelStopAvailable",
                                                                             "reelPush", "reelStop"};

// Removes one leading "@" only; "@" alone becomes an empty name, which findTiming matches to
// nothing and makeTimer refuses.
std::string WithoutAt(const std::string& name) {
    return !name.empty() && name.front() == '@' ? name.substr(1) : name;
}

}  // namespace

CEffectTimingManager::CEffectTimingManager() : CEffectTimingManager(&kit::GetTimeMs) {}

CEffectTimingManager::CEffectTimingManager(Clock clock) : clock_(std::move(clock)) {}

//--------------------------------------------------------------------------------------------
// Initialisation and the clock
//--------------------------------------------------------------------------------------------
bool CEffectTimingManager::init(int32_t reelCount) {
    if (reelCount < 0) return false;
    // Set before builtinCount() reads it: three reels give 13 + 4 * 3 = 25 records.
    reelCount_ = reelCount;
    timings_.assign(static_cast<size_t>(builtinCount()), CEffectTiming{});
    userTimerNames_.clear();
    pendingRestarts_.clear();
    buildNameTable();
    now_ = clock_();
    wraps_ = 0;
    // Comes after the clock reading, so "general" starts at the present time.
    fire(kTimingGeneral);
    return true;
}

void CEffectTimingManager::dropUserTimers() {
    // Cutting the tail keeps the built-in start times, which the assign in init would wipe.
    timings_.resize(static_cast<size_t>(builtinCount()));
    userTimerNames_.clear();
    pendingRestarts_.clear();
    buildNameTable();
}

std::vector<std::string> CEffectTimingManager::BuiltinTimingNames() {
    std::vector<std::string> names;
    for (const char* name : kGeneralTimingNames)
        if (name) names.emplace_back(name);
    for (const char* name : kReelTimingNames) names.push_back(std::string(name) + "[i]");
    return names;
}

void CEffectTimingManager::buildNameTable() {
    names_.clear();
    for (int32_t k = 0; k < kGeneralTimingCount; ++k) {
        if (kGeneralTimingNames[k]) names_.push_back({kGeneralTimingNames[k], k});
    }
    for (int32_t reel = 0; reel < reelCount_; ++reel) {
        for (int32_t j = 0; j < kTimingsPerReel; ++j) {
            names_.push_back(
                {std::string(kReelTimingNames[j]) + "[" + std::to_string(reel) + "]", ReelStart(reel) + j});
        }
    }
}

bool CEffectTimingManager::tick() {
    const int64_t counter = clock_();
    // now_ modulo the period is the previous counter reading, so a smaller new one means a wrap.
    // Last 2147483640, now 24: wraps_ goes from 0 to 1 and now_ becomes 2147483672, 32 ms on.
    if (now_ % kCounterPeriod > counter) ++wraps_;
    now_ = int64_t{wraps_} * kCounterPeriod + counter;
    startPendingRestarts();
    return true;
}

void CEffectTimingManager::startPendingRestarts() {
    for (const std::string& pending : pendingRestarts_) {
        const std::string name = WithoutAt(pending);
        for (const NameEntry& entry : names_) {
            // findTiming would not do here: it raises for an undeclared name and stops at a
            // built-in timing of the same name, which this test passes over.
            if (entry.name == name && isUserTimer(entry.index)) {
                fire(entry.index);
                break;
            }
        }
    }
    pendingRestarts_.clear();
}

//--------------------------------------------------------------------------------------------
// Records
//--------------------------------------------------------------------------------------------
void CEffectTimingManager::fire(int32_t k, int64_t offset) {
    if (!valid(k)) return;
    CEffectTiming& t = timings_[static_cast<size_t>(k)];
    t.active = true;
    // At now_ 5000 an offset of 300 gives start 4700 and 300 ms elapsed at once; an offset of -200
    // gives start 5200, so elapsed is negative until then.
    t.start = now_ - offset;
    t.step = now_ - offset;
}

void CEffectTimingManager::clear(int32_t k) {
    if (!valid(k)) return;
    timings_[static_cast<size_t>(k)] = CEffectTiming{};
}

int64_t CEffectTimingManager::elapsed(int32_t k) const {
    return valid(k) ? now_ - timings_[static_cast<size_t>(k)].start : 0;
}

bool CEffectTimingManager::isRunning(int32_t k) const {
    return valid(k) && timings_[static_cast<size_t>(k)].active;
}

//--------------------------------------------------------------------------------------------
// Names and user timers
//--------------------------------------------------------------------------------------------
int32_t CEffectTimingManager::findTiming(const std::string& name) const {
    if (name.empty()) throw ErrUndeclaredVar("Time: <Empty>");
    const std::string bare = WithoutAt(name);
    for (const NameEntry& entry : names_) {
        if (entry.name == bare) return entry.index;
    }
    throw ErrUndeclaredVar("Time: " + name);
}

bool CEffectTimingManager::makeTimer(const std::string& name) {
    const std::string bare = WithoutAt(name);
    if (bare.empty() || userTimerNames_.count(bare) > 0) return false;
    userTimerNames_.insert(bare);
    // timingCount() is the position of the record pushed on the next line, so the order matters;
    // with three reels the first user timer gets 25.
    names_.push_back({bare, timingCount()});
    timings_.push_back(CEffectTiming{});
    return true;
}

// Start times are not part of the result, so a timer restored from these names counts from 0
// again.
std::vector<std::string> CEffectTimingManager::runningUserTimerNames() const {
    std::vector<std::string> running;
    for (const NameEntry& entry : names_) {
        if (isUserTimer(entry.index) && isRunning(entry.index)) running.push_back(entry.name);
    }
    return running;
}

//--------------------------------------------------------------------------------------------
// "#actionTimer" and "#resetTimer"
//--------------------------------------------------------------------------------------------
bool ActionTimerCommand::parse(const std::vector<std::string>& columns, CEffectVarManager& vars) {
    if (columns.size() < 3) return false;
    timerName = columns[1];
    return ReportedOr(false, [&] {
        offset = vars.resolveOperand(columns[2], false);
        return true;
    });
}

bool ActionTimerCommand::run(CEffectTimingManager& timings, const CEffectVarManager& vars) const {
    return ReportedOr(false, [&] {
        const int32_t k = timings.findTiming(timerName);
        // For a built-in name the offset is not read and the command still returns true.
        if (timings.isUserTimer(k)) timings.fire(k, vars.getValue(offset));
        return true;
    });
}

bool ResetTimerCommand::parse(const std::vector<std::string>& columns) {
    if (columns.size() < 2) return false;
    timerName = columns[1];
    return true;
}

bool ResetTimerCommand::run(CEffectTimingManager& timings) const {
    return ReportedOr(false, [&] {
        const int32_t k = timings.findTiming(timerName);
        // A cleared timer counts as not running, so a ring already started on it is stopped when
        // that request is next served, unless the timer is fired again before.
        if (timings.isUserTimer(k)) timings.clear(k);
        return true;
    });
}
