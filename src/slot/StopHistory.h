// StopHistory.h: the stops of the last 30 normal-mode games, newest at the front.
//
// Rules callers rely on:
//  - Push is the game's only writer: the payout flow pushes a normal-mode game's stops before
//    the hits apply, and the oldest records beyond 30 are dropped first.
//  - Restore puts back the records of a save file as they were read (the save file's checks
//    reject more than 30).
//  - The menus, the state export and the save file read the records through the const range.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <utility>

#include "slot/StopHistoryRecord.h"

class CStopHistory {
public:
    static constexpr size_t kCapacity = 30;

    CStopHistory() = default;
    CStopHistory(std::initializer_list<CStopHistoryRecord> newestFirst) : records_(newestFirst) {}

    void Push(CStopHistoryRecord record) {
        while (records_.size() >= kCapacity) records_.pop_back();
        records_.push_front(std::move(record));
    }
    void Restore(std::deque<CStopHistoryRecord> newestFirst) { records_ = std::move(newestFirst); }

    const std::deque<CStopHistoryRecord>& Records() const { return records_; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const CStopHistoryRecord& front() const { return records_.front(); }
    const CStopHistoryRecord& back() const { return records_.back(); }
    const CStopHistoryRecord& operator[](size_t k) const { return records_[k]; }

private:
    std::deque<CStopHistoryRecord> records_;  // newest at the front
};
