// ToolArgs.h: command-line pieces the analysis tools share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A list of settings like "1-6" or "1,4,6". False for an empty list, a part that is no number
// and a range that runs backwards.
bool ParseSettings(const std::string& text, std::vector<int32_t>& out);

// "1/315.1" for a probability above 0, "-" otherwise.
std::string OneIn(double probability);
