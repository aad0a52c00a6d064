#include "effect/EffectVarManager.h"

#include <stdexcept>

#include "effect/ErrClass.h"
#include "platform/kit.h"

namespace {

bool StartsWith(const std::string& text, char c) { return !text.empty() && text.front() == c; }

std::string WithoutLeading(const std::string& text, char c) {
    return StartsWith(text, c) ? text.substr(1) : text;
}

}  // namespace

int32_t ParseEffectInt(const std::string& text) {
    // std::stoi: leading white space, sign and digits; throws invalid_argument without digits
    // and out_of_range beyond int32.
    return std::stoi(text, nullptr, 10);
}

//--------------------------------------------------------------------------------------------
// Life cycle
//--------------------------------------------------------------------------------------------
CEffectVarManager::CEffectVarManager() : CEffectVarManager(kit::GetRandomSeed()) {}

CEffectVarManager::CEffectVarManager(uint32_t seed) : random_(seed) {}

CEffectVarManager::~CEffectVarManager() { reset(); }

void CEffectVarManager::reset() {
    for (const ScreenEntry& screen : screens_) {
        if (screen.handle > 0) kit::ReleaseHandle(screen.handle);
    }
    screens_.clear();
    names_.clear();
    values_.clear();
}

//--------------------------------------------------------------------------------------------
// Variables and slots
//--------------------------------------------------------------------------------------------
int32_t CEffectVarManager::appendSlot(int32_t value) {
    values_.push_back(value);
    return static_cast<int32_t>(values_.size() - 1);
}

int32_t CEffectVarManager::lookupName(const std::string& name) const {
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
    if (!StartsWith(text, '$')) throw ErrUndeclaredVar(text);
    const int32_t index = lookupName(text.substr(1));
    if (index < 0) throw ErrUndeclaredVar(text);
    return index;
}

int32_t CEffectVarManager::resolveOperand(const std::string& text, bool writable) {
    if (StartsWith(text, '$')) return findVariable(text);
    const bool looksNumeric = !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-');
    if (writable || !looksNumeric) throw ErrUndeclaredVar("Variable Updating - " + text);
    return appendSlot(ParseEffectInt(text));
}

int32_t CEffectVarManager::resolveValue(const std::string& text) {
    if (text.empty()) throw ErrUndeclaredVar("Name: <Empty>");
    if (StartsWith(text, '$')) return findVariable(text);
    return appendSlot(ParseEffectInt(text));
}

void CEffectVarManager::setVariable(const std::string& name, int32_t value) {
    const std::string bare = WithoutLeading(name, '$');
    if (bare.empty()) return;
    const int32_t index = lookupName(bare);
    if (index < 0) throw ErrUndeclaredVar(name);
    setValue(index, value);
}

int32_t CEffectVarManager::getValue(int32_t valueIndex) const {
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
    for (const NameEntry& entry : names_) saved.emplace_back(entry.name, getValue(entry.valueIndex));
    return saved;
}

//--------------------------------------------------------------------------------------------
// Script lines read at load time
//--------------------------------------------------------------------------------------------
bool CEffectVarManager::parseMakeVar(const std::vector<std::string>& columns) {
    if (columns.size() < 3) return false;
    makeVariable(columns[1], ParseEffectInt(columns[2]));
    return true;
}

bool CEffectVarManager::parseMakeScreen(const std::vector<std::string>& columns) {
    if (columns.size() < 5 || columns[1].empty()) return true;
    const std::string name = WithoutLeading(columns[1], '*');
    if (name.empty()) return true;
    int32_t handle = 0;  // stays 0, never a valid screen, when an operand is undeclared
    try {
        const int32_t width = getValue(resolveValue(columns[2]));
        const int32_t height = getValue(resolveValue(columns[3]));
        handle = kit::MakeScreen(width, height, columns[4] == "T" ? 1 : 0);
    } catch (const ErrUndeclaredVar& error) {
        error.report();
    }
    screens_.push_back({name, handle});
    return true;
}

//--------------------------------------------------------------------------------------------
// Screens
//--------------------------------------------------------------------------------------------
int32_t CEffectVarManager::findScreen(const std::string& text) const {
    if (text.empty() || text == "*") throw ErrUndeclaredVar("Screen: <Empty>");
    if (!StartsWith(text, '*')) throw ErrUndeclaredVar("Screen: " + text);
    if (text == "*mainScr") return kMainScreen;
    const std::string name = text.substr(1);
    for (const ScreenEntry& screen : screens_) {
        if (screen.name == name) return screen.handle;
    }
    throw ErrUndeclaredVar("Screen: " + text);
}
