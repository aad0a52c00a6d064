// Placeholder until the SDL backend lands.
#include <cstdio>
#include "platform/kit_internal.h"
namespace kit::detail {
std::unique_ptr<IBackend> MakeSdlBackend() { std::fprintf(stderr, "pachislot: no window backend yet\n"); return nullptr; }
}
