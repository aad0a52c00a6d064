/*
 * Gives the test process its own directory and reads back only the log text added since a mark.
 * WriteFile and LogWatch call WorkDir first, so relative paths resolve there.
 */
#include "data/DataTestSupport.h"

#include <unistd.h>

#include <filesystem>

#include "platform/kit.h"

namespace datatest {
namespace {

std::streamoff LogSize() {
    // Opened at the end, so the position is the size; a log that does not exist yet counts as 0.
    std::ifstream in("log.txt", std::ios::binary | std::ios::ate);
    return in ? static_cast<std::streamoff>(in.tellg()) : 0;
}

class WorkDirEnvironment : public ::testing::Environment {
public:
    void SetUp() override { WorkDir(); }
};

// googletest owns the environment and runs its SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new WorkDirEnvironment);

}  // namespace

std::string WorkDir() {
    static const std::string dir = [] {
        // The process id keeps test processes that run side by side apart.
        const std::filesystem::path p =
            std::filesystem::path(::testing::TempDir()) / ("pachislot_data_" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        std::filesystem::current_path(p);
        kit::LogText("data tests start");  // opens log.txt here
        return p.string();
    }();
    return dir;
}

std::string WriteFile(const std::string& name, const std::string& bytes) {
    WorkDir();
    const std::filesystem::path p(name);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
    return name;
}

LogWatch::LogWatch() {
    WorkDir();
    start_ = LogSize();
}

std::string LogWatch::Text() const {
    std::ifstream in("log.txt", std::ios::binary);
    in.seekg(start_);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace datatest
