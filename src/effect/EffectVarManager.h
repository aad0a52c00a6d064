// EffectVarManager.h: the variable store of the effect engine, and its screen table.
//
// Every value an effect script reads or writes is a signed 32-bit slot of this store, addressed
// by a valueIndex. Three kinds of slots share one array, in order of creation:
//  - internal variables: the slot state that the slot core publishes every frame (declared by
//    name before the script is read, written each frame with setVariable);
//  - user variables, declared by "#makeVar" lines;
//  - constant slots, one per literal operand of the script.
// Slots are only ever appended, so a valueIndex stays valid for the life of the store.
//
// Rules callers rely on:
//  - A variable reference is "$" and a declared name; names are exact, case-sensitive byte
//    strings. When a name was declared twice, every lookup finds the first declaration.
//  - Lookups and slot reads raise ErrUndeclaredVar (ErrClass.h); the catch point decides.
//  - Literal operands use the standard decimal conversion (ParseEffectInt below), which throws
//    ScriptNumberError (ErrClass.h). Parsers that own the line catch it; elsewhere it ends the
//    script read without a log line of its own.
//  - All arithmetic on slots wraps modulo 2^32.
//  - The screen table maps names ("*name" in scripts) to kit screen handles; "*mainScr" is the
//    marker kMainScreen, which the per-frame run replaces by the real main screen. Every screen
//    is released with the store.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The standard string-to-integer conversion of a script column: leading white space skipped,
// optional sign, decimal digits; whatever follows the digits is ignored. false, with `value`
// unchanged, when there are no digits or the number is outside int32.
bool TryParseEffectInt(std::string_view text, int32_t& value);
// The same, throwing ScriptNumberError where TryParseEffectInt gives false.
int32_t ParseEffectInt(const std::string& text);

class CEffectVarManager {
public:
    static constexpr int32_t kMainScreen = -2;  // findScreen("*mainScr")

    // Seeds the generator of "#role" from the kit's non-deterministic source.
    CEffectVarManager();
    // Seeds it with a fixed value (reproducible runs and tests).
    explicit CEffectVarManager(uint32_t seed);
    // Releases every screen of the table.
    ~CEffectVarManager();
    CEffectVarManager(const CEffectVarManager&) = delete;
    CEffectVarManager& operator=(const CEffectVarManager&) = delete;

    //----------------------------------------------------------------------------------------
    // Variables and slots
    //----------------------------------------------------------------------------------------
    // Declares a variable ("$" optional) with its initial value; an empty name or "$" alone
    // does nothing. Duplicates are not checked. Returns the new slot, or -1 when nothing happened.
    int32_t makeVariable(const std::string& name, int32_t initialValue);
    // "$name" -> its slot. "" or "$": ErrUndeclaredVar "Name: <Empty>"; no "$" or an undeclared
    // name: ErrUndeclaredVar with the text as written.
    int32_t findVariable(const std::string& text) const;
    // The operand rule of the script reader. A "$" reference is looked up; a writable operand
    // (a target) must be one, else ErrUndeclaredVar "Variable Updating - " + text. A text
    // starting with a digit or "-" becomes a new constant slot (conversion errors propagate);
    // anything else, the empty text included, raises "Variable Updating - " + text.
    int32_t resolveOperand(const std::string& text, bool writable);
    // The lenient operand form of "#makeScr" and the image commands: "" raises "Name: <Empty>",
    // "$..." is looked up, any other text is converted into a new constant slot.
    int32_t resolveValue(const std::string& text);
    // Writes a variable by name ("$" optional); an empty name does nothing; an undeclared name
    // raises ErrUndeclaredVar with the name as given.
    void setVariable(const std::string& name, int32_t value);
    // The value of a slot; an index outside the slots raises ErrUndeclaredVar "id: " + index.
    int32_t getValue(int32_t valueIndex) const;
    // Writes a slot, with the same range check as getValue.
    void setValue(int32_t valueIndex, int32_t value);
    int32_t slotCount() const { return static_cast<int32_t>(values_.size()); }

    // The save file's variable block: (name, current value) of every declared variable, in
    // declaration order. Constant slots have no name and are not included. Raises "id: " for an
    // entry whose slot is missing. Restoring calls setVariable for each saved pair.
    std::vector<std::pair<std::string, int32_t>> savedVariables() const;

    // Empties the store for a fresh script (the live reload of the show): every slot, name and
    // screen goes, the screens are released. The random generator keeps its state.
    void reset();

    //----------------------------------------------------------------------------------------
    // Script lines read at load time
    //----------------------------------------------------------------------------------------
    // "#makeVar", name, initial value. Fewer than 3 columns: false (illegal line). A bad initial
    // value throws the conversion error to the reader.
    bool parseMakeVar(const std::vector<std::string>& columns);
    // "#makeScr", name, width, height, "T" for alpha. Fewer than 5 columns or an empty name:
    // nothing happens. Width and height are the operands' values now (at read time). An
    // undeclared variable is reported and the screen is entered with handle 0; a column that is
    // not a number throws the conversion error to the reader. A screen that would take the
    // script's screens past kMaxScreenBytes in all is not made: false, with a log line naming it.
    // Always true otherwise.
    bool parseMakeScreen(const std::vector<std::string>& columns);
    // Memory all the screens of one script may take (4 bytes a pixel); pictures do not count.
    static constexpr int64_t kMaxScreenBytes = int64_t{1} << 30;
    static constexpr int64_t ScreenBytes(int32_t width, int32_t height) {
        return int64_t{width} * int64_t{height} * 4;
    }
    // Lowers the limit above, so that tests can reach it without a gigabyte of screens.
    void setScreenMemoryLimit(int64_t bytes) { screenMemoryLimit_ = bytes; }

    //----------------------------------------------------------------------------------------
    // Screens
    //----------------------------------------------------------------------------------------
    // "*name" -> the kit handle of the first screen with that name; "*mainScr" -> kMainScreen.
    // Raises ErrUndeclaredVar "Screen: <Empty>" for "" and "*", "Screen: " + text otherwise.
    int32_t findScreen(const std::string& text) const;
    int32_t screenCount() const { return static_cast<int32_t>(screens_.size()); }

    //----------------------------------------------------------------------------------------
    // Random source of "#role"
    //----------------------------------------------------------------------------------------
    std::mt19937& randomGenerator() { return random_; }

private:
    struct NameEntry {
        std::string name;  // without "$"
        int32_t valueIndex;
    };
    struct ScreenEntry {
        std::string name;  // without "*"
        int32_t handle;
    };

    // True when a width x height screen still fits the script's screen memory; logs when not.
    bool fitsScreenBudget(const std::string& name, int32_t width, int32_t height) const;
    // First entry of the name table with this name (no "$"), or -1.
    int32_t lookupName(const std::string& name) const;
    int32_t appendSlot(int32_t value);

    std::vector<int32_t> values_;
    std::vector<NameEntry> names_;
    std::vector<ScreenEntry> screens_;
    int64_t screenBytes_ = 0;  // memory of the screens made so far
    int64_t screenMemoryLimit_ = kMaxScreenBytes;
    std::mt19937 random_;
};
