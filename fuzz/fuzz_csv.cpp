// The CSV dialect and the number rule of the data tables.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/ReadCSVBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    IReadCSVBase reader;
    reader.text.assign(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields;
    while (!reader.IsEnd()) {
        const uint32_t before = reader.readPos;
        fields.clear();
        reader.SplitLine(fields);
        // Every line yields a field and moves the reader on.
        if (fields.empty() || reader.readPos <= before) __builtin_trap();
        for (const std::string& field : fields) {
            int32_t value = 7;
            IReadCSVBase::StringToInt(field, value);
        }
    }
    return 0;
}
