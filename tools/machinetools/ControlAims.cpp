/*
 * Reads a control table text into a list of requests, each tying a flag and a held bonus to the
 * casts that may line up and the aims among them. Parse walks the rows, resolves cast names to
 * indexes through the cast table and passes over rows with any other keyword. Problems are
 * appended to the caller's error list with path and line, so one run can report several bad rows.
 * Find and Where work on what the last Parse stored, so a table has to be parsed before they are
 * used.
 */
#include "machinetools/ControlAims.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "data/ReadCSVBase.h"
#include "platform/kit.h"
#include "slot/CastTable.h"

namespace {

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Blank pieces are dropped, so "A| |B" gives A and B, and an empty field gives an empty list.
std::vector<std::string> SplitNames(const std::string& field) {
    std::vector<std::string> names;
    std::stringstream in(field);
    std::string name;
    while (std::getline(in, name, '|')) {
        name = Trim(name);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

// A whole-number field: optional sign and digits, nothing else but surrounding spaces.
bool ReadInt(const std::string& field, int32_t& value) {
    const std::string t = Trim(field);
    if (t.empty()) return false;
    size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (i == t.size() || !std::all_of(t.begin() + static_cast<std::ptrdiff_t>(i), t.end(), digit))
        return false;
    // The limit of six characters includes the sign and keeps std::stoi within int32_t: "-12345"
    // passes, "1234567" is refused. On every false return the value is left untouched.
    if (t.size() > 6) return false;
    value = std::stoi(t);
    return true;
}

// Several casts may share a name, so the result holds every matching index in ascending order, and
// is empty when none matches.
std::vector<int32_t> CastsNamed(const CCastTable& casts, const std::string& name) {
    std::vector<int32_t> found;
    for (size_t i = 0; i < casts.Casts().size(); ++i) {
        if (Trim(casts.Casts()[i].name) == name) found.push_back(static_cast<int32_t>(i));
    }
    return found;
}

// One "#table" row into `r`: false, with the errors said, when it cannot be used.
bool ReadTableRow(const std::vector<std::string>& cols, int32_t line, const std::string& at,
                  const CCastTable& casts, std::vector<std::string>& errors, ControlRequest& r) {
    if (cols.size() < 5) {
        errors.push_back(at + _("\"#table\" needs a flag, a held bonus, the allowed casts and the aims"));
        return false;
    }
    r.line = line;
    if (!ReadInt(cols[1], r.flag) || r.flag < -128 || r.flag > 127) {
        errors.push_back(at + kit::Format(_("the flag \"%s\" is not a number from -128 to 127"), cols[1].c_str()));
        return false;
    }
    if (!ReadInt(cols[2], r.bonus) || r.bonus < -128 || r.bonus > 127) {
        errors.push_back(at + kit::Format(_("the held bonus \"%s\" is not a number from -128 to 127 (-1 = any)"),
                                          cols[2].c_str()));
        return false;
    }
    // From here on errors are gathered instead of returned at once, so a single pass names every
    // unknown cast and misplaced aim of the row.
    bool ok = true;
    for (const std::string& name : SplitNames(cols[3])) {
        const std::vector<int32_t> found = CastsNamed(casts, name);
        if (found.empty()) {
            errors.push_back(at + kit::Format(_("no cast is named \"%s\" in the cast file"), name.c_str()));
            ok = false;
        }
        // Kept even when no cast was found, so that an aim with the same name does not raise a
        // second error below.
        r.allowedNames.push_back(name);
        r.allowed.insert(r.allowed.end(), found.begin(), found.end());
    }
    for (const std::string& name : SplitNames(cols[4])) {
        if (std::find(r.allowedNames.begin(), r.allowedNames.end(), name) == r.allowedNames.end()) {
            errors.push_back(at + kit::Format(_("the aim \"%s\" is not among the casts that may line up"), name.c_str()));
            ok = false;
            continue;
        }
        r.aims.push_back({name, CastsNamed(casts, name)});
    }
    if (r.aims.size() > static_cast<size_t>(ControlAims::kMaxAims)) {
        errors.push_back(at + kit::Format(_("at most %d aims per table"), static_cast<int>(ControlAims::kMaxAims)));
        ok = false;
    }
    if (cols.size() > 5) r.label = Trim(cols[5]);
    // Indexes were appended name by name: names found at 5 and then 2 give {5, 2}, which becomes
    // {2, 5}.
    std::sort(r.allowed.begin(), r.allowed.end());
    return ok;
}

}  // namespace

// When the file cannot be read, Parse is not reached and the requests of an earlier read stay in
// place.
bool ControlAims::Read(const std::string& filePath, const CCastTable& casts,
                       std::vector<std::string>& errors) {
    std::string text;
    if (!kit::ReadWholeFile(filePath, text)) {
        errors.push_back(filePath + ": " + _("the control table file cannot be read"));
        return false;
    }
    return Parse(text, filePath, casts, errors);
}

bool ControlAims::Parse(const std::string& text, const std::string& filePath, const CCastTable& casts,
                        std::vector<std::string>& errors) {
    path = filePath;
    maxSlip = 4;
    requests.clear();
    // The caller's list may already hold errors, so success is judged by whether this call added
    // any.
    const size_t before = errors.size();

    IReadCSVBase reader;
    reader.text = text + "\n";
    std::vector<std::string> cols;
    int32_t line = 0;
    while (!reader.IsEnd()) {
        cols.clear();
        reader.SplitLine(cols);
        ++line;
        const std::string keyword = Trim(cols[0]);
        const std::string at = path + ":" + std::to_string(line) + ": ";
        if (keyword == "#maxSlip") {
            if (cols.size() < 2 || !ReadInt(cols[1], maxSlip) || maxSlip < 0 || maxSlip > 7) {
                errors.push_back(at + _("\"#maxSlip\" needs a slip of 0 to 7"));
            }
        } else if (keyword == "#table") {
            ControlRequest r;
            // A row with errors is dropped, while the good rows stay in the list even though Parse
            // then returns false.
            if (ReadTableRow(cols, line, at, casts, errors, r)) requests.push_back(std::move(r));
        }
    }
    // Said only when nothing else went wrong, since a rejected row already explains an empty list.
    if (errors.size() == before && requests.empty()) {
        errors.push_back(path + ": " + _("no \"#table\" row"));
    }
    return errors.size() == before;
}

// The first matching row in file order wins: a row with bonus -1 placed above one with bonus 3 for
// the same flag answers for bonus 3 too. The pointer refers into the request list, so it must not
// be kept across another Parse.
const ControlRequest* ControlAims::Find(int32_t flag, int32_t bonus) const {
    for (const ControlRequest& r : requests) {
        if (r.flag == flag && (r.bonus == bonus || r.bonus == -1)) return &r;
    }
    return nullptr;
}

std::string ControlAims::Where(const ControlRequest& request) const {
    return path + ":" + std::to_string(request.line);
}
