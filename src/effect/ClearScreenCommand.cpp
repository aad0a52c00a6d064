#include "effect/ClearScreenCommand.h"

#include "effect/EffectVarManager.h"
#include "effect/ErrClass.h"
#include "platform/kit.h"

bool ClearScreenCommand::parse(const std::vector<std::string>& columns) {
    if (columns.size() < 2) return false;
    screenName = columns[1];
    return true;
}

namespace {

// Clears screen `handle`; the main-screen marker stands for mainScreen.
bool ClearScreen(int32_t handle, int32_t mainScreen) {
    if (handle == CEffectVarManager::kMainScreen) handle = mainScreen;
    // A screen the kit could not make (handle 0 or -1) is not a target; clearing anyway would
    // wipe whatever was the target before.
    if (kit::SetDrawTarget(handle) != 0) return false;
    kit::ClearDrawTarget();
    return true;
}

}  // namespace

bool ClearScreenCommand::run(const CEffectVarManager& vars, int32_t mainScreen) const {
    return ReportedOr(false, [&] { return ClearScreen(vars.findScreen(screenName), mainScreen); });
}
