// ControlAims.h: the control-table compiler's own input, the machine author's word on what each
// flag may show.
//
// A CSV file in the data files' dialect ("//" comments, no quoting):
//     #maxSlip,<0 to 7>
//         the largest slip the tables may use (4 unless given)
//     #table,<flag>,<held bonus, -1 = any>,<casts that may line up>,<aims>,<label>
//         one control table. Casts are named as in the cast file's name column, several
//         separated by '|'; a name stands for every cast of that name (the same win in several
//         modes). Aims are casts to line up, in order of preference; the first is the aim, a
//         later one is lined up only where no earlier one can be. Every aim must be allowed.
//         The label is free text for the reports.
// Tables are written to the control file in this order, and the game takes the first table
// whose flag and bonus fit, so a "-1" row after more specific rows of the same flag is a
// fallback.
//
// Rules callers rely on:
//  - Read fails with messages "<file>:<line>: ..." for a "#table" row with a missing column, a
//    flag or bonus outside -128 to 127, an unknown cast name, an aim that is not among the
//    allowed casts or more than four aims, for a slip outside 0 to 7, and for a file without any
//    "#table" row. Lines with other first fields are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCastTable;

struct ControlAim {
    std::string name;
    std::vector<int32_t> casts;  // indices into the cast table's casts
};

struct ControlRequest {
    int32_t line = 0;  // line in the table file
    int32_t flag = 0;
    int32_t bonus = 0;             // held bonus; -1 = any
    std::vector<int32_t> allowed;  // cast indices that may line up
    std::vector<std::string> allowedNames;
    std::vector<ControlAim> aims;  // in order of preference
    std::string label;
};

struct ControlAims {
    static constexpr int32_t kMaxAims = 4;

    std::string path;
    int32_t maxSlip = 4;
    std::vector<ControlRequest> requests;

    // Reads the table file at `path`, naming casts through `casts`. False with messages.
    bool Read(const std::string& filePath, const CCastTable& casts, std::vector<std::string>& errors);
    // The same from text already in memory (`filePath` names it in messages).
    bool Parse(const std::string& text, const std::string& filePath, const CCastTable& casts,
               std::vector<std::string>& errors);

    // The first request that serves a flag and held bonus, as the game picks tables; null when
    // none does.
    const ControlRequest* Find(int32_t flag, int32_t bonus) const;
    // "file:line" of a request.
    std::string Where(const ControlRequest& request) const;
};
