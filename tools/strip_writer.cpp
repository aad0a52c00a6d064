// pachislot-strip-writer: turns a text list of reel strips into the binary strip file that the
// reel file points at.
//
//     pachislot-strip-writer STRIPS.csv STRIP.bin
//
// STRIPS.csv is CSV in the data files' dialect ("//" comments), one row per reel:
//     #strip,<reel column 0-2>,<symbol at strip index 0>,<symbol at index 1>,...
// Strips of different lengths are written with the shorter ones padded to the longest with
// symbol 0; the writer says so, since each reel must then give its own symbol count in the reel
// file. Exit code 0, 1 for a bad list or an unwritable output, 2 on a bad command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Language.h"
#include "cli/OptionTable.h"
#include "data/ReadCSVBase.h"
#include "platform/kit.h"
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

constexpr cli::ProgramInfo kProgram{
    "pachislot-strip-writer", "STRIPS.csv STRIP.bin",
    N_("Turns the text list of reel strips STRIPS.csv into the binary strip file STRIP.bin."),
    N_("Exit code: 0 written, 1 a bad list or an unwritable output, 2 bad usage.")};

using Files = std::vector<std::string>;

std::string ApplyFile(Files& files, const std::string& file) {
    files.push_back(file);
    return "";
}

// Says which strips are padded, and with how many symbols the reel file must describe them.
struct StripRow {
    int32_t line = 0;
    int32_t column = 0;
    int32_t length = 0;
};

void ReportPadding(const std::string& in, const std::vector<StripRow>& strips) {
    int32_t longest = 0;
    for (const StripRow& s : strips) longest = std::max(longest, s.length);
    for (const StripRow& s : strips) {
        if (s.length == longest) continue;
        const std::string text = kit::Format(
            _("the strip of reel %d has %d symbols, the longest %d: its column is padded with symbol 0 to %d rows; "
              "give reel %d %d symbols in the reel file (\"#O\" column 3)"),
            s.column, s.length, longest, longest, s.column, s.length);
        std::printf("warning: %s:%d: %s\n", in.c_str(), s.line, text.c_str());
    }
}

// A "#strip" row given to the writer: false when it is malformed or the writer refuses it.
bool AddStrip(const std::vector<std::string>& cols, CStripFileWriter& writer, int32_t& column,
              std::vector<int32_t>& strip) {
    bool rowOk = cols.size() >= 3 && ReadNumber(cols[1], column);
    for (size_t i = 2; rowOk && i < cols.size(); ++i) {
        int32_t symbol = 0;
        rowOk = ReadNumber(cols[i], symbol);
        strip.push_back(symbol);
    }
    return rowOk && writer.SetStrip(column, strip);
}

}  // namespace

int main(int argc, char** argv) {
    cli::SetUpLanguage();
    Files files;
    const cli::Parsed parsed = cli::ParseOperands(cli::Arguments(argc, argv), files, ApplyFile);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram)); code >= 0) return code;
    if (files.size() != 2) return cli::UsageError(kProgram, _("give the strip list and the strip file to write"));
    const std::string in = files[0], out = files[1];
    IReadCSVBase reader;
    if (!reader.LoadFromFile(in)) {
        std::printf("error: %s\n", kit::Format(_("%s cannot be read"), in.c_str()).c_str());
        return 1;
    }
    CStripFileWriter writer;
    std::vector<std::string> cols;
    int32_t line = 0, reels = 0;
    std::vector<StripRow> lengths;
    bool ok = true;
    while (!reader.IsEnd()) {
        cols.clear();
        reader.SplitLine(cols);
        ++line;
        if (cols[0] != "#strip") continue;
        int32_t column = -1;
        std::vector<int32_t> strip;
        if (!AddStrip(cols, writer, column, strip)) {
            std::printf("error: %s:%d: %s\n", in.c_str(), line,
                        _("expected #strip,<reel column 0-2>,<symbol>,<symbol>,..."));
            ok = false;
            continue;
        }
        lengths.push_back({line, column, static_cast<int32_t>(strip.size())});
        ++reels;
    }
    if (!ok) return 1;
    if (reels == 0) {
        std::printf("error: %s\n", kit::Format(_("%s has no \"#strip\" row"), in.c_str()).c_str());
        return 1;
    }
    if (!writer.Save(out)) {
        std::printf("error: %s\n", kit::Format(_("%s cannot be written"), out.c_str()).c_str());
        return 1;
    }
    ReportPadding(in, lengths);
    std::printf(_("%d strips -> %s\n"), reels, out.c_str());
    return 0;
}
