// Every example machine (each step of the tutorial, examples/tutorial/stepN, and the others in
// examples/) is a machine of its own: copied alone into an empty folder, as an author copies a
// step to begin from, the checker finds no error in it and two games headless leave an empty log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PlaysAlone.h"

namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(PACHISLOT_SOURCE_DIR) / "examples";

TEST(TutorialSteps, EveryStepPlaysCopiedAloneIntoAnEmptyFolder) {
    int steps = 0;
    for (int n = 1; fs::exists(kExamples / "tutorial" / ("step" + std::to_string(n))); ++n, ++steps)
        toolstest::ExpectPlaysAlone(kExamples / "tutorial" / ("step" + std::to_string(n)));
    EXPECT_GE(steps, 4);
}

TEST(TutorialSteps, TheOtherExamplesPlayCopiedAlone) {
    for (const char* example : {"blend-kinds", "animation-banner", "game-timing"}) {
        SCOPED_TRACE(example);
        toolstest::ExpectPlaysAlone(kExamples / example);
    }
}

}  // namespace
