// decode_budget.h: one budget for every decoded picture and sound the kit holds.
//
// Rules callers rely on:
//  - A picture or sound is charged its decoded bytes before they are allocated; the charge
//    lives as long as the token it gives (kept beside the pixels or samples) and is given back
//    when the last copy of that token goes.
//  - A charge that would take the total over the budget (2 GiB unless set otherwise) is
//    refused with a log line naming the file; nothing is charged then.
//  - Safe on the loader thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kit::detail {

constexpr int64_t kDefaultDecodedBudget = int64_t{2} << 30;

// A token holding `bytes` of the budget, or null (after the log line) when they do not fit.
std::shared_ptr<void> ChargeDecoded(const std::string& path, int64_t bytes);
// Bytes of the budget not yet charged.
int64_t DecodedBudgetLeft();
// The budget's size; tests set a small one. Charges already made stay.
void SetDecodedBudget(int64_t bytes);

}  // namespace kit::detail
