// The budget of decoded pictures and sounds (see decode_budget.h).
#include "platform/decode_budget.h"

#include <atomic>

#include "platform/kit.h"

namespace kit::detail {
namespace {

std::atomic<int64_t> g_budget{kDefaultDecodedBudget};
std::atomic<int64_t> g_charged{0};

}  // namespace

std::shared_ptr<void> ChargeDecoded(const std::string& path, int64_t bytes) {
    if (bytes < 0) bytes = 0;
    int64_t charged = g_charged.load();
    do {
        // Subtracting keeps a huge byte count from overflowing the sum. With a budget of 100 and
        // 60 charged, 40 fits and 41 is refused.
        if (bytes > g_budget.load() - charged) {
            LogFormat("ファイル\"%s\"を読み込むと、読み込んだ画像と音の合計が%lldMBを超えます（これだけで%lldMB）。読み込みません。",
                      EscapeControls(path).c_str(), static_cast<long long>(g_budget.load() >> 20),
                      static_cast<long long>((bytes + (1 << 20) - 1) >> 20));
            return nullptr;
        }
    } while (!g_charged.compare_exchange_weak(charged, charged + bytes));
    return std::shared_ptr<void>(new int64_t(bytes), [](void* p) {
        auto* held = static_cast<int64_t*>(p);
        g_charged -= *held;
        delete held;
    });
}

// Negative once the budget is set below what is already charged; even a charge of 0 bytes is then
// refused.
int64_t DecodedBudgetLeft() { return g_budget.load() - g_charged.load(); }

void SetDecodedBudget(int64_t bytes) { g_budget = bytes; }

}  // namespace kit::detail
