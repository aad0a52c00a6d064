// The key table (app/KeyTable.h) against the places that list or read keys outside the app layer:
// the kit's gamepad lines, `pachislot --help`, the manual page and docs/playing.md.
#include "app/KeyTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/gamepad_buttons.h"

namespace {

std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::filesystem::path(PACHISLOT_SOURCE_DIR) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kit's gamepad lines: button (by its SDL name) and the key it holds.
struct PadLine {
    std::string button;
    int32_t key;
};

std::vector<PadLine> KitPadLines() {
    std::vector<PadLine> lines;
#define KIT_TEST_PAD_LINE(sdl, web, key) lines.push_back({#sdl, kit::KEY_##key});
    KIT_ENUMERATE_PAD_BUTTONS(KIT_TEST_PAD_LINE)
#undef KIT_TEST_PAD_LINE
    return lines;
}

const std::map<std::string, PadButton> kButtonBySdlName = {
    {"A", PadButton::kA},
    {"B", PadButton::kB},
    {"X", PadButton::kX},
    {"Y", PadButton::kY},
    {"LEFTSHOULDER", PadButton::kLeftShoulder},
    {"RIGHTSHOULDER", PadButton::kRightShoulder},
    {"START", PadButton::kStart},
    {"BACK", PadButton::kBack},
    {"DPAD_UP", PadButton::kDpadUp},
    {"DPAD_DOWN", PadButton::kDpadDown},
    {"DPAD_LEFT", PadButton::kDpadLeft},
    {"DPAD_RIGHT", PadButton::kDpadRight},
};

bool Lists(const KeyRow& row, PadButton button) {
    for (PadButton b : row.buttons) {
        if (b == button) return true;
    }
    return false;
}

// Every gamepad line of the kit is in the table, on a row of the key it holds; and every button
// the table names holds one of its row's keys.
TEST(KeyTable, TheGamepadButtonsAreTheKitsLines) {
    std::map<PadButton, int32_t> keyOf;
    for (const PadLine& line : KitPadLines()) {
        SCOPED_TRACE(line.button);
        ASSERT_TRUE(kButtonBySdlName.count(line.button)) << "a button the table has no name for";
        const PadButton button = kButtonBySdlName.at(line.button);
        keyOf[button] = line.key;
        bool found = false;
        for (const KeyRow& row : kKeyRows) found = found || (Lists(row, button) && IsKeyOf(row.action, line.key));
        EXPECT_TRUE(found) << "no row lists this button with the key it holds";
    }
    for (const KeyRow& row : kKeyRows) {
        for (PadButton button : row.buttons) {
            if (button == PadButton::kNone) continue;
            SCOPED_TRACE(row.does);
            ASSERT_TRUE(keyOf.count(button)) << kPadButtonNames[static_cast<size_t>(button)] << " is no kit line";
            EXPECT_TRUE(IsKeyOf(row.action, keyOf.at(button))) << kPadButtonNames[static_cast<size_t>(button)];
        }
    }
}

// A key does one thing per group: two rows of a group with the same key would say two things.
TEST(KeyTable, NoKeyIsTwiceInAGroup) {
    std::set<std::pair<KeyGroup, int32_t>> seen;
    for (const KeyRow& row : kKeyRows) {
        for (int32_t key : row.keys) {
            if (key == kNoKey) continue;
            EXPECT_TRUE(seen.insert({row.group, key}).second) << row.does << ": key " << key;
        }
    }
}

// What a page must say of a row: its keys and what they do (and its gamepad buttons in brackets).
std::string RowText(const KeyRow& row) {
    const std::string pad = PadButtonsText(row);
    return std::string(row.does) + (pad.empty() ? "" : " [" + pad + "]");
}

TEST(KeyTable, HelpListsEveryRowUnderItsGroup) {
    const std::string help = HelpText();
    for (const KeyRow& row : kKeyRows) {
        const size_t group = help.find("  " + std::string(kKeyGroupNames[static_cast<size_t>(row.group)]) + "\n");
        ASSERT_NE(group, std::string::npos) << kKeyGroupNames[static_cast<size_t>(row.group)];
        const size_t at = help.find(RowText(row) + "\n", group);
        EXPECT_NE(at, std::string::npos) << row.does;
        EXPECT_NE(help.rfind(row.label, at), std::string::npos) << row.label;
    }
}

// The manual page without its escapes: "\-" is "-".
std::string ManPage() {
    std::string text = ReadSource("man/pachislot.6"), plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') continue;
        plain += text[i];
    }
    return plain;
}

// The option names of `pachislot --help`: the first word of each line starting with "  --".
std::vector<std::string> HelpOptions() {
    std::vector<std::string> names;
    std::istringstream in(HelpText());
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  --", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

TEST(KeyTable, TheManualPageListsEveryKeyAndEveryOption) {
    const std::string man = ManPage();
    for (const KeyRow& row : kKeyRows) {
        const std::string entry = ".B \"" + std::string(row.label) + "\"\n" + RowText(row) + "\n";
        EXPECT_NE(man.find(entry), std::string::npos) << "man/pachislot.6 lacks the key row\n" << entry;
    }
    const std::vector<std::string> options = HelpOptions();
    EXPECT_GE(options.size(), 8u);
    for (const std::string& option : options) {
        const bool listed = man.find("\n.B " + option + "\n") != std::string::npos ||
                            man.find("\n.BI " + option + " ") != std::string::npos;
        EXPECT_TRUE(listed) << "man/pachislot.6 has no entry for " << option;
    }
}

// docs/playing.md: a table row "| keys | gamepad buttons | what they do |" per key, and a row of
// its command-line table per option.
TEST(KeyTable, ThePlayersReferenceListsEveryKeyAndEveryOption) {
    const std::string doc = ReadSource("docs/playing.md");
    ASSERT_FALSE(doc.empty());
    for (const KeyRow& row : kKeyRows) {
        const std::string line = "| " + std::string(row.label) + " | " + PadButtonsText(row) + " | " + row.does + " |\n";
        EXPECT_NE(doc.find(line), std::string::npos) << "docs/playing.md lacks the key row\n" << line;
    }
    for (const std::string& option : HelpOptions())
        EXPECT_NE(doc.find("\n| `" + option), std::string::npos) << "docs/playing.md has no row for " << option;
}

}  // namespace
