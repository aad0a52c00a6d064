/*
 * Makes a new machine folder out of a template and gives it a name. Make refuses an unsuitable
 * folder first, then copies the tree, then rewrites the name line in the copy, and undoes the copy
 * when either of the last two steps fails. The helpers that can fail with a reason return it as
 * text, with an empty string for success. Make does not check the name, so NameProblem has to be
 * asked before it.
 */
#include "newmachine/NewMachine.h"

#include <fstream>
#include <sstream>

#include "app/MachinePaths.h"
#include "platform/kit.h"

namespace newmachine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSysData = "data/sysData.csv";
constexpr const char* kNameWord = "#machineName";

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// What playing a machine leaves in its folder.
bool IsLeftByPlay(const fs::path& file) {
    const std::string name = file.filename().string();
    return name == "log.txt" || EndsWith(name, ".sav") || EndsWith(name, ".sav.tmp");
}

bool ReadFile(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream out;
    out << in.rdbuf();
    *text = out.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushed before the test, since a full disk may show only when the buffered text is written
    // out.
    return static_cast<bool>(out.flush());
}

// Whether `inner` is `outer` or lies below it.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    // weakly_canonical resolves links and ".." and accepts a path whose end does not exist yet,
    // like that of a new machine. The comparison goes by whole parts, so /a/tpl2 does not count as
    // lying within /a/tpl.
    const fs::path a = fs::weakly_canonical(inner, ec), b = fs::weakly_canonical(outer, ec);
    auto i = a.begin();
    for (auto o = b.begin(); o != b.end(); ++o, ++i)
        if (i == a.end() || *i != *o) return false;
    return true;
}

// "" when `dir` may become the new machine, else why not.
std::string FolderProblem(const fs::path& templateDir, const fs::path& dir) {
    std::error_code ec;
    // Tested first because a copy into the template would walk into its own output.
    if (IsWithin(dir, templateDir)) return kit::Format(_("%s lies in the template %s"), dir.string().c_str(), templateDir.string().c_str());
    if (!fs::exists(dir, ec)) return "";
    if (!fs::is_directory(dir, ec)) return kit::Format(_("%s exists and is not a folder"), dir.string().c_str());
    if (!fs::is_empty(dir, ec)) return kit::Format(_("%s is not empty (a new machine needs an empty or new folder)"), dir.string().c_str());
    return "";
}

// Copies every folder and file of `from` into the existing folder `to`, files by their content.
std::string CopyTree(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A folder is visited before what it holds, so each target's parent exists by then. A failed
    // step of the iterator sets `ec`, which ends the loop and is reported after it.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from, ec);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file(ec) && !IsLeftByPlay(it->path())) {
            fs::copy_file(it->path(), target, ec);
        }
        if (ec) return kit::Format(_("%s cannot be written: %s"), target.string().c_str(), ec.message().c_str());
    }
    if (ec) return kit::Format(_("%s cannot be read: %s"), from.string().c_str(), ec.message().c_str());
    return "";
}

std::string SetName(const fs::path& dir, const std::string& name) {
    const fs::path sysData = dir / kSysData;
    std::string text;
    if (!ReadFile(sysData, &text)) return kit::Format(_("%s cannot be read (the template has no system data)"), sysData.string().c_str());
    if (!WriteFile(sysData, WithMachineName(text, name))) return kit::Format(_("%s cannot be written"), sysData.string().c_str());
    return "";
}

}  // namespace

fs::path FindTemplate(const fs::path& program, const fs::path& fromBin, const fs::path& sourceTemplate) {
    // For example /usr/bin/pachislot-new with ../share/pachislot/template gives
    // /usr/share/pachislot/template.
    const fs::path installed = (program.parent_path() / fromBin).lexically_normal();
    if (machinepaths::IsMachineFolder(installed)) return installed;
    if (machinepaths::IsMachineFolder(sourceTemplate)) return sourceTemplate;
    return {};
}

std::string NameProblem(const std::string& name) {
    // Must come first, as front() and back() below need at least one character.
    if (name.empty()) return _("it is empty");
    if (name.find(',') != std::string::npos) return _("it holds a ',', which ends a field of the data files");
    if (name.find("//") != std::string::npos) return _("it holds \"//\", which starts a comment in the data files");
    // The cast matters for UTF-8: where char is signed, a byte above 0x7f is negative and would
    // pass for a control character.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return _("it holds a control character");
    if (name.front() == ' ' || name.back() == ' ') return _("it starts or ends with a blank, which the game drops");
    return "";
}

std::string DefaultName(const fs::path& folder) {
    fs::path p = fs::absolute(folder).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();  // "mine/" names "mine"
    return p.filename().string();
}

std::string WithMachineName(const std::string& sysData, const std::string& name) {
    const std::string line = std::string(kNameWord) + "," + name;
    size_t start = 0;
    while (start < sysData.size()) {
        size_t end = sysData.find('\n', start);
        if (end == std::string::npos) end = sysData.size();
        const size_t comma = sysData.find(',', start);
        // The comma must lie on this line and the whole first field must match, so #machineNames,x
        // is passed over.
        if (comma != std::string::npos && comma < end && sysData.compare(start, comma - start, kNameWord) == 0) {
            // Keep the line's ending ("\r" of a CRLF file) and anything after the name's field.
            size_t fieldEnd = sysData.find_first_of(",\r", comma + 1);
            // The search may run on into later lines, so it is capped at this line's end. Traced
            // to the end, "#machineName,Old  // x" with the name New becomes "#machineName,New  //
            // x", the blanks before the comment being kept.
            if (fieldEnd == std::string::npos || fieldEnd > end) fieldEnd = end;
            const size_t comment = sysData.find("//", comma + 1);
            if (comment != std::string::npos && comment < fieldEnd) fieldEnd = comment;
            while (fieldEnd > comma + 1 && (sysData[fieldEnd - 1] == ' ' || sysData[fieldEnd - 1] == '\t')) --fieldEnd;
            return sysData.substr(0, start) + line + sysData.substr(fieldEnd);
        }
        start = end + 1;
    }
    return line + "\n" + sysData;
}

Result Make(const fs::path& templateDir, const fs::path& dir, const std::string& name) {
    const std::string problem = FolderProblem(templateDir, dir);
    if (!problem.empty()) return {Failure::kFolderInUse, problem};
    std::error_code ec;
    // Noted before the folder is created, because afterwards nothing tells a new folder from one
    // that was empty already.
    const bool made = !fs::exists(dir, ec);
    fs::create_directories(dir, ec);
    if (ec) return {Failure::kWriteFailed, kit::Format(_("%s cannot be made: %s"), dir.string().c_str(), ec.message().c_str())};
    std::string error = CopyTree(templateDir, dir);
    if (error.empty()) error = SetName(dir, name);
    if (error.empty()) return {};
    // Leave the folder as it was: gone when it was made here, else empty again.
    if (made) {
        fs::remove_all(dir, ec);
    } else {
        // FolderProblem let only an empty folder through, so whatever is in it now is taken to
        // come from the copy.
        for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    }
    return {Failure::kWriteFailed, error};
}

}  // namespace newmachine
