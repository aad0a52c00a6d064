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

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "newmachine/NewMachine.h"
#include "platform/kit.h"

// The installed template seen from the installed program's folder, and the source tree's.
#ifndef PACHISLOT_TEMPLATE_FROM_BIN
#define PACHISLOT_TEMPLATE_FROM_BIN "../share/pachislot/template"
#endif
#ifndef PACHISLOT_SOURCE_TEMPLATE
#define PACHISLOT_SOURCE_TEMPLATE ""
#endif

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramName = "pachislot-new";

constexpr cli::ProgramInfo kProgram{
    kProgramName, N_("DIR [NAME]"),
    N_("Makes a new machine in folder DIR (new, or empty) from the tutorial's finished machine:\n"
       "three reels, wins, sounds, a bonus with its reach and the menu. NAME (default: the\n"
       "folder's name) becomes the machine's name, shown in the game's window title."),
    N_("Exit code: 0 made, 1 DIR is not empty or cannot be written, 2 bad usage.")};

using Operands = std::vector<std::string>;

std::string ApplyOperand(Operands& operands, const std::string& operand) {
    operands.push_back(operand);
    return "";
}

int Fail(int code, const std::string& text) {
    if (code == cli::kUsageError) return cli::UsageError(kProgram, text);
    std::fprintf(stderr, _("%s: error: %s\n"), kProgramName, text.c_str());
    return code;
}

fs::path OwnFile(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute(argv0, ec) : self;
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Operands operands;
    const cli::Parsed parsed = cli::ParseOperands(cli::Arguments(argc, argv), operands, ApplyOperand);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram)); code >= 0) return code;
    if (operands.empty()) return Fail(2, _("which folder? (pachislot-new DIR [NAME])"));
    if (operands.size() > 2) return Fail(2, _("one folder and one name only"));
    const fs::path dir = operands[0];
    const std::string name = operands.size() > 1 ? operands[1] : newmachine::DefaultName(dir);
    const std::string problem = newmachine::NameProblem(name);
    if (!problem.empty()) return Fail(2, kit::Format(_("the name \"%s\" cannot be a machine's name: %s"), name.c_str(), problem.c_str()));

    const fs::path templateDir =
        newmachine::FindTemplate(OwnFile(argv[0]), PACHISLOT_TEMPLATE_FROM_BIN, PACHISLOT_SOURCE_TEMPLATE);
    if (templateDir.empty()) return Fail(1, _("the template machine is not installed (share/pachislot/template)"));
    const newmachine::Result result = newmachine::Make(templateDir, dir, name);
    if (result.failure != newmachine::Failure::kNone) return Fail(1, result.error);
    std::printf(_("%s: \"%s\" made from %s\n"), dir.string().c_str(), name.c_str(), templateDir.string().c_str());
    std::printf(_("Check it:  pachislot-check %s\nPlay it:   pachislot --machine %s\n"), dir.string().c_str(),
                dir.string().c_str());
    return 0;
}
