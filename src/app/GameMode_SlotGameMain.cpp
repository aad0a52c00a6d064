/*
 * Supplies the slot game's launch list, log texts and main state to the base mode, which loads and
 * drives them. The mode owns one aid session and lends it by pointer to the main state, so the
 * player's choices outlast a state replaced after a play-data reset.
 */
#include "app/GameMode_SlotGameMain.h"

#include <filesystem>
#include <vector>

#include "app/GameState_SlotGameMain.h"
#include "app/PlayerOptions.h"
#include "data/LaunchLists.h"
#include "data/ReadCSVBase.h"
#include "platform/kit.h"

namespace {

constexpr const char* kProgramName = "pachislot";

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    // Text that is all blanks ends here, because npos is no valid start for substr.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string SlotGameWindowTitle(const std::string& sysDataText, const std::string& folderName) {
    IReadCSVBase reader;
    reader.text = sysDataText;
    std::string name;
    std::vector<std::string> fields;
    // A blank name does not end the search, so the first non-blank one wins.
    while (name.empty() && !reader.IsEnd()) {
        fields.clear();
        reader.SplitLine(fields);
        if (fields.size() >= 2 && fields[0] == "#machineName") name = Trimmed(fields[1]);
    }
    if (name.empty()) name = folderName;
    return name.empty() ? kProgramName : name + " - " + kProgramName;
}

CGameMode_SlotGameMain::CGameMode_SlotGameMain() {
    session_.choices = ChoicesFrom(CPlayerOptions_S::GetInstance().values);
}

bool CGameMode_SlotGameMain::Init() {
    const bool ok = IGameModeBase::Init();
    IReadCSVBase sysData;
    // Must follow the base Init, which fills the table; without a table, -1 stands in for the
    // handle.
    sysData.LoadFromHandle(dataList ? dataList->GetHandle(0) : -1);
    // With the error code, a failed lookup gives an empty folder instead of throwing, and the
    // title can fall back to "pachislot" alone.
    std::error_code error;
    const std::string folder = std::filesystem::current_path(error).filename().string();
    kit::SetWindowTitle(SlotGameWindowTitle(sysData.text, folder).c_str());
    return ok;
}

const char* CGameMode_SlotGameMain::LaunchListPath() const { return launchlist::kGameMainList; }

const IGameModeBase::Messages& CGameMode_SlotGameMain::GetMessages() const {
    static constexpr Messages kMessages = {
        "ゲーム本体の初期化中にエラーが発生しました。",
        "ゲーム画面描画中にエラーが発生しました。",
        "ゲーム本体の処理中にエラーが発生しました。",
    };
    return kMessages;
}

std::unique_ptr<IGameStateBase> CGameMode_SlotGameMain::MakeMainState() {
    return std::make_unique<CGameState_SlotGameMain>(&session_);
}
