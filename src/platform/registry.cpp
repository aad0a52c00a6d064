// The handle registry: handle -> resource, for every kind of handle the kit gives out.
// Only the frame-loop thread touches the map; the loader thread only fills resources it was
// handed, so no lock is needed here.
#include <unordered_map>

#include "platform/kit_internal.h"

namespace kit::detail {
namespace {

constexpr int32_t kKindShift = 24;
constexpr int32_t kSerialMask = (1 << kKindShift) - 1;

struct Registry {
    std::unordered_map<int32_t, std::shared_ptr<Resource>> byHandle;
    int32_t nextSerial[8] = {1, 1, 1, 1, 1, 1, 1, 1};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

int32_t RegisterResource(std::shared_ptr<Resource> resource) {
    Registry& reg = TheRegistry();
    const int32_t kind = static_cast<int32_t>(resource->kind);
    int32_t serial = reg.nextSerial[kind];
    // Serials run to 16 million per kind; after that they wrap, skipping live handles.
    int32_t handle;
    do {
        handle = (kind << kKindShift) | serial;
        serial = serial == kSerialMask ? 1 : serial + 1;
    } while (reg.byHandle.count(handle) != 0);
    reg.nextSerial[kind] = serial;
    reg.byHandle.emplace(handle, std::move(resource));
    return handle;
}

std::shared_ptr<Resource> FindResource(int32_t handle, Kind kind, bool allowNotReady) {
    if (handle <= 0 || (handle >> kKindShift) != static_cast<int32_t>(kind)) return nullptr;
    Registry& reg = TheRegistry();
    auto it = reg.byHandle.find(handle);
    if (it == reg.byHandle.end()) return nullptr;
    if (!allowNotReady && it->second->state.load(std::memory_order_acquire) != kLoadReady) return nullptr;
    return it->second;
}

int32_t KindOfHandle(int32_t handle) {
    if (handle <= 0) return 0;
    Registry& reg = TheRegistry();
    return reg.byHandle.count(handle) != 0 ? (handle >> kKindShift) : 0;
}

bool UnregisterResource(int32_t handle) {
    if (handle <= 0) return false;
    return TheRegistry().byHandle.erase(handle) != 0;
}

void UnregisterAll() { TheRegistry().byHandle.clear(); }

}  // namespace kit::detail
