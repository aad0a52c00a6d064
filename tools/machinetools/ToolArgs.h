// ToolArgs.h: command-line pieces the analysis tools share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/TextColumns.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"

// The --launch-list row of the analysis tools' option tables; the default is written out so that
// the translators see it.
inline constexpr const char* kLaunchListHelp = N_("the launch list within DIR (default: data/launchData/gameMain.act)");
static_assert(std::string_view(kLaunchListHelp).find("(default: " PACHISLOT_GAME_MAIN_LIST ")") !=
              std::string_view::npos);

// A list of settings like "1-6" or "1,4,6". False for an empty list, a part that is no number
// and a range that runs backwards.
bool ParseSettings(const std::string& text, std::vector<int32_t>& out);

// The setters of the option rows the analysis tools share, for options with `machine`,
// `launchList` and `settings`: --machine DIR, --launch-list PATH, --settings LIST.
template <typename Options>
std::string ApplyMachine(Options& o, const std::string& v) {
    o.machine = v;
    return "";
}
template <typename Options>
std::string ApplyLaunchList(Options& o, const std::string& v) {
    o.launchList = v;
    return "";
}
template <typename Options>
std::string ApplySettings(Options& o, const std::string& v) {
    return ParseSettings(v, o.settings) ? "" : kit::Format(_("bad --settings %s"), v.c_str());
}

// "1/315.1" for a probability above 0, "-" otherwise.
std::string OneIn(double probability);

// Text lined up by the columns it takes in a terminal (cli/TextColumns.h).
using cli::DisplayWidth;
using cli::Pad;
