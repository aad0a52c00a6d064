// pachislot-strip-writer: turns a text list of reel strips into the binary strip file that the
// reel file points at.
//
//     pachislot-strip-writer STRIPS.csv STRIP.bin
//
// STRIPS.csv is CSV in the data files' dialect ("//" comments), one row per reel:
//     #strip,<reel column 0-2>,<symbol at strip index 0>,<symbol at index 1>,...
// Exit code 0, 1 for a bad list or an unwritable output, 2 on a bad command line.
#include <cstdio>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"
#include "slot/StripFileWriter.h"

namespace {

bool ReadNumber(const std::string& field, int32_t& value) {
    size_t i = field.find_first_not_of(" \t\r");
    if (i == std::string::npos) return false;
    size_t end = i + (field[i] == '-' ? 1 : 0);
    if (end >= field.size() || field[end] < '0' || field[end] > '9') return false;
    IReadCSVBase::StringToInt(field, value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pachislot-strip-writer STRIPS.csv STRIP.bin\n");
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    IReadCSVBase reader;
    if (!reader.LoadFromFile(in)) {
        std::printf("error: %s cannot be read\n", in.c_str());
        return 1;
    }
    CStripFileWriter writer;
    std::vector<std::string> cols;
    int32_t line = 0, reels = 0;
    bool ok = true;
    while (!reader.IsEnd()) {
        cols.clear();
        reader.SplitLine(cols);
        ++line;
        if (cols[0] != "#strip") continue;
        int32_t column = -1;
        std::vector<int32_t> strip;
        bool rowOk = cols.size() >= 3 && ReadNumber(cols[1], column);
        for (size_t i = 2; rowOk && i < cols.size(); ++i) {
            int32_t symbol = 0;
            rowOk = ReadNumber(cols[i], symbol);
            strip.push_back(symbol);
        }
        if (!rowOk || !writer.SetStrip(column, strip)) {
            std::printf("error: %s:%d: expected #strip,<reel column 0-2>,<symbol>,<symbol>,...\n", in.c_str(),
                        line);
            ok = false;
            continue;
        }
        ++reels;
    }
    if (!ok) return 1;
    if (reels == 0) {
        std::printf("error: %s has no \"#strip\" row\n", in.c_str());
        return 1;
    }
    if (!writer.Save(out)) {
        std::printf("error: %s cannot be written\n", out.c_str());
        return 1;
    }
    std::printf("%d strips -> %s\n", reels, out.c_str());
    return 0;
}
