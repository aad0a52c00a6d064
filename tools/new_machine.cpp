// pachislot-new: starts a new machine from the tutorial's finished machine, under a name of its
// own, so that an author begins from a machine that checks clean and plays.
//
//     pachislot-new DIR [NAME]
//
// Exit code 0 when the machine was made, 1 when DIR holds something already or cannot be
// written (nothing is left behind) or no template is found, 2 on a bad command line or a bad name.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "newmachine/NewMachine.h"

#ifndef PACHISLOT_VERSION
#define PACHISLOT_VERSION "0.0.0"
#endif
// The installed template seen from the installed program's folder, and the source tree's.
#ifndef PACHISLOT_TEMPLATE_FROM_BIN
#define PACHISLOT_TEMPLATE_FROM_BIN "../share/pachislot/template"
#endif
#ifndef PACHISLOT_SOURCE_TEMPLATE
#define PACHISLOT_SOURCE_TEMPLATE ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgram = "pachislot-new";

void PrintUsage(FILE* out) {
    std::fprintf(out,
                 "usage: pachislot-new DIR [NAME]\n"
                 "Makes a new machine in folder DIR (new, or empty) from the tutorial's finished machine:\n"
                 "three reels, wins, sounds, a bonus with its reach and the menu. NAME (default: the\n"
                 "folder's name) becomes the machine's name, shown in the game's window title.\n"
                 "  --help     this text\n"
                 "  --version  the version\n"
                 "Exit code: 0 made, 1 DIR is not empty or cannot be written, 2 bad usage.\n");
}

int Fail(int code, const std::string& text) {
    std::fprintf(stderr, "%s: error: %s\n", kProgram, text.c_str());
    if (code == 2) std::fprintf(stderr, "Try '%s --help'.\n", kProgram);
    return code;
}

fs::path OwnFile(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0, ec) : self;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> operands;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", kProgram, PACHISLOT_VERSION);
            return 0;
        }
        if (arg == "--") {
            operands.insert(operands.end(), argv + i + 1, argv + argc);
            break;
        }
        if (arg.size() > 1 && arg[0] == '-') return Fail(2, "unknown option " + arg);
        operands.push_back(arg);
    }
    if (operands.empty()) return Fail(2, "which folder? (pachislot-new DIR [NAME])");
    if (operands.size() > 2) return Fail(2, "one folder and one name only");
    const fs::path dir = operands[0];
    const std::string name = operands.size() > 1 ? operands[1] : newmachine::DefaultName(dir);
    const std::string problem = newmachine::NameProblem(name);
    if (!problem.empty()) return Fail(2, "the name \"" + name + "\" cannot be a machine's name: " + problem);

    const fs::path templateDir =
        newmachine::FindTemplate(OwnFile(argv[0]), PACHISLOT_TEMPLATE_FROM_BIN, PACHISLOT_SOURCE_TEMPLATE);
    if (templateDir.empty()) return Fail(1, "the template machine is not installed (share/pachislot/template)");
    const newmachine::Result result = newmachine::Make(templateDir, dir, name);
    if (result.failure != newmachine::Failure::kNone) return Fail(1, result.error);
    std::printf("%s: \"%s\" made from %s\n", dir.string().c_str(), name.c_str(), templateDir.string().c_str());
    std::printf("Check it:  pachislot-check %s\nPlay it:   pachislot --machine %s\n", dir.string().c_str(),
                dir.string().c_str());
    return 0;
}
