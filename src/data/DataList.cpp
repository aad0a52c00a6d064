// The resource table: loading the launch list's entries, checking background loads, resolving
// copies, handing out handles and releasing them.
#include "data/DataList.h"

#include "platform/kit.h"

namespace {

constexpr uint32_t kLastType = kDataFont;

bool IsBadType(int32_t type) { return static_cast<uint32_t>(type) > kLastType; }

bool LoadsSomething(int32_t type) { return type != kDataCopy && !IsBadType(type); }

}  // namespace

void CDataList::LogFailedLoad(int32_t indexNo, const DataListEntry& entry) const {
    const kit::DiagnosticPlace place = PlaceOf(entry);
    kit::LogFormat("IndexNo.%d,ファイル名\"%s\"の読み込みに失敗しました。", indexNo, entry.name.c_str());
}

bool CDataList::LoadLaunchList(const std::string& path) {
    listFile_ = path;
    confined_ = true;
    CReadDataListGeterFromCSV reader;
    if (!reader.LoadFromFile(path)) return false;
    std::vector<DataListEntry> entries;
    if (!reader.GetDataList(entries)) return false;
    return LoadAll(entries);
}

int32_t CDataList::StartLoad(const DataListEntry& entry) {
    const char* path = entry.name.c_str();
    switch (entry.type) {
        case kDataImage:
            return kit::LoadImage(path, 0);
        case kDataSound:
            kit::SetSoundKeepMode(entry.soundKeepMode);
            return kit::LoadSound(path, 3, -1);
        case kDataModel:
            return kit::LoadModel(path);
        case kDataFile:
        case kDataFileAlt: {
            const int32_t file = kit::FileOpen(path, 0);
            return file == 0 ? -1 : file;
        }
        case kDataPixelImage:
            return kit::LoadPixelImage(path);
        case kDataFont:
            return kit::LoadFont(path, 0);
        default:
            return -1;  // a Copy loads nothing
    }
}

bool CDataList::LoadAll(const std::vector<DataListEntry>& entries) {
    bool result = true;
    for (const DataListEntry& source : entries) {
        const int32_t i = static_cast<int32_t>(entries_.size());
        entries_.push_back(source);
        DataListEntry& entry = entries_.back();
        entry.handle = -1;
        kit::SetAsyncLoading(entry.asyncLoad != 0);
        const kit::DiagnosticPlace place = PlaceOf(entry);
        if (confined_ && LoadsSomething(entry.type)) {
            const kit::PathEscape escape = kit::CheckMachinePath(kit::MachineFolder(), entry.name);
            if (escape != kit::PathEscape::kInside) {
                kit::LogFormat("IndexNo.%d,ファイル名\"%s\"はマシンのフォルダの外を指すので読みません（%s）。", i,
                               kit::EscapeControls(entry.name).c_str(), kit::PathEscapeWords(escape));
                continue;
            }
        }
        entry.fileSize = kit::FileSize(entry.name.c_str());
        if (entry.fileSize == 0) {
            kit::LogFormat("IndexNo: %d, Name: \"%s\"が空か見つかりません。", i, entry.name.c_str());
        }
        if (IsBadType(entry.type)) {
            kit::LogFormat("IndexNo.%dのType値が異常です。", i);
            result = false;
            continue;
        }
        entry.handle = StartLoad(entry);
        // An immediate load that failed is logged like a failed background load, but does not
        // fail the table: the game starts, and the log says why a picture or sound is missing.
        if (LoadsSomething(entry.type) && entry.asyncLoad == 0 && entry.handle == -1) LogFailedLoad(i, entry);
    }
    kit::SetAsyncLoading(0);
    return result;
}

// Fills the handle of Copy entry `i` from the entry it names. Returns false when the check must
// stop at once (a source that is not an earlier entry); other faults only clear `result`.
bool CDataList::ResolveCopy(size_t i, bool& result) {
    DataListEntry& copy = entries_[i];
    const int32_t index = static_cast<int32_t>(i);
    const kit::DiagnosticPlace place = PlaceOf(copy);
    int32_t c = -1;  // an empty source field names no entry
    IReadCSVBase::StringToInt(copy.name, c);
    if (c < 0 || static_cast<size_t>(c) >= i) {
        kit::LogFormat("IndexNo.%dのCopy元IDが異常です。", index);
        return false;
    }
    const DataListEntry& source = entries_[c];
    switch (source.type) {
        case kDataSound:
            copy.handle = kit::CopySound(source.handle, 3);
            if (copy.handle == -1) {
                kit::LogFormat("IndexNo.%dのCopyに失敗しました。同じハンドルを渡します。", index);
                copy.handle = source.handle;
            }
            break;
        case kDataModel:
            copy.handle = kit::CopyModel(source.handle);
            break;
        case kDataImage:
        case kDataFile:
        case kDataFileAlt:
        case kDataPixelImage:
        case kDataFont:
            kit::LogFormat("IndexNo.%dのCopyが無効です。同じハンドルを渡します。", index);
            copy.handle = source.handle;
            break;
        default:  // a Copy of a Copy, or of an entry with a bad type
            kit::LogFormat("IndexNo.%dのCopy元IDが異常です。", index);
            result = false;
            break;
    }
    return true;
}

bool CDataList::CheckLoaded() {
    bool result = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        DataListEntry& entry = entries_[i];
        if (entry.type == kDataCopy) {
            if (!ResolveCopy(i, result)) return false;
        } else if (entry.asyncLoad != 0 && kit::IsHandleLoading(entry.handle) == -1) {
            LogFailedLoad(static_cast<int32_t>(i), entry);
            entry.handle = -1;
            result = false;
        }
    }
    return result;
}

int32_t CDataList::GetHandle(uint32_t indexNo) const {
    return indexNo < entries_.size() ? entries_[indexNo].handle : -1;
}

bool CDataList::DeleteData(uint32_t indexNo, int32_t type) {
    if (indexNo >= entries_.size()) {
        kit::LogText("ファイル解放時に不正なハンドルを受け取りました。\n");
        return false;
    }
    const int32_t handle = entries_[indexNo].handle;
    switch (type) {
        case kDataImage:
        case kDataSound:
        case kDataFile:
        case kDataFileAlt:
        case kDataFont:
            kit::ReleaseHandle(handle);
            return true;
        case kDataModel:
            kit::DeleteModel(handle);
            return true;
        case kDataPixelImage:
            kit::DeletePixelImage(handle);
            return true;
        case kDataCopy:
            kit::LogText("CopyフラグはDeleteDataでは解放できません。\n");
            return false;
        default:
            return true;  // a bad type loaded nothing
    }
}

void CDataList::ReleaseAll() {
    kit::SetAsyncLoading(0);
    for (size_t i = 0; i < entries_.size(); ++i) {
        const DataListEntry& entry = entries_[i];
        if (entry.type != kDataCopy) {
            DeleteData(static_cast<uint32_t>(i), entry.type);
            continue;
        }
        // A Copy is released as the kind it copies; a Copy naming no existing entry (possible
        // only after CheckLoaded failed) has nothing to release.
        int32_t c = -1;
        IReadCSVBase::StringToInt(entry.name, c);
        if (c < 0 || static_cast<size_t>(c) >= entries_.size()) continue;
        DeleteData(static_cast<uint32_t>(i), entries_[c].type);
    }
    entries_.clear();
}
