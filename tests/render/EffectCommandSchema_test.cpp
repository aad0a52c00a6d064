// The command schema: the show generator's copy (tools/showgen/effect_schema.json) is what
// `pachislot-headless --print-schema` prints, and the reader's short lines fail as the schema says.
#include "render/EffectCommandSchema.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "render/ReadEffectDataFromCSV.h"

namespace {

TEST(EffectCommandSchema, ShowGeneratorCopyIsThePrintedSchema) {
    std::ifstream in(std::string(PACHISLOT_SOURCE_DIR) + "/tools/showgen/effect_schema.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), EffectSchemaJson())
        << "regenerate it: build/apps/pachislot-headless --print-schema > tools/showgen/effect_schema.json";
}

TEST(EffectCommandSchema, HasTheReadersWordsInItsOrder) {
    const std::vector<std::string> words = CReadEffectDataFromCSV::CommandWords();
    ASSERT_EQ(words.size(), EffectCommandSchemas().size());
    for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], EffectCommandSchemas()[i].word);
    EXPECT_EQ(FindCommandSchema("#imgDts"), nullptr);
    EXPECT_EQ(FindCommandSchema("#reelDst")->firstLineMinColumns, 24);
}

}  // namespace
