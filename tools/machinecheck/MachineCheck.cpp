// MachineCheck.cpp: the whole-machine check.
//
// [SECTION] Problems and their formats
// [SECTION] Reading a data file line by line
// [SECTION] The checker: launch list, system data, slot core, control, effect script,
//           collection, menu, save file
#include "machinecheck/MachineCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <map>
#include <utility>

#include "app/PlayDataFile.h"
#include "controltest/GameState_ControlTestMain.h"
#include "data/DataList.h"
#include "data/GetSysDataFromCSV.h"
#include "data/LaunchLists.h"
#include "data/ReadDataListGeterFromCSV.h"
#include "machinecheck/CheckLines.h"
#include "machinecheck/LogMeanings.h"
#include "machinecheck/ScriptCheck.h"
#include "machinecheck/TableChecks.h"
#include "machinetools/MachineFolder.h"
#include "machinetools/MachineRules.h"
#include "menu/ReachCollection.h"
#include "platform/decode_budget.h"
#include "platform/decoded_size.h"
#include "platform/kit.h"
#include "render/EffectData.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotMachine.h"

namespace fs = std::filesystem;

//--------------------------------------------------------------------------------------------
// [SECTION] Problems and their formats
//--------------------------------------------------------------------------------------------
size_t MachineCheckReport::Count(CheckSeverity severity) const {
    return static_cast<size_t>(std::count_if(problems.begin(), problems.end(),
                                             [&](const CheckProblem& p) { return p.severity == severity; }));
}

// One row drives three checks in CheckSystemData: the kind picks the entry types that are
// accepted, `required` decides between an error and a mention in the closing warning, and the name
// is a candidate for spelling suggestions. N_ only marks the role for translation; the text is
// translated where a message is built, so the static table does not freeze a language.
const std::vector<SysDataName>& SystemDataNames() {
    static const std::vector<SysDataName> kNames = {
        {"systemFont", SysDataKind::kFont, false, N_("the font of the loading screen")},
        {"flags", SysDataKind::kDataFile, true, N_("the lottery file")},
        {"cast", SysDataKind::kDataFile, true, N_("the cast file")},
        {"reelCha", SysDataKind::kDataFile, true, N_("the reel file")},
        {"control", SysDataKind::kDataFile, true, N_("the control file")},
        {"effect", SysDataKind::kDataFile, true, N_("the effect script")},
        {"collection", SysDataKind::kDataFile, true, N_("the reach-pattern collection file")},
        {"menuBase", SysDataKind::kPicture, false, N_("the menu's panel picture")},
        {"menuTitleFont", SysDataKind::kFont, false, N_("the font of the menu's page titles")},
        {"menuDataFont", SysDataKind::kFont, false, N_("the font of the menu's figures")},
        {"menuDataFontMid", SysDataKind::kFont, false, N_("the middle-sized font of the menu's figures")},
        {"license", SysDataKind::kDataFile, false, N_("the licence text of the Credits / Licenses page")},
        {"howtoList", SysDataKind::kDataFile, false, N_("the list of How to play pictures")},
        {"ReelHistoryBase", SysDataKind::kPicture, false, N_("the Stop History page's background")},
        {"BonusHistoryBase", SysDataKind::kPicture, false, N_("the Bonus History page's background")},
        {"ReelForMenu", SysDataKind::kPicture, false,
         N_("the symbols the Stop History and Bonus History pages show")},
        {"MenuBonusType", SysDataKind::kDataFile, false, N_("the bonus-type table of the Bonus History page")},
    };
    return kNames;
}

std::string FormatProblem(const CheckProblem& p) {
    std::string text = p.file;
    if (p.line > 0) text += ":" + std::to_string(p.line);
    text += p.severity == CheckSeverity::kError ? ": error: " : ": warning: ";
    const std::string meaning = LogMeaning(p.message);
    if (meaning.empty()) return text + p.message;
    // TRANSLATORS: one of the game's log lines (left as it is) and its meaning.
    return text + kit::Format(_("%s (%s)"), p.message.c_str(), meaning.c_str());
}

namespace {

// Returns the text with its surrounding quotes, ready to be put after a key. Bytes from 0x80 up
// pass through unchanged, so UTF-8 text such as the game's Japanese lines stays readable in the
// output.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Where char is signed, the bytes of UTF-8 letters are negative and would count as
                // control characters without this cast. The buffer holds the longest result: a
                // backslash, the u, four hex digits and the closing zero make 7 bytes.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

// Unlike FormatProblem, this keeps a line of 0 as a number and adds no meaning to the message, so
// a program reading it gets the fields as they were recorded. Each object stands on a line of its
// own.
std::string FormatProblemsJson(const std::vector<CheckProblem>& problems) {
    std::string out = "[";
    for (size_t i = 0; i < problems.size(); ++i) {
        const CheckProblem& p = problems[i];
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"file\": " + JsonString(p.file) + ", \"line\": " + std::to_string(p.line) +
               ", \"severity\": " + (p.severity == CheckSeverity::kError ? "\"error\"" : "\"warning\"") +
               ", \"message\": " + JsonString(p.message) + "}";
    }
    // An empty list gives "[]" on one line; otherwise the bracket closes on its own line. Both
    // forms end with a newline.
    return out + (problems.empty() ? "]\n" : "\n]\n");
}

namespace {

std::string Lower(std::string s) {
    // The detour through unsigned char is needed because std::tolower is undefined for negative
    // values, which the bytes of non-ASCII letters can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Counts the insertions, deletions and replacements that turn `a` into `b`, keeping a single row
// of the usual table. After round i, row[j] is the distance between the first i letters of `a` and
// the first j of `b`. Two swapped neighbours cost 2: "cast" and "cats" are two replacements apart.
size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // `diagonal` carries the value that row[j - 1] had in the previous round. It has to be
        // saved before the row is overwritten, because the replacement case starts from it;
        // `above` does the same for the next column.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// Returns the known word nearest to a misspelled one, or nothing when the word is known, is
// shorter than three letters or is three or more edits from every candidate. Short words are left
// out because two edits could turn them into almost anything. On a tie the earlier candidate wins,
// since only a smaller distance replaces the best one.
std::string ClosestWord(const std::string& word, const std::vector<std::string>& known) {
    if (word.size() < 3) return {};
    std::string best;
    size_t bestDistance = 3;  // at most two letters off
    const std::string lowered = Lower(word);
    for (const std::string& candidate : known) {
        // A correct word must end the search at once, even if an earlier candidate was already
        // close to it; otherwise a valid word with a similar neighbour in the list would draw a
        // warning.
        if (candidate == word) return {};
        // A letter swapped, missing or extra is one or two edits; case differences count as one.
        const size_t distance =
            std::min(EditDistance(lowered, Lower(candidate)) + (lowered == Lower(candidate) ? 1 : 0),
                     EditDistance(word, candidate));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

namespace {

//--------------------------------------------------------------------------------------------
// [SECTION] Reading a data file line by line
//--------------------------------------------------------------------------------------------
std::string Join(const std::string& dir, const std::string& name) {
    // Paths are later compared as text, by LoadResources when it looks for a path inside a
    // diagnostic and by CheckMachine when it drops repeated problems. The same folder and name
    // must therefore give the same spelling each time.
    if (dir.empty() || dir == ".") return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

const char* KindName(int32_t type) {
    switch (type) {
        case kDataImage:
            return _("picture");
        case kDataSound:
            return _("sound");
        case kDataModel:
            return _("3D model");
        case kDataFile:
        case kDataFileAlt:
            return _("data file");
        case kDataPixelImage:
            return _("pixel picture");
        case kDataFont:
            return _("font");
        default:
            return _("entry of an unknown type");
    }
}

//--------------------------------------------------------------------------------------------
// [SECTION] The checker
//--------------------------------------------------------------------------------------------
class CMachineChecker {
public:
    CMachineChecker(const std::string& dir, const std::string& launchList)
        : dir_(dir), launchList_(launchList), launchPath_(Join(dir, launchList)) {}
    ~CMachineChecker() { table_.ReleaseAll(); }

    // One checker serves one run: report_, entryLines_ and refused_ are added to and not cleared,
    // so a second run on the same object would repeat problems. CheckMachine makes a new checker
    // for each launch list.
    MachineCheckReport Run();
    // The reel-control test's launch list: loaded and started as the test mode does.
    MachineCheckReport RunControlTest();

private:
    void Add(const std::string& file, int32_t line, CheckSeverity severity, const std::string& message) {
        report_.problems.push_back({file, line, severity, message});
    }
    void Error(const std::string& file, int32_t line, const std::string& message) {
        Add(file, line, CheckSeverity::kError, message);
    }
    void Warning(const std::string& file, int32_t line, const std::string& message) {
        Add(file, line, CheckSeverity::kWarning, message);
    }
    // Every diagnostic the game's readers reported since the last call, at its own place; one
    // without a place is put at `file`:`line`. False when there were none.
    bool GameLines(const std::string& file, int32_t line = 0);

    bool CheckLaunchList();
    void CheckEntry(size_t i);
    void LoadResources();
    void WarnIfLargeOnceDecoded(size_t index, const std::string& path);
    void CheckSystemData();
    bool CheckSlotCore();
    void CheckStripLengths();
    void CheckControlCoverage();
    bool CheckEffectScript();
    void CheckEffectResources(const std::vector<FileLine>& lines, const std::string& path, bool namesKnown);
    bool CheckCollection();
    void CheckMenu();
    void CheckSaveFile();
    bool CheckControlTestNames();
    void WarnNearMisses(const std::string& path, const std::vector<std::string>& words);

    // The type of entry `indexNo` through copies; -1 when there is no such entry.
    int32_t ResolvedType(int32_t indexNo) const;
    // The file of entry `indexNo` as reached from the folder; empty when it is no file.
    std::string PathOf(int32_t indexNo) const;
    std::string PathOfKey(const std::string& key) const;
    int32_t IndexOfKey(const std::string& key) const;
    // Checks that `indexNo` names an entry of one of `types`; false with an error at file:line.
    bool ExpectKind(int32_t indexNo, std::initializer_list<int32_t> types, const std::string& file,
                    int32_t line, const std::string& what);

    std::string dir_, launchList_, launchPath_;
    MachineCheckReport report_;
    kit::DiagnosticCollector log_;  // the game's readers report here, not to log.txt
    // The position in this vector is the IndexNo that the other files use, so no entry may be
    // dropped, not even a faulty one. Names stay as the launch list writes them, relative to the
    // folder; LoadResources puts the full paths into a copy.
    std::vector<DataListEntry> entries_;
    std::vector<int32_t> entryLines_;  // the launch-list line of each entry
    std::set<size_t> refused_;         // entries naming a path outside the machine folder
    CDataList table_;
    CGetSysDataFromCSV sysData_;
    std::map<std::string, int32_t> sysDataLines_;  // first line of each name
    // Filled step by step: CheckSlotCore loads the reels, control tables, lottery and casts,
    // CheckEffectScript declares the variables and timings and reads the script into it, and
    // CheckSaveFile loads the save data over the result. The later steps depend on the earlier
    // ones.
    CSlotMachine core_;
    CReachCollection collection_;
    // Set apart from coreLoaded_ because the effect script, the collection and the casts need just
    // the reels and can still be checked when the lottery fails. coreLoaded_ asks for reels,
    // lottery and casts together.
    bool reelsLoaded_ = false;
    bool coreLoaded_ = false;
};

// Taking the diagnostics empties the collector, so this belongs right after the reader whose file
// is passed in; called later, a message without a place would be put at another file. The result
// tells a caller whether the reader gave a reason of its own.
bool CMachineChecker::GameLines(const std::string& file, int32_t line) {
    const std::vector<kit::Diagnostic> found = log_.Take();
    for (const kit::Diagnostic& d : found) {
        const CheckSeverity severity =
            d.severity == kit::Severity::kError ? CheckSeverity::kError : CheckSeverity::kWarning;
        if (d.file.empty())
            Add(file, line, severity, d.text);
        else
            Add(d.file, d.line, severity, d.text);
    }
    return !found.empty();
}

// Follows a copy for one step: if entry 5 is a copy whose name is "2", the result is the type of
// entry 2. A copy that names itself, a later entry or another copy gives -1, so ExpectKind reports
// it as no usable entry.
int32_t CMachineChecker::ResolvedType(int32_t indexNo) const {
    if (indexNo < 0 || static_cast<size_t>(indexNo) >= entries_.size()) return -1;
    const DataListEntry& entry = entries_[static_cast<size_t>(indexNo)];
    if (entry.type != kDataCopy) return entry.type;
    int32_t source = -1;
    IReadCSVBase::StringToInt(entry.name, source);
    if (source < 0 || source >= indexNo) return -1;
    const int32_t type = entries_[static_cast<size_t>(source)].type;
    return type == kDataCopy ? -1 : type;
}

// Unlike ResolvedType this follows a chain of copies. The recursion ends because each step must go
// to a smaller IndexNo; a copy that names itself or a later entry gives an empty path.
std::string CMachineChecker::PathOf(int32_t indexNo) const {
    if (indexNo < 0 || static_cast<size_t>(indexNo) >= entries_.size()) return {};
    const DataListEntry& entry = entries_[static_cast<size_t>(indexNo)];
    if (entry.type == kDataCopy) {
        int32_t source = -1;
        IReadCSVBase::StringToInt(entry.name, source);
        return source >= 0 && source < indexNo ? PathOf(source) : std::string();
    }
    return Join(dir_, entry.name);
}

int32_t CMachineChecker::IndexOfKey(const std::string& key) const {
    // The const_cast is there because GetIndex is not a const method, while the lookups that use
    // it are. Callers take a negative result to mean that the system data does not give the name.
    return static_cast<int32_t>(const_cast<CGetSysDataFromCSV&>(sysData_).GetIndex(key));
}

// Falls back to the launch list so that a problem always has a file to be shown at. A path from
// here therefore does not prove that the name exists; code that must know asks IndexOfKey, as
// CheckMenu does.
std::string CMachineChecker::PathOfKey(const std::string& key) const {
    const std::string path = PathOf(IndexOfKey(key));
    return path.empty() ? launchPath_ : path;
}

// The message names just the first of `types`, so the order in the caller's list matters:
// {kDataImage, kDataPixelImage} accepts both but asks for a "picture". The range in the first
// message needs a non-empty list, which CheckLaunchList ensures before any later check runs.
bool CMachineChecker::ExpectKind(int32_t indexNo, std::initializer_list<int32_t> types,
                                 const std::string& file, int32_t line, const std::string& what) {
    const int32_t type = ResolvedType(indexNo);
    if (type < 0) {
        Error(file, line,
              kit::Format(_("%s: IndexNo %d is no entry of the launch list (it has %zu entries, 0 to %zu)"),
                          what.c_str(), indexNo, entries_.size(), entries_.size() - 1));
        return false;
    }
    if (std::find(types.begin(), types.end(), type) == types.end()) {
        // TRANSLATORS: the last two are kinds of entry ("picture", "sound", ...).
        Error(file, line,
              kit::Format(_("%s: IndexNo %d (%s) is a %s, not a %s"), what.c_str(), indexNo,
                          entries_[static_cast<size_t>(indexNo)].name.c_str(), KindName(type),
                          KindName(*types.begin())));
        return false;
    }
    return true;
}

// Looks at the first column alone and passes over blank lines and comments that start with ";" or
// "//". A word that resembles none of `words` gives no warning; only a likely misspelling does.
void CMachineChecker::WarnNearMisses(const std::string& path, const std::vector<std::string>& words) {
    for (const FileLine& line : ReadLines(path)) {
        // The conditional makes a temporary string in either case, and binding it to the const
        // reference keeps it alive to the end of the loop body.
        const std::string& word = line.fields.empty() ? std::string() : line.fields[0];
        if (word.empty() || word[0] == ';' || word.rfind("//", 0) == 0) continue;
        const std::string closest = ClosestWord(word, words);
        if (closest.empty()) continue;
        Warning(path, line.number,
                kit::Format(_("unknown command word \"%s\" (the line is skipped); did you mean \"%s\"?"),
                            word.c_str(), closest.c_str()));
    }
}

// The launch list: readable, every line an entry, every file there and not empty, every copy
// naming an earlier entry, entry 0 the system data.
bool CMachineChecker::CheckLaunchList() {
    CReadDataListGeterFromCSV reader;
    if (!reader.LoadFromFile(launchPath_)) {
        // The reader's own diagnostics are dropped here because the single error below takes their
        // place; left in the collector, they would turn up at the next file.
        log_.Take();
        Error(launchPath_, 0, _("the launch list cannot be read"));
        return false;
    }
    if (!reader.GetDataList(entries_)) {
        GameLines(launchPath_);
        Error(
            launchPath_, 0,
            _("a \"#MainFile\" line is malformed; every later IndexNo would shift, so nothing more is checked"));
        return false;
    }
    for (const DataListEntry& entry : entries_) entryLines_.push_back(entry.line);
    // Done before the test for an empty list, so that a list whose every line has the same
    // misspelled word gets the suggestion as well as the error that no entry was found.
    WarnNearMisses(launchPath_, {"#MainFile"});
    if (entries_.empty()) {
        Error(launchPath_, 0, _("the launch list has no \"#MainFile\" line; entry 0 must be the system data"));
        return false;
    }
    // A faulty entry is recorded and does not stop the check, so one run shows the problems of the
    // whole list. The later steps look at the same conditions again and pass over such entries.
    for (size_t i = 0; i < entries_.size(); ++i) CheckEntry(i);
    // This tests the type as written, without following copies, so a copy is refused here even if
    // it leads to a data file. The system data is read through handle 0 by all that follows, hence
    // the stop.
    if (entries_[0].type != kDataFile && entries_[0].type != kDataFileAlt) {
        Error(launchPath_, entryLines_.empty() ? 0 : entryLines_[0],
              _("entry 0 must be the system data, a data file (type 3), loaded at once"));
        return false;
    }
    return true;
}

// One entry of the launch list: a known type; a copy of an earlier entry that is no copy; else a
// file inside the machine folder that is there, regular and not empty.
void CMachineChecker::CheckEntry(size_t i) {
    const DataListEntry& entry = entries_[i];
    const int32_t line = i < entryLines_.size() ? entryLines_[i] : 0;
    // The range comes first because the steps below treat whatever is left as either a copy or a
    // file. No file is looked for under an entry of an unknown type.
    if (entry.type < 0 || entry.type > kDataFont) {
        Error(launchPath_, line, kit::Format(_("IndexNo %zu: the type %d is not 0 to 7"), i, entry.type));
        return;
    }
    if (entry.type == kDataCopy) {
        int32_t source = -1;
        IReadCSVBase::StringToInt(entry.name, source);
        // For entry 4 the names "4" and "7" are refused and "3" is accepted, unless entry 3 is
        // itself a copy. `source` starts at -1, so a name that leaves it untouched is refused too.
        if (source < 0 || static_cast<size_t>(source) >= i)
            Error(launchPath_, line,
                  kit::Format(_("IndexNo %zu: a copy must name an earlier IndexNo, not \"%s\""), i, entry.name.c_str()));
        else if (entries_[static_cast<size_t>(source)].type == kDataCopy)
            Error(launchPath_, line, kit::Format(_("IndexNo %zu: a copy of a copy (IndexNo %d)"), i, source));
        return;
    }
    // The place of the path is judged before the file system is asked about the file, so nothing
    // is reported about the existence or size of a file outside the folder.
    const kit::PathEscape escape = kit::CheckMachinePath(dir_, entry.name);
    if (escape != kit::PathEscape::kInside) {
        // Indexed by the value of kit::PathEscape, so the texts must stay in the order of that
        // enum. The empty first text belongs to the case that does not get here.
        static const char* const kWhy[] = {"", N_("it is an absolute path"), N_("it climbs out with \"..\""),
                                           N_("it leads out through a symbolic link")};
        Error(launchPath_, line,
              kit::Format(_("IndexNo %zu: \"%s\" names a file outside the machine folder (%s); the game does not "
                            "read it"),
                          i, kit::EscapeControls(entry.name).c_str(), kit::Translate(kWhy[static_cast<int32_t>(escape)])));
        refused_.insert(i);
        return;
    }
    const std::string path = Join(dir_, entry.name);
    std::error_code ec;
    // Something that exists without being a regular file, such as a folder, gets its own message;
    // the next branch then means that nothing is there. The std::error_code overloads report a
    // failure through `ec` where the others would throw.
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        Error(launchPath_, line,
              kit::Format(_("IndexNo %zu: \"%s\" is not a regular file"), i, kit::EscapeControls(entry.name).c_str()));
    } else if (!fs::is_regular_file(path, ec)) {
        // Names are used with their trailing white space, so "a.png " does not find "a.png". In a
        // printed message that blank is easy to miss, which is why the text points it out.
        const bool blankEnd = !entry.name.empty() && std::isspace(static_cast<unsigned char>(entry.name.back()));
        Error(launchPath_, line,
              kit::Format(blankEnd ? _("IndexNo %zu: \"%s\" does not exist (the name ends in white space, which is "
                                       "part of it)")
                                   : _("IndexNo %zu: \"%s\" does not exist"),
                          i, entry.name.c_str()));
    } else if (fs::file_size(path, ec) == 0) {
        Error(launchPath_, line, kit::Format(_("IndexNo %zu: \"%s\" is empty"), i, entry.name.c_str()));
    }
}

// Every entry loaded as the game loads it (all at once here), so that a file that is there but
// cannot be read as its type is found.
void CMachineChecker::LoadResources() {
    // The loader needs full paths and immediate loading, while messages and PathOf need the names
    // as written, so the changes go into a copy.
    std::vector<DataListEntry> toLoad = entries_;
    for (size_t i = 0; i < toLoad.size(); ++i) {
        DataListEntry& entry = toLoad[i];
        entry.asyncLoad = 0;
        // The entry stays in the list with an empty name; removing it would shift every later
        // IndexNo. A copy keeps its name unchanged, because that is the number of an entry and not
        // a path.
        if (refused_.count(i) != 0) entry.name.clear();  // said above; not read
        else if (entry.type != kDataCopy) entry.name = Join(dir_, entry.name);
    }
    kit::SetMachineFolder(dir_);
    table_.SetListFile(launchPath_);
    table_.LoadAll(toLoad);
    table_.CheckLoaded();
    const std::vector<kit::Diagnostic> reasons = log_.Take();  // said below, entry by entry, at the line
    for (size_t i = 0; i < entries_.size(); ++i) {
        const DataListEntry& entry = entries_[i];
        // Copies and entries of unknown type have been judged by CheckEntry, and models are not
        // tested for a handle here. What remains is expected to have one after loading.
        if (entry.type == kDataCopy || entry.type == kDataModel || entry.type < 0 || entry.type > kDataFont)
            continue;
        std::error_code ec;
        const std::string path = Join(dir_, entry.name);
        if (refused_.count(i) != 0 || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0)
            continue;  // said above
        // Measured before the handle is looked at, so a file that failed to load because it is too
        // large can get the size warning as well as the load error.
        WarnIfLargeOnceDecoded(i, path);
        if (table_.GetHandle(static_cast<uint32_t>(i)) == -1) {
            Error(launchPath_, i < entryLines_.size() ? entryLines_[i] : 0,
                  kit::Format(_("IndexNo %zu: \"%s\" cannot be loaded as a %s"), i, entry.name.c_str(),
                              KindName(entry.type)));
            // The kit's own reason (data that ends early, the decode budget), where it gave one.
            for (const kit::Diagnostic& reason : reasons)
                if (reason.text.find(path) != std::string::npos)
                    Error(launchPath_, i < entryLines_.size() ? entryLines_[i] : 0,
                          "IndexNo " + std::to_string(i) + ": " + reason.text);
        }
    }
    log_.Take();  // measuring the decoded sizes repeats what the loads said
}

// A picture or sound that takes more than 256 MB once decoded: players download machines from
// strangers, and a few such entries take a player's memory (the whole machine may hold 2 GB).
void CMachineChecker::WarnIfLargeOnceDecoded(size_t index, const std::string& path) {
    // That is 268,435,456 bytes. Exactly this size still passes, because only a larger one is
    // reported below; data files and fonts are not measured.
    constexpr int64_t kLarge = int64_t{256} << 20;
    const DataListEntry& entry = entries_[index];
    const bool picture = entry.type == kDataImage || entry.type == kDataPixelImage;
    if (!picture && entry.type != kDataSound) return;
    const int64_t bytes = picture ? kit::DecodedPictureBytes(path) : kit::DecodedSoundBytes(path);
    if (bytes <= kLarge) return;
    Warning(launchPath_, index < entryLines_.size() ? entryLines_[index] : 0,
            kit::Format(_("IndexNo %zu: \"%s\" takes %lld MB once decoded (more than 256 MB; the decoded pictures and "
                          "sounds of a whole machine may take %lld MB)"),
                        index, kit::EscapeControls(entry.name).c_str(),
                        static_cast<long long>((bytes + (1 << 20) - 1) >> 20),
                        static_cast<long long>(kit::detail::kDefaultDecodedBudget >> 20)));
}

void CMachineChecker::CheckSystemData() {
    // The system data is read twice: the game's reader supplies the IndexNo of each name, and the
    // plain lines supply the line numbers for messages. CheckLaunchList has made sure that entry 0
    // exists and is a data file.
    const std::string path = Join(dir_, entries_[0].name);
    sysData_.LoadFromHandle(table_.GetHandle(0));
    for (const FileLine& line : ReadLines(path)) {
        if (line.fields.size() >= 3 && line.fields[0] == "#sysData")
            sysDataLines_.emplace(line.fields[1], line.number);
        else if (line.fields.size() < 3 && !line.fields.empty() && line.fields[0] == "#sysData")
            Warning(path, line.number, _("a \"#sysData\" line needs three columns: #sysData,<name>,<IndexNo>"));
    }
    WarnNearMisses(path, {"#sysData", "#machineName"});
    std::vector<std::string> known;
    for (const SysDataName& name : SystemDataNames()) known.emplace_back(name.name);
    // A name the game does not ask for is left alone unless it is close to one it does, since a
    // machine may carry further names. ClosestWord gives nothing for an exact match, so the
    // correct names pass quietly.
    for (const auto& [name, line] : sysDataLines_) {
        const std::string closest = ClosestWord(name, known);
        if (!closest.empty())
            Warning(path, line,
                    kit::Format(_("the name \"%s\" is not one the game asks for; did you mean \"%s\"?"), name.c_str(),
                                closest.c_str()));
    }
    // Missing optional names are gathered into one warning at the end, so that a machine with a
    // small menu does not get a line for each. A missing required name is an error of its own.
    std::string optionalMissing;
    for (const SysDataName& name : SystemDataNames()) {
        const auto found = sysDataLines_.find(name.name);
        if (found == sysDataLines_.end()) {
            if (name.required)
                Error(path, 0,
                      kit::Format(_("the system data names no \"%s\" (%s); a machine needs it"), name.name,
                                  kit::Translate(name.role)));
            else
                optionalMissing += std::string(optionalMissing.empty() ? "" : ", ") + "\"" + name.name +
                                   "\" (" + kit::Translate(name.role) + ")";
            continue;
        }
        // The name has a line in the file, so what is left to check is where its number leads.
        // That error is placed at the line where the name first stands.
        const int32_t index = IndexOfKey(name.name);
        const std::string what = std::string("\"") + name.name + "\" (" + kit::Translate(name.role) + ")";
        switch (name.kind) {
            case SysDataKind::kDataFile:
                ExpectKind(index, {kDataFile, kDataFileAlt}, path, found->second, what);
                break;
            case SysDataKind::kPicture:
                ExpectKind(index, {kDataImage, kDataPixelImage}, path, found->second, what);
                break;
            case SysDataKind::kFont:
                ExpectKind(index, {kDataFont}, path, found->second, what);
                break;
        }
    }
    if (!optionalMissing.empty())
        Warning(path, 0,
                kit::Format(_("optional names the system data leaves out (the menu does without them): %s"),
                            optionalMissing.c_str()));
}

// The reels with their control tables, the lottery and the casts, with the game's readers.
bool CMachineChecker::CheckSlotCore() {
    // Each load is followed by GameLines with the file it read, which puts the reader's messages
    // at the right place. The reels come first because the control tables need their number and
    // the casts are loaded only after them.
    reelsLoaded_ = LoadReelSet(table_, sysData_, core_.reels, core_.reelWorkScreen);
    GameLines(PathOfKey("reelCha"));
    if (reelsLoaded_) {
        WarnNearMisses(PathOfKey("reelCha"), {"#O", "#C"});
        CheckStripLengths();
        // GameLines is asked only after a failed load, because of the &&. The general error is
        // added just when the reader left no message of its own, so a failure is never silent and
        // a known reason is not followed by a vaguer one.
        if (!core_.reelController.Load(table_, sysData_, static_cast<int32_t>(core_.reels.size())) &&
            !GameLines(PathOfKey("control"))) {
            Error(PathOfKey("control"), 0, _("the control file cannot be read"));
        }
    }
    // The lottery is loaded even when the reels failed, so that its problems appear in the same
    // run.
    const bool lottery = core_.LoadLottery(table_, sysData_, 1);
    GameLines(PathOfKey("flags"));
    const bool casts = reelsLoaded_ && core_.LoadCasts(table_, sysData_);
    if (reelsLoaded_) GameLines(PathOfKey("cast"));
    coreLoaded_ = reelsLoaded_ && lottery && casts;
    return coreLoaded_;
}

// Each reel reads its own number of symbols from its column of the strip file; the strip writer
// pads shorter strips to the longest with symbol 0, so a count that differs from the file's rows
// is worth a word.
void CMachineChecker::CheckStripLengths() {
    // Checks two kinds of line in the reel file: the pictures that "#C" lines name, and the symbol
    // count of each "#O" line against the size of its strip file. The reels themselves are already
    // loaded; this reads the text again to have line numbers.
    const std::string reelPath = PathOfKey("reelCha");
    for (const FileLine& line : ReadLines(reelPath)) {
        int32_t picture = 0;
        // A column that is not a plain number is passed over, because its value cannot be known
        // from the text alone.
        if (line.fields.size() >= 7 && line.fields[0] == "#C" && IsLiteral(line.fields[2], picture))
            ExpectKind(picture, {kDataImage, kDataPixelImage}, reelPath, line.number,
                       _("symbol picture (column 2)"));
        if (line.fields.size() < 6 || line.fields[0] != "#O") continue;
        int32_t reel = 0, stripIndex = -1, symbols = 0;
        IReadCSVBase::StringToInt(line.fields[1], reel);
        IReadCSVBase::StringToInt(line.fields[2], stripIndex);
        IReadCSVBase::StringToInt(line.fields[3], symbols);
        const std::string stripPath = PathOf(stripIndex);
        std::error_code ec;
        // A file that is missing, or a strip number that leads to no file, sets `ec` and the line
        // is skipped; the size would otherwise be a meaningless huge number.
        const auto bytes = static_cast<int64_t>(fs::file_size(stripPath, ec));
        if (ec) continue;
        if (bytes % 12 != 0)
            Warning(stripPath, 0,
                    kit::Format(_("the strip file is %lld bytes, not whole rows of three int32 (12 bytes)"),
                                static_cast<long long>(bytes)));
        // An incomplete last row is not counted: 258 bytes give 21 rows and the warning above
        // about the odd size. With 252 bytes and a count of 20 only the warning below appears.
        const int64_t rows = bytes / 12;
        if (symbols != rows)
            Warning(reelPath, line.number,
                    kit::Format(_("reel %d has %d symbols, but its strip file %s holds %lld rows (the strip writer "
                                  "pads shorter strips with symbol 0 to the longest)"),
                                reel, symbols, stripPath.c_str(), static_cast<long long>(rows)));
    }
}

// Every flag and held bonus the lottery can draw needs a control table; without one every press
// of such a game stops where it was pressed.
void CMachineChecker::CheckControlCoverage() {
    // Loads the machine a second time through the tools' own classes, which can list the flag and
    // bonus pairs that may be drawn. The search for a table is still made in the controller that
    // CheckSlotCore loaded, so this must run after it.
    CMachineFolder folder;
    std::string error;
    std::vector<kit::Diagnostic> problems;
    CMachineRules rules;
    const bool opened = folder.Open(dir_, launchList_, error);
    const bool loaded = opened && rules.Load(folder, 1, problems);
    log_.Take();  // the game's readers have said it above
    if (!loaded) {
        // When the rules cannot be loaded the pairs are unknown, so the reasons are given as
        // warnings and nothing is said about coverage.
        for (const kit::Diagnostic& d : problems) Warning(d.file, d.line, kit::Format(_("%s (the control cannot cover it)"), d.text.c_str()));
        return;
    }
    const std::string flagsPath = PathOfKey("flags");
    const std::string controlPath = PathOfKey("control");
    for (const ControlCase& c : rules.ControlCases()) {
        if (core_.reelController.FindRecord(c.flag, c.bonus) >= 0) continue;
        const int32_t line = c.flagRow >= 0 && static_cast<size_t>(c.flagRow) < rules.flagRowLines.size()
                                 ? rules.flagRowLines[static_cast<size_t>(c.flagRow)]
                                 : 0;
        Error(flagsPath, line,
              kit::Format(_("flag %d with bonus %d held can be drawn, but the control file %s has no table for it: "
                            "all 6 x 9261 press sequences of such a game stop where pressed"),
                          c.flag, c.bonus, controlPath.c_str()));
    }
}

bool CMachineChecker::CheckEffectScript() {
    const std::string path = PathOfKey("effect");
    const std::vector<FileLine> lines = ReadLines(path);
    WarnNearMisses(path, CReadEffectDataFromCSV::CommandWords());
    // The column check still runs without the reels, but with no list of built-in names, as those
    // come from the loaded core. The script itself is not handed to the game's reader, which works
    // on the timings set up for the reels.
    if (!reelsLoaded_) {
        CheckEffectResources(lines, path, false);
        Warning(path, 0, _("the effect script was not read: it needs the reels, which did not load"));
        return false;
    }
    // These three steps must come before the column check and the reading: the first sets up the
    // timings for the number of reels, and the last declares the variables whose names
    // CheckEffectResources collects.
    core_.timings.init(static_cast<int32_t>(core_.reels.size()));
    core_.ResetState();
    core_.stateExport.Declare(core_.variables);
    // The names are collected before the reader is handed the same core_.variables, so nothing
    // that reading adds to them can pass as built in.
    CheckEffectResources(lines, path, true);
    CReadEffectDataFromCSV reader;
    reader.LoadFromHandle(table_.GetHandle(static_cast<uint32_t>(IndexOfKey("effect"))));
    if (reader.text.empty()) {
        // An effect script that the system data does not name was reported by CheckSystemData, so
        // the error is added only when there is an entry to blame. Either way the result is false
        // and the save file is not checked.
        if (IndexOfKey("effect") >= 0) Error(path, 0, _("the effect script is empty or cannot be read"));
        return false;
    }
    // The effect data is needed just for the reading and is dropped at the end. What the reader
    // does to core_ stays, and the save file check relies on it.
    CEffectData data(core_.variables);
    const bool ok = reader.read(data, core_.variables, core_.timings, core_);
    if (ok) data.NoteIfNoCommand();
    GameLines(path);
    if (ok) return true;
    Warning(path, reader.lineNumber,
            _("the game stops reading the effect script at its first illegal line: it never reads or runs the "
              "lines after it"));
    return false;
}

// Every column of the script by its kind (ScriptCheck.h): names, and the IndexNos of pictures and
// sounds. The slot core's variables and timings are known once the reels loaded (`namesKnown`).
void CMachineChecker::CheckEffectResources(const std::vector<FileLine>& lines, const std::string& path,
                                           bool namesKnown) {
    std::vector<ScriptLine> script;
    for (const FileLine& line : lines) script.push_back({line.number, line.fields});
    ScriptBuiltins builtins;
    for (const auto& [name, value] : core_.variables.savedVariables()) builtins.variables.push_back(name);
    for (const std::string& name : CEffectTimingManager::BuiltinTimingNames()) {
        // A built-in timing that ends in "[i]" stands for one timing per reel: with three reels
        // "x[i]" becomes "x[0]", "x[1]" and "x[2]". The length is tested first because size() - 3
        // would wrap around for a shorter name.
        if (name.size() < 3 || name.compare(name.size() - 3, 3, "[i]") != 0) {
            builtins.timings.push_back(name);
            continue;
        }
        for (size_t reel = 0; reel < core_.reels.size(); ++reel)
            builtins.timings.push_back(name.substr(0, name.size() - 3) + "[" + std::to_string(reel) + "]");
    }
    // Handed to CheckScriptNames, which calls it for columns that hold an IndexNo. Kinds not named
    // here are taken as pictures, so a new kind of column with another entry type needs its own
    // branch.
    const auto checkIndex = [&](int32_t index, ColumnKind kind, int32_t line, const std::string& what) {
        if (kind == ColumnKind::kSound) ExpectKind(index, {kDataSound}, path, line, what);
        else if (kind == ColumnKind::kPixelPicture) ExpectKind(index, {kDataPixelImage}, path, line, what);
        else if (kind == ColumnKind::kFont) ExpectKind(index, {kDataFont}, path, line, what);
        else if (kind == ColumnKind::kDataFile) ExpectKind(index, {kDataFile, kDataFileAlt}, path, line, what);
        else ExpectKind(index, {kDataImage, kDataPixelImage}, path, line, what);
    };
    // Marks where this script's problems begin, so that the sort below leaves the earlier ones in
    // place. ExpectKind adds its errors straight to report_ while CheckScriptNames runs, and the
    // names it returns are appended afterwards. The stable sort keeps that order within one line.
    const size_t first = report_.problems.size();
    for (CheckProblem& problem : CheckScriptNames(script, path, namesKnown ? &builtins : nullptr, checkIndex))
        report_.problems.push_back(std::move(problem));
    // The IndexNo errors were added as they were found: all of them in line order.
    std::stable_sort(report_.problems.begin() + static_cast<std::ptrdiff_t>(first), report_.problems.end(),
                     [](const CheckProblem& a, const CheckProblem& b) { return a.line < b.line; });
}

bool CMachineChecker::CheckCollection() {
    // The picture columns are checked from the text first, so they are covered even when the reels
    // failed. The game's reader needs the number of reels and is skipped in that case.
    const std::string path = PathOfKey("collection");
    WarnNearMisses(path, {"#reelNum", "#listImg", "#secretImg", "#HazureNG", "#colle"});
    for (const FileLine& line : ReadLines(path)) {
        int32_t index = 0;
        if (line.fields.size() >= 2 && (line.fields[0] == "#listImg" || line.fields[0] == "#secretImg") &&
            IsLiteral(line.fields[1], index))
            ExpectKind(index, {kDataImage, kDataPixelImage}, path, line.number,
                       kit::Format(_("%s picture (column 1)"), line.fields[0].c_str()));
    }
    if (!reelsLoaded_) return false;
    const bool ok =
        collection_.Load(table_, IndexOfKey("collection"), static_cast<int32_t>(core_.reels.size()));
    GameLines(path);
    return ok;
}

// The menu's tables name pictures by IndexNo: each must be a picture.
void CMachineChecker::CheckMenu() {
    // The name is optional, so its absence is no problem here. The test is needed because
    // PathOfKey would otherwise hand back the launch list, and its lines would be read as this
    // table.
    if (IndexOfKey("howtoList") >= 0) {
        const std::string path = PathOfKey("howtoList");
        for (const FileLine& line : ReadLines(path)) {
            int32_t index = 0;
            if (line.fields.size() >= 2 && line.fields[0] == "#howto" && IsLiteral(line.fields[1], index))
                ExpectKind(index, {kDataImage, kDataPixelImage}, path, line.number,
                           kit::Format(_("%s picture (column 1)"), "#howto"));
        }
        WarnNearMisses(path, {"#howto"});
    }
    if (IndexOfKey("MenuBonusType") >= 0) {
        const std::string path = PathOfKey("MenuBonusType");
        for (const FileLine& line : ReadLines(path)) {
            int32_t index = 0;
            // The picture stands in column 2 here, so the line needs three fields, where a
            // "#howto" line needs two. A shorter line is skipped without a message.
            if (line.fields.size() >= 3 && line.fields[0] == "#bonusType" && IsLiteral(line.fields[2], index))
                ExpectKind(index, {kDataImage, kDataPixelImage}, path, line.number,
                           _("#bonusType icons (column 2)"));
        }
        WarnNearMisses(path, {"#bonusType"});
    }
}

// An existing save file must still fit the machine, or the game stops at start.
void CMachineChecker::CheckSaveFile() {
    const std::string path = Join(dir_, "playData.sav");
    std::error_code ec;
    // A machine without a save file has nothing to fit, so the check ends without a word.
    if (!fs::exists(path, ec)) return;
    if (!coreLoaded_) {
        Warning(path, 0, _("the save file was not checked: the slot core did not load"));
        return;
    }
    // Loads the save into the core and the collection just as they were built from the machine's
    // files, so a save that no longer fits shows up as a failed load. An empty folder name means
    // the current folder and is written as ".".
    if (LoadPlayData(core_, collection_, dir_.empty() ? "." : dir_) == PlayDataLoad::kFailed) {
        GameLines(path);
        Error(path, 0,
              _("the save file does not fit the machine any more: the game stops at start; delete it to start "
                "fresh"));
    }
    // Reached with messages left only when the load did not fail; those are dropped, as the save
    // can still be used.
    log_.Take();
}

// The order follows what each step needs: entries, then their handles, then the names that lead to
// the other files, then the core those files fill. A step that fails stops just the ones that
// build on it, so the report is as full as it can be.
MachineCheckReport CMachineChecker::Run() {
    if (!CheckLaunchList()) return report_;
    LoadResources();
    // Without the system data no other file can be found by name. The reason is already in the
    // report, from the check of the entry or from its loading.
    if (table_.GetHandle(0) == -1) return report_;
    CheckSystemData();
    const bool core = CheckSlotCore();
    if (core) CheckControlCoverage();
    const bool effect = CheckEffectScript();
    const bool collection = CheckCollection();
    CheckMenu();
    if (core)
        CheckBetRuleLines(core_.randomizer, core_.castTable, PathOfKey("flags"), PathOfKey("cast"),
                          report_.problems);
    CheckImageKeys(PathOfKey("effect"), report_.problems);  // every line, also after an illegal one
    // Loading a save needs the variables the script reading leaves in core_ and a loaded
    // collection; with either incomplete, a good save could look as if it did not fit.
    if (effect && collection) CheckSaveFile();
    log_.Take();
    return report_;
}

// The names the test reads must be data files of its own list (it reads the same system data).
bool CMachineChecker::CheckControlTestNames() {
    // RunControlTest does not go through CheckSystemData, so the line numbers of the names are
    // gathered here.
    const std::string path = Join(dir_, entries_[0].name);
    for (const FileLine& line : ReadLines(path))
        if (line.fields.size() >= 3 && line.fields[0] == "#sysData")
            sysDataLines_.emplace(line.fields[1], line.number);
    bool ok = true;
    for (const std::string& name : ControlTestDataNames()) {
        const auto found = sysDataLines_.find(name);
        const std::string what =
            kit::Format(_("\"%s\" in the reel-control test's list %s"), name.c_str(), launchList_.c_str());
        if (found == sysDataLines_.end()) {
            Error(path, 0, kit::Format(_("the system data names no \"%s\"; the reel-control test needs it"), name.c_str()));
            ok = false;
        } else {
            // ExpectKind stands before `ok` so that it runs for each name, also after an earlier
            // one failed; the other way round the && would skip it.
            ok = ExpectKind(IndexOfKey(name), {kDataFile, kDataFileAlt}, path, found->second, what) && ok;
        }
    }
    return ok;
}

MachineCheckReport CMachineChecker::RunControlTest() {
    if (!CheckLaunchList()) return report_;
    LoadResources();
    if (table_.GetHandle(0) == -1) return report_;
    sysData_.LoadFromHandle(table_.GetHandle(0));
    if (!CheckControlTestNames()) return report_;
    CGameState_ControlTestMain test;
    const bool started = test.Init(table_);
    // The outcome decides the severity, not the diagnostic itself: whatever was said during a
    // start that worked is a warning, and during one that failed an error. This is why the
    // messages do not go through GameLines.
    const CheckSeverity severity = started ? CheckSeverity::kWarning : CheckSeverity::kError;
    for (const kit::Diagnostic& d : log_.Take())
        Add(d.file.empty() ? launchPath_ : d.file, d.file.empty() ? 0 : d.line, severity, d.text);
    if (!started)
        Error(launchPath_, 0, _("the reel-control test (--control-test) cannot start with this launch list"));
    return report_;
}

}  // namespace

MachineCheckReport CheckMachine(const std::string& dir, const std::string& launchList) {
    MachineCheckReport report;
    {
        // The inner block ends the first checker, and with it its loaded entries, before the
        // second one loads its own list. The report is copied out first because it belongs to the
        // checker.
        CMachineChecker checker(dir, launchList);
        report = checker.Run();
    }
    std::error_code ec;
    // The main list is enough to play, so a missing test list is a warning. The test is then
    // skipped, which avoids a second error about a list that cannot be read.
    if (!fs::exists(Join(dir, launchlist::kControlTestList), ec)) {
        report.problems.push_back({Join(dir, launchlist::kControlTestList), 0, CheckSeverity::kWarning,
                                   _("the machine has no launch list for the reel-control test: "
                                     "--control-test cannot start")});
        return report;
    }
    CMachineChecker test(dir, launchlist::kControlTestList);
    // Taking the member directly from the returned report keeps the whole report alive for the
    // loop.
    for (const CheckProblem& p : test.RunControlTest().problems) {
        // The test reads the game's own files: what the game's check said is not said twice.
        const bool said =
            std::any_of(report.problems.begin(), report.problems.end(), [&](const CheckProblem& q) {
                // The severity is not compared, so a problem found by both runs keeps the one it
                // got first. Problems added from the test are in the searched list too, which also
                // removes repeats within the test's own report.
                return q.file == p.file && q.line == p.line && q.message == p.message;
            });
        if (!said) report.problems.push_back(p);
    }
    return report;
}
