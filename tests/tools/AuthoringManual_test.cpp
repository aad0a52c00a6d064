// The authoring manual (docs/authoring/) is kept complete and true: every command word the script
// reader accepts, every variable the slot core publishes, every built-in timing and every
// system-data name has its entry, and every script example marked as such reads as the text says.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <regex>
#include <sstream>

#include "effect/EffectTimingManager.h"
#include "machinecheck/MachineCheck.h"
#include "platform/kit.h"
#include "render/EffectCommandSchema.h"
#include "render/ReadEffectDataFromCSV.h"
#include "slot/SlotStateExport.h"
#include "slot/SlotStateTable.h"
#include "support/TestWorkDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kManual = fs::path(PACHISLOT_SOURCE_DIR) / "docs/authoring";
const fs::path kFixture = fs::path(PACHISLOT_SOURCE_DIR) / "tests/fixtures/game";

// Returns the whole file unchanged, or an empty string when it can't be opened; the reference
// tests assert on the empty text so that a missing page is reported as such.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A name as the reference writes it: an index in brackets becomes a letter ("modeLim[0]" ->
// "modeLim[i]"), so one entry stands for all indexes.
std::regex EntryPattern(const std::string& name, const std::string& prefix, const std::string& suffix) {
    std::string pattern;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '[') {
            pattern += "\\[[a-z]\\]";
            // Jumps to the closing bracket, and the loop's own increment then steps past it, so
            // the digits between are dropped. Every '[' in a name needs its ']'.
            i = name.find(']', i);
            continue;
        }
        // Escapes characters with a meaning in a regex, so that the rest of the name matches only
        // itself.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
        pattern += c;
    }
    // prefix and suffix go in unescaped, as they are regex text already.
    return std::regex(prefix + pattern + suffix);
}

TEST(AuthoringManual, EveryCommandWordHasAnEntry) {
    const std::string text = Read(kManual / "reference/effect-script.md");
    ASSERT_FALSE(text.empty());
    // The newlines on both sides make the word a whole third-level heading: a mention in running
    // text, a deeper heading or a longer word that begins the same does not count.
    for (const std::string& word : CReadEffectDataFromCSV::CommandWords())
        EXPECT_NE(text.find("\n### `" + word + "`\n"), std::string::npos) << word;
}

// Each command's entry under "Every command" holds its columns as the schema gives them: number,
// name, kind and lines, in the reader's order.
TEST(AuthoringManual, EveryCommandEntryListsTheSchemaColumns) {
    const std::string text = Read(kManual / "reference/effect-script.md");
    for (const CommandSchema& schema : EffectCommandSchemas()) {
        const std::string heading = "\n### `" + std::string(schema.word) + "`\n";
        const size_t begin = text.find(heading);
        ASSERT_NE(begin, std::string::npos) << schema.word;
        const size_t end = text.find("\n### ", begin + heading.size());
        const std::string entry = text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        EXPECT_NE(entry.find("\n\n" + EffectSchemaMarkdownTable(schema)), std::string::npos)
            << schema.word << " should list:\n" << EffectSchemaMarkdownTable(schema) << "entry:\n" << entry;
    }
}

// Takes each list of names from the code itself, so a newly added name fails here until the manual
// has a table row for it. The name must fill the first cell of the row, in backticks: an entry for
// "betNum" would not serve for a name "bet".
TEST(AuthoringManual, EveryPublishedVariableBuiltinTimingAndSystemDataNameHasAnEntry) {
    const struct {
        const char* file;
        std::vector<std::string> names;
    } kLists[] = {
        {"reference/variables.md",
         [] {
             std::vector<std::string> names;
             for (const auto& [name, start] : CSlotStateExport::Declarations()) names.push_back(name);
             return names;
         }()},
        {"reference/timings.md", CEffectTimingManager::BuiltinTimingNames()},
        {"reference/files.md",
         [] {
             std::vector<std::string> names;
             for (const SysDataName& name : SystemDataNames()) names.emplace_back(name.name);
             return names;
         }()},
    };
    for (const auto& list : kLists) {
        const std::string text = Read(kManual / list.file);
        ASSERT_FALSE(text.empty()) << list.file;
        for (const std::string& name : list.names)
            EXPECT_TRUE(std::regex_search(text, EntryPattern(name, "\\n\\| `", "` \\|")))
                << list.file << ": " << name;
    }
}

// The variables reference lists exactly the variables the slot core declares, each once (an
// indexed name once for all its indexes), with its start value, and marks "read back" exactly
// those the game reads back every frame.
TEST(AuthoringManual, VariablesTableMatchesTheSlotStateTable) {
    const std::string text = Read(kManual / "reference/variables.md");
    static const std::regex kRow("\\n\\| `([A-Za-z0-9]+)(\\[[a-z]\\])?` \\| (-?[0-9]+) \\| ([^\\n]*) \\|(?=\\n)");
    std::map<std::string, std::pair<int32_t, bool>> manual;  // base name -> start, read back
    for (std::sregex_iterator it(text.begin(), text.end(), kRow), end; it != end; ++it) {
        const bool readBack = (*it)[4].str().rfind("**read back**", 0) == 0;
        EXPECT_TRUE(manual.emplace((*it)[1].str(), std::pair(std::stoi((*it)[3].str()), readBack)).second)
            << "listed twice: " << (*it)[1];
    }
    std::map<std::string, std::pair<int32_t, bool>> code;
    for (const SlotStateRowInfo& row : kSlotStateRows) {
        if (row.publish == SlotPublish::kHidden) continue;
        const bool readBack = row.publish == SlotPublish::kReadBack || std::string(row.name) == "collectionFlag";
        code.emplace(row.name, std::pair(row.variableStart, readBack));
    }
    // Every declared name comes from one of the rows, with the row's start value.
    for (const auto& [name, start] : CSlotStateExport::Declarations()) {
        const auto it = code.find(name.substr(0, name.find('[')));
        ASSERT_NE(it, code.end()) << name;
        EXPECT_EQ(it->second.first, start) << name;
    }
    EXPECT_EQ(manual, code);
    for (const auto& [name, entry] : code) {
        const auto it = manual.find(name);
        if (it == manual.end()) {
            ADD_FAILURE() << "variables.md has no row for " << name;
        } else {
            EXPECT_EQ(it->second.first, entry.first) << name << ": start value";
            EXPECT_EQ(it->second.second, entry.second) << name << ": read back";
        }
    }
}

// An example block: ```effect-example (reads without error) or ```effect-error whose first line
// is "; expect: <text of the error>".
struct Example {
    std::string file;
    std::string body;
    std::string expected;  // empty: no error
};

// Gathers the marked blocks from every .md file below the manual folder, at any depth. A block
// with a malformed expect line is reported but still collected.
std::vector<Example> Examples() {
    std::vector<Example> examples;
    // [\s\S] is used because '.' does not match a newline here, and the lazy *? ends a block at
    // its first closing fence instead of running on to the last one in the file.
    static const std::regex kBlock("```(effect-example|effect-error)\\n([\\s\\S]*?)```");
    for (const auto& entry : fs::recursive_directory_iterator(kManual)) {
        if (entry.path().extension() != ".md") continue;
        const std::string text = Read(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), kBlock), end; it != end; ++it) {
            Example e{entry.path().lexically_relative(kManual).string(), (*it)[2].str(), ""};
            if ((*it)[1] == "effect-error") {
                const size_t eol = e.body.find('\n');
                const std::string first = e.body.substr(0, eol);
                // rfind with position 0 can match only at the start of the line, so this is a
                // prefix test.
                EXPECT_EQ(first.rfind("; expect: ", 0), 0u) << e.file << ": " << first;
                e.expected = first.substr(std::string("; expect: ").size());
            }
            examples.push_back(std::move(e));
        }
    }
    return examples;
}

// Appends each example in turn to the script of a copied fixture machine and runs the machine
// check on the result. A plain example must give no errors at all; an error example must give one
// that contains the expected text, and other errors beside it are tolerated.
TEST(AuthoringManual, ScriptExamplesReadAsTheTextSays) {
    kit::SelectBackend(kit::Backend::Headless);
    ASSERT_EQ(kit::KitInit(), 0);
    const std::vector<Example> examples = Examples();
    // Guards against an empty harvest, for instance after a change of the fence names, with which
    // the loop below would pass without checking anything.
    EXPECT_GE(examples.size(), 5u);
    const fs::path dir = fs::path(testsupport::WorkDir()) / "manual_examples";
    // The copy fails on files that already exist, so a folder left at the same path has to go
    // first.
    fs::remove_all(dir);
    fs::copy(kFixture, dir, fs::copy_options::recursive);
    const fs::path script = dir / "data/effect/effect.csv";
    // Read once before the loop, so each example is added to the fixture's own script and never
    // sees the examples before it.
    const std::string base = Read(script);
    for (const Example& e : examples) {
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before CheckMachine reads it.
        std::ofstream(script, std::ios::binary | std::ios::trunc) << base << e.body;
        const MachineCheckReport report = CheckMachine(dir.string());
        std::string errors;
        for (const CheckProblem& p : report.problems)
            if (p.severity == CheckSeverity::kError) errors += FormatProblem(p) + "\n";
        if (e.expected.empty())
            EXPECT_EQ(errors, "") << e.file << ":\n" << e.body;
        else
            EXPECT_NE(errors.find(e.expected), std::string::npos) << e.file << ":\n"
                                                                  << e.body << "\n"
                                                                  << errors;
    }
    kit::KitEnd();
}

}  // namespace
