// Finding the machine to play and its play data folder.
#include "app/MachinePaths.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <system_error>

#include "app/HomeFolder.h"
#include "app/MachineArchive.h"
#include "cli/TextColumns.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

// Where the installed machines lie, seen from the folder of the installed programs; the build
// sets it from its install folders.
#ifndef PACHISLOT_MACHINES_FROM_BIN
#define PACHISLOT_MACHINES_FROM_BIN "../share/pachislot/machines"
#endif

namespace machinepaths {
namespace {

// Decides which machine folder to play and where its play data goes, then moves the process there.
// FindAndEnter reads the working directory and the roots, Resolve turns the request into a
// Location, and Enter acts on it; before Enter the working directory is unchanged, because
// relative requests are read against it. List walks the same roots and serves both the printed
// table and the lookup by name. An empty root path means that there is no such place, and the
// functions test for that before using it.
constexpr const char* kPlayerMachines = "machines";
constexpr const char* kArchives = "archives";

// The folder as an absolute path without "." or ".." (and without symbolic links where it
// exists), so that two spellings of one folder compare equal.
fs::path Normal(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and tidies the rest by text
    // alone, so folders not yet made work too.
    fs::path result = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) result = fs::absolute(path, ec).lexically_normal();
    if (!result.has_filename() && result.has_parent_path()) result = result.parent_path();  // "dir/"
    return result;
}

// One level only: with root /m, /m/a matches and /m/a/b does not.
bool IsDirectChildOf(const fs::path& folder, const fs::path& root) {
    return !root.empty() && Normal(folder).parent_path() == Normal(root);
}

bool HasSlash(const std::string& text) { return text.find('/') != std::string::npos; }

// A machine --list shows, found by its name.
bool FindListed(const Roots& roots, const std::string& name, fs::path* folder) {
    // The first match wins, and List puts the player's machines before the installed ones, so a
    // player's machine hides an installed one of the same name.
    for (const Listed& machine : List(roots)) {
        if (machine.source != Source::kArchive && machine.name == name) {
            *folder = machine.folder;
            return true;
        }
    }
    return false;
}

// Where the machine `folder` writes: in the player's data folder when it is installed, the
// player's own, or --data-dir asks for it; else beside its data.
fs::path PlayDataFolder(const Roots& roots, const Request& request, const fs::path& folder,
                        const std::string& name) {
    const bool inHome = !request.dataDir.empty() || IsDirectChildOf(folder, roots.installed) ||
                        IsDirectChildOf(folder, roots.data / kPlayerMachines);
    // Without a data folder the machine folder itself is returned, and Enter recognises that case
    // by comparing the two paths.
    return inHome && !roots.data.empty() ? roots.data / name : folder;
}

bool ResolveArchive(const Roots& roots, const fs::path& archive, Location* out, std::string* error) {
    if (roots.data.empty()) {
        *error = kit::Format(_("no folder to unpack %s into: set HOME, XDG_DATA_HOME or --data-dir"), archive.string().c_str());
        return false;
    }
    fs::path machine;
    if (!machinearchive::Unpack(archive, roots.data / kArchives, &machine, error)) return false;
    out->machine = Normal(machine);
    out->name = machinearchive::MachineName(archive);
    out->playData = roots.data / out->name;
    return true;
}

// TRANSLATORS: where a machine of "pachislot --list" comes from: the player's own machines folder,
// an archive unpacked into the player's data folder, or installed with the game.
constexpr const char* kSourceNames[] = {N_("player's"), N_("installed"), N_("archive")};
static_assert(std::size(kSourceNames) == static_cast<size_t>(Source::kArchive) + 1);

std::string ListedSource(Source source) { return kit::Translate(kSourceNames[static_cast<size_t>(source)]); }

void AddMachines(const fs::path& root, Source source, std::vector<Listed>* out) {
    if (root.empty()) return;
    std::error_code ec;
    std::vector<Listed> found;
    for (const fs::directory_entry& child : fs::directory_iterator(root, ec)) {
        const std::string name = child.path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // an archive being unpacked
        fs::path folder = child.path();
        if (source == Source::kArchive) {
            // <archive name>-<hash>: the machine is the folder or its only subfolder.
            std::error_code inner;
            if (!IsMachineFolder(folder)) {
                fs::directory_iterator it(folder, inner);
                if (inner || it == fs::directory_iterator()) continue;
                folder = it->path();
            }
        }
        if (!IsMachineFolder(folder)) continue;
        // An unpacked archive is shown by the archive's name.
        const std::string archiveName =
            source == Source::kArchive ? machinearchive::NameOfUnpackedFolder(name) : std::string();
        const std::string shown = archiveName.empty() ? name : archiveName;
        found.push_back({shown, source, folder});
    }
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) { return a.name < b.name; });
    out->insert(out->end(), found.begin(), found.end());
}

}  // namespace

// Takes the environment as arguments and reads none itself. Either root may come back empty.
Roots RootsFrom(const fs::path& program, const char* xdgDataHome, const char* home,
                const std::string& dataDir) {
    Roots roots;
    if (!program.empty()) {
        const fs::path installed = Normal(program.parent_path() / PACHISLOT_MACHINES_FROM_BIN);
        std::error_code ec;
        if (fs::is_directory(installed, ec)) roots.installed = installed;
    }
    // The first usable source wins. A given `dataDir` is taken as it is, without "pachislot"
    // added; a relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (!dataDir.empty()) {
        roots.data = Normal(dataDir);
    } else if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        roots.data = fs::path(xdgDataHome) / "pachislot";
    } else if (home != nullptr && home[0] == '/') {
        roots.data = fs::path(home) / ".local/share/pachislot";
    }
    return roots;
}

Roots FindRoots(const std::string& dataDir) {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without HOME the home folder comes from the password database, so that an installed
    // machine never plays from (and writes to) its read-only installed folder.
    const std::string home = HomeFolder();
    return RootsFrom(ec ? fs::path() : program, std::getenv("XDG_DATA_HOME"), home.empty() ? nullptr : home.c_str(),
                     dataDir);
}

bool IsMachineFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / launchlist::kGameMainList, ec);
}

std::string PlayDataNameProblem(const std::string& name) {
    // TRANSLATORS: these follow "its name" ("its name is empty", "its name holds a \"/\"").
    if (name.empty()) return _("is empty");
    if (name == "." || name == "..") return kit::Format(_("is \"%s\""), name.c_str());
    if (name[0] == '.') return _("starts with \".\"");
    if (name == kPlayerMachines || name == kArchives) return _("is the name of a folder of the player's data folder");
    for (const char c : name) {
        if (c == '/') return _("holds a \"/\"");
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return _("holds a control character");
    }
    return "";
}

bool Resolve(const Roots& roots, const Request& request, const fs::path& workingDir, Location* out,
             std::string* error) {
    fs::path folder;
    std::error_code ec;
    if (request.machine.empty()) {
        // Without an installed machine the working directory is played whatever it holds: the
        // game then says in its log which file is missing.
        const bool installed = !roots.installed.empty() && IsMachineFolder(roots.installed / kBundledMachine);
        folder = !IsMachineFolder(workingDir) && installed ? roots.installed / kBundledMachine : workingDir;
    } else {
        const fs::path given = workingDir / request.machine;
        if (fs::is_directory(given, ec)) {
            folder = given;
        } else if (fs::is_regular_file(given, ec)) {
            return ResolveArchive(roots, given, out, error);
        } else if (HasSlash(request.machine) || !FindListed(roots, request.machine, &folder)) {
            *error = kit::Format(_("no machine folder, archive or installed machine named %s (--list shows the installed "
                                   "ones)"),
                                 request.machine.c_str());
            return false;
        }
    }
    out->machine = Normal(folder);
    out->name = out->machine.filename().string();
    out->playData = PlayDataFolder(roots, request, out->machine, out->name);
    const std::string problem = out->playData == out->machine ? "" : PlayDataNameProblem(out->name);
    if (!problem.empty()) {
        *error = kit::Format(_("the machine folder %s cannot keep its play data in the player's data folder: its name %s"),
                             kit::EscapeControls(out->machine.string()).c_str(), problem.c_str());
        return false;
    }
    return true;
}

std::vector<Listed> List(const Roots& roots) {
    std::vector<Listed> machines;
    if (!roots.data.empty()) {
        AddMachines(roots.data / kPlayerMachines, Source::kPlayer, &machines);
        AddMachines(roots.data / kArchives, Source::kArchive, &machines);
    }
    AddMachines(roots.installed, Source::kInstalled, &machines);
    return machines;
}

std::string FormatList(const std::vector<Listed>& machines) {
    if (machines.empty()) return _("no machines installed\n");
    // The columns by the width they take in a terminal; the source column is as wide as its
    // widest word in any row, so that it stays the same from one list to the next.
    size_t width = 0;
    for (const Listed& m : machines) width = std::max(width, cli::DisplayWidth(m.name));
    size_t sourceWidth = 0;
    for (const char* name : kSourceNames)
        sourceWidth = std::max(sourceWidth, cli::DisplayWidth(kit::Translate(name)));
    std::string text;
    for (const Listed& m : machines) {
        text += cli::Pad(m.name, width + 2) + cli::Pad(ListedSource(m.source), sourceWidth + 1) +
                m.folder.string() + "\n";
    }
    return text;
}

bool Enter(const Location& location, std::string* error) {
    std::error_code ec;
    const bool beside = location.playData == location.machine;
    if (!beside) fs::create_directories(location.playData, ec);
    if (ec) {
        *error = kit::Format(_("cannot make the play data folder %s: %s"), location.playData.string().c_str(),
                             ec.message().c_str());
        return false;
    }
    if (::chdir(location.machine.c_str()) != 0) {
        *error = kit::Format(_("cannot enter the machine folder %s"), location.machine.string().c_str());
        return false;
    }
    kit::SetPlayDataFolder(beside ? "" : location.playData.c_str());
    return true;
}

bool FindAndEnter(const Request& request, std::string* error) {
    std::error_code ec;
    const fs::path workingDir = fs::current_path(ec);
    if (ec) {
        *error = kit::Format(_("cannot read the working directory: %s"), ec.message().c_str());
        return false;
    }
    Location location;
    return Resolve(FindRoots(request.dataDir), request, workingDir, &location, error) &&
           Enter(location, error);
}

}  // namespace machinepaths
