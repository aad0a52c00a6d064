#include "data/GetSysDataFromCSV.h"

#include <gtest/gtest.h>

namespace {

TEST(SysData, NamesMapToIndexNos) {
    CGetSysDataFromCSV sys;
    sys.text =
        "// system data\n"
        "#sysData,systemFont,3\n"
        "#sysData,flags\n"     // two fields: defines nothing
        "#sysData, flags,4\n"  // the name ' flags'
        "#sysData,flags,5,ignored\n"
        "#sysData,flags,6\n"        // a second definition: the first wins
        "#sysdata,cast,7\n"         // not the keyword
        "#sysData,menu Base,8\r\n"  // names may hold spaces; the CR ends the value's digits
        "#sysData,far,4000000\n"
        "#sysData,empty,\n"
        "#sysData,last,9";
    struct Case {
        const char* name;
        uint32_t index;
    };
    const Case cases[] = {
        {"systemFont", 3},
        {"flags", 5},
        {" flags", 4},
        {"cast", CGetSysDataFromCSV::kNotDefined},
        {"menu Base", 8},
        {"far", 4000000},
        {"last", 9},
        {"empty", CGetSysDataFromCSV::kNotDefined},
        {"Flags", CGetSysDataFromCSV::kNotDefined},
        {"", CGetSysDataFromCSV::kNotDefined},
    };
    for (const Case& c : cases) EXPECT_EQ(sys.GetIndex(c.name), c.index) << "'" << c.name << "'";
    EXPECT_EQ(sys.GetIndex("systemFont"), 3u);  // every lookup starts from the top
}

TEST(SysData, EmptyOrOneByteTextDefinesNothing) {
    for (const char* text : {"", "\n"}) {
        CGetSysDataFromCSV sys;
        sys.text = text;
        EXPECT_EQ(sys.GetIndex(""), CGetSysDataFromCSV::kNotDefined);
    }
}

}  // namespace
