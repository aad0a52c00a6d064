/*
 * Stores the script's variables, literal operands and screens. Values live in one growing array of
 * slots; a variable is a name bound to a slot, and a literal gets a slot without a name, so
 * commands read both through the same index. Operands are resolved to indexes when a line is read,
 * and getValue() and setValue() then work on the index alone. Screens are kept by name with their
 * kit handle, and their total size is held within a memory limit. Lookup failures are thrown as
 * ErrUndeclaredVar, malformed numbers as ScriptNumberError.
 */
#include "effect/EffectVarManager.h"

#include <charconv>

#include "effect/ErrClass.h"
#include "platform/kit.h"

namespace {

bool StartsWith(const std::string& text, char c) { return !text.empty() && text.front() == c; }

// Removes one character at most: "$$a" becomes "$a".
std::string WithoutLeading(const std::string& text, char c) {
    return StartsWith(text, c) ? text.substr(1) : text;
}

}  // namespace

bool TryParseEffectInt(std::string_view text, int32_t& value) {
    // As strtol: white space as isspace() in the C locale, then one optional sign.
    const size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string_view::npos) return false;
    text.remove_prefix(start);
    // from_chars accepts a minus sign but no plus, so the plus is taken off by hand.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-') return false;  // from_chars would take "+-5"
    }
    int32_t parsed = 0;
    // Reading stops at the first character that is not a digit and the rest is ignored: "12abc"
    // gives 12. "2147483648" is out of range and fails, leaving value as it was.
    const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (r.ec != std::errc{}) return false;  // no digits, or outside int32
    value = parsed;
    return true;
}

int32_t ParseEffectInt(const std::string& text) {
    int32_t value = 0;
    if (!TryParseEffectInt(text, value)) throw ScriptNumberError(text);
    return value;
}

//--------------------------------------------------------------------------------------------
// Life cycle
//--------------------------------------------------------------------------------------------
CEffectVarManager::CEffectVarManager() : CEffectVarManager(kit::GetRandomSeed()) {}

CEffectVarManager::CEffectVarManager(uint32_t seed) : random_(seed) {}

CEffectVarManager::~CEffectVarManager() { reset(); }

void CEffectVarManager::reset() {
    for (const ScreenEntry& screen : screens_) {
        // Entries whose screen could not be made hold no positive handle and have nothing to
        // release.
        if (screen.handle > 0) kit::ReleaseHandle(screen.handle);
    }
    screens_.clear();
    names_.clear();
    // Indexes handed out earlier are void from here on; new slots count from 0 again.
    values_.clear();
}

//--------------------------------------------------------------------------------------------
// Variables and slots
//--------------------------------------------------------------------------------------------
int32_t CEffectVarManager::appendSlot(int32_t value) {
    // Slots are appended and not removed one by one, so an index stays good until reset().
    values_.push_back(value);
    return static_cast<int32_t>(values_.size() - 1);
}

int32_t CEffectVarManager::lookupName(const std::string& name) const {
    // The first entry wins: when a name is declared twice, the second gets a slot of its own but
    // lookups keep finding the first.
    for (const NameEntry& entry : names_) {
        if (entry.name == name) return entry.valueIndex;
    }
    return -1;
}

int32_t CEffectVarManager::makeVariable(const std::string& name, int32_t initialValue) {
    const std::string bare = WithoutLeading(name, '$');
    if (bare.empty()) return -1;
    const int32_t index = appendSlot(initialValue);
    names_.push_back({bare, index});
    return index;
}

int32_t CEffectVarManager::findVariable(const std::string& text) const {
    if (text.empty() || text == "$") throw ErrUndeclaredVar("Name: <Empty>");
    // The "$" is required here, although makeVariable() and setVariable() also take a bare name.
    if (!StartsWith(text, '$')) throw ErrUndeclaredVar(text);
    const int32_t index = lookupName(text.substr(1));
    if (index < 0) throw ErrUndeclaredVar(text);
    return index;
}

int32_t CEffectVarManager::resolveOperand(const std::string& text, bool writable) {
    if (StartsWith(text, '$')) return findVariable(text);
    // Only a digit or "-" may open a literal, so "+5" and " 5" are refused here while
    // resolveValue() accepts them. A lone "-" passes this test and then fails in ParseEffectInt().
    const bool looksNumeric = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-');
    // A target that will be assigned must be a variable; a literal is refused even when it is well
    // formed.
    if (writable || !looksNumeric) throw ErrUndeclaredVar("Variable Updating - " + text);
    return appendSlot(ParseEffectInt(text));
}

int32_t CEffectVarManager::resolveValue(const std::string& text) {
    if (text.empty()) throw ErrUndeclaredVar("Name: <Empty>");
    if (StartsWith(text, '$')) return findVariable(text);
    // Each call with a literal adds a slot, even for a number seen before.
    return appendSlot(ParseEffectInt(text));
}

void CEffectVarManager::setVariable(const std::string& name, int32_t value) {
    const std::string bare = WithoutLeading(name, '$');
    // An empty name or a lone "$" is ignored, whereas an unknown name throws.
    if (bare.empty()) return;
    const int32_t index = lookupName(bare);
    if (index < 0) throw ErrUndeclaredVar(name);
    setValue(index, value);
}

int32_t CEffectVarManager::getValue(int32_t valueIndex) const {
    // Also catches -1, the index of a command operand that was never resolved.
    if (valueIndex < 0 || valueIndex >= slotCount()) {
        throw ErrUndeclaredVar("id: " + std::to_string(valueIndex));
    }
    return values_[static_cast<size_t>(valueIndex)];
}

void CEffectVarManager::setValue(int32_t valueIndex, int32_t value) {
    if (valueIndex < 0 || valueIndex >= slotCount()) {
        throw ErrUndeclaredVar("id: " + std::to_string(valueIndex));
    }
    values_[static_cast<size_t>(valueIndex)] = value;
}

std::vector<std::pair<std::string, int32_t>> CEffectVarManager::savedVariables() const {
    std::vector<std::pair<std::string, int32_t>> saved;
    saved.reserve(names_.size());
    // In order of declaration and without "$". Literals have no name entry, so they are not saved.
    for (const NameEntry& entry : names_) saved.emplace_back(entry.name, getValue(entry.valueIndex));
    return saved;
}

//--------------------------------------------------------------------------------------------
// Script lines read at load time
//--------------------------------------------------------------------------------------------
bool CEffectVarManager::parseMakeVar(const std::vector<std::string>& columns) {
    if (columns.size() < 3) return false;
    // The number is parsed before makeVariable() runs, so a malformed one throws without leaving a
    // variable. An empty name declares nothing, yet the line counts as legal.
    makeVariable(columns[1], ParseEffectInt(columns[2]));
    return true;
}

bool CEffectVarManager::parseMakeScreen(const std::vector<std::string>& columns) {
    // A short or nameless line makes no screen but is still legal; false is kept for the memory
    // limit.
    if (columns.size() < 5 || columns[1].empty()) return true;
    const std::string name = WithoutLeading(columns[1], '*');
    if (name.empty()) return true;
    // 0, never a valid screen, when an operand is undeclared: the entry is still made. A screen
    // past the script's memory budget fails the read.
    bool withinBudget = true;
    const int32_t handle = ReportedOr(0, [&] {
        const int32_t width = getValue(resolveValue(columns[2]));
        const int32_t height = getValue(resolveValue(columns[3]));
        // Checked before the kit is called. The flag is needed because the result 0 also stands
        // for an undeclared operand, which must not fail the line.
        withinBudget = fitsScreenBudget(name, width, height);
        if (!withinBudget) return 0;
        const int32_t made = kit::MakeScreen(width, height, columns[4] == "T" ? 1 : 0);
        // Only a screen that was really made counts towards the limit.
        if (made > 0) screenBytes_ += ScreenBytes(width, height);
        return made;
    });
    if (!withinBudget) return false;
    screens_.push_back({name, handle});
    return true;
}

bool CEffectVarManager::fitsScreenBudget(const std::string& name, int32_t width, int32_t height) const {
    // Tested first, so ScreenBytes() below gets only sides from 1 to kMaxImageSide.
    if (width <= 0 || height <= 0 || width > kit::kMaxImageSide || height > kit::kMaxImageSide) {
        return true;  // the kit makes no screen of this size, so it costs nothing
    }
    // A total that lands exactly on the limit still fits.
    if (screenBytes_ + ScreenBytes(width, height) <= screenMemoryLimit_) return true;
    kit::LogFormat(
        "\"#makeScr\": スクリーン\"%s\"（%d x %d）を作るとスクリーンの合計が%lldバイトを超えます。",
        name.c_str(), width, height, static_cast<long long>(screenMemoryLimit_));
    return false;
}

//--------------------------------------------------------------------------------------------
// Screens
//--------------------------------------------------------------------------------------------
int32_t CEffectVarManager::findScreen(const std::string& text) const {
    if (text.empty() || text == "*") throw ErrUndeclaredVar("Screen: <Empty>");
    if (!StartsWith(text, '*')) throw ErrUndeclaredVar("Screen: " + text);
    // Compared before the list is searched, so a script screen named "mainScr" can never be found.
    if (text == "*mainScr") return kMainScreen;
    const std::string name = text.substr(1);
    for (const ScreenEntry& screen : screens_) {
        // May be 0 or another value that is no valid screen, when the entry was stored without
        // one; only an unknown name throws.
        if (screen.name == name) return screen.handle;
    }
    throw ErrUndeclaredVar("Screen: " + text);
}
