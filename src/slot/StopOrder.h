// StopOrder.h: the orders in which the three reels can be stopped, and the stop-order codes of
// the control tables.
//
// The six orders, in lexicographic order, are also the six codes a game has after its second
// stop: code c is kStopOrders[c] (0 left-centre-right, 1 left-right-centre, 2 centre-left-right,
// 3 centre-right-left, 4 right-left-centre, 5 right-centre-left). Before that the code is 9 (no
// reel stopped) or 6 + the first reel. The control test steps through the orders by this index.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using StopOrder = std::array<int32_t, 3>;  // reel numbers; element 0 is stopped first

inline constexpr int32_t kStopOrderCount = 6;  // 3!
inline constexpr std::array<StopOrder, kStopOrderCount> kStopOrders = {{
    {0, 1, 2},
    {0, 2, 1},
    {1, 0, 2},
    {1, 2, 0},
    {2, 0, 1},
    {2, 1, 0},
}};

inline constexpr int32_t kStopOrderNone = 9;       // no reel stopped yet
inline constexpr int32_t kStopOrderFirstOnly = 6;  // + the reel: only that reel stopped

// The lower- and higher-numbered of the two reels other than `reel`.
constexpr int32_t LowestOtherReel(int32_t reel) { return reel == 0 ? 1 : 0; }
constexpr int32_t HighestOtherReel(int32_t reel) { return reel == 2 ? 1 : 2; }

// The code after the second stop: `first` stopped first, then `second`.
constexpr int32_t StopOrderCode(int32_t first, int32_t second) {
    return 2 * first + (second != LowestOtherReel(first) ? 1 : 0);
}

// The order of a code after the second stop (0 to 5).
constexpr const StopOrder& StopOrderOfCode(int32_t code) { return kStopOrders[static_cast<size_t>(code)]; }

constexpr bool CodesFollowTheOrders() {
    for (int32_t c = 0; c < kStopOrderCount; ++c) {
        const StopOrder& order = kStopOrders[static_cast<size_t>(c)];
        if (StopOrderCode(order[0], order[1]) != c || order[0] + order[1] + order[2] != 3) return false;
    }
    return true;
}
static_assert(CodesFollowTheOrders(), "code c must be the c-th order in lexicographic order");
