// Unpacking a machine archive (zip, or tar plain, gzip- or xz-compressed) with libarchive: every entry
// checked before anything is written, files written with O_EXCL into a fresh temporary folder that is renamed
// into place at the end.
#include "app/MachineArchive.h"

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "app/MachinePaths.h"
#include "data/LaunchLists.h"
#include "platform/kit.h"

namespace fs = std::filesystem;

namespace machinearchive {
namespace {

constexpr size_t kChunkBytes = 1 << 16;

// FNV-1a over the archive's bytes: a change of the archive gives a new folder. Not a defence:
// a player who crafts two archives with one hash only mixes up their own machines.
bool HashFile(const fs::path& file, uint64_t* hash) {
    const int fd = kit::OpenForReading(file.c_str());
    if (fd < 0) return false;
    uint64_t h = 14695981039346656037ull;
    std::vector<char> chunk(kChunkBytes);
    ssize_t n;
    // n outlives the loop so that a read error (negative) can be told from the end of the file (0)
    // after the descriptor is closed.
    while ((n = ::read(fd, chunk.data(), chunk.size())) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            // Without the cast a byte of 0x80 or more would be sign-extended where char is signed
            // and flip the upper 56 bits of the hash, giving another folder name.
            h ^= uint8_t(chunk[size_t(i)]);
            h *= 1099511628211ull;
        }
    }
    ::close(fd);
    if (n < 0) return false;
    *hash = h;
    return true;
}

// The entry's name as a relative path of plain components, or "" with `why` set.
// TRANSLATORS: the texts of an archive's entry ("has no name", "is a hard link", ...) follow
// 'entry "NAME" ', those of the archive ("is not a file", ...) follow "the archive FILE ".
fs::path SafeRelativePath(const std::string& name, std::string* why) {
    if (name.empty()) {
        *why = _("has no name");
        return {};
    }
    if (name.front() == '/') {
        *why = _("is an absolute path");
        return {};
    }
    fs::path result;
    for (const fs::path& part : fs::path(name)) {
        const std::string text = part.string();
        // Refused even where the path would stay inside, as in "a/../b"; no attempt is made to
        // resolve it.
        if (text == "..") {
            *why = _("climbs out of the machine folder with \"..\"");
            return {};
        }
        // "./m//a" and "m/a" both become "m/a", so the check for duplicates sees them as one name.
        if (text.empty() || text == ".") continue;
        result /= part;
    }
    if (result.empty()) *why = _("has no name");
    return result;
}

// Why the entry's kind is refused, or null for a file or a folder.
const char* RefusedKind(archive_entry* entry) {
    // Tested before the type, because a hard link's entry can carry the type of a regular file and
    // would pass the switch.
    if (archive_entry_hardlink(entry) != nullptr) return _("is a hard link");
    switch (archive_entry_filetype(entry)) {
        case AE_IFREG:
        case AE_IFDIR:
            return nullptr;
        case AE_IFLNK:
            return _("is a symbolic link");
        case AE_IFCHR:
        case AE_IFBLK:
            return _("is a device");
        case AE_IFIFO:
            return _("is a fifo");
        case AE_IFSOCK:
            return _("is a socket");
        default:
            return _("is neither a file nor a folder");
    }
}

std::string EntryName(archive_entry* entry) {
    // Null when the name cannot be converted to UTF-8; the raw bytes are used then. With neither,
    // the empty name is refused by SafeRelativePath.
    const char* utf8 = archive_entry_pathname_utf8(entry);
    if (utf8 != nullptr) return utf8;
    const char* raw = archive_entry_pathname(entry);
    return raw != nullptr ? raw : "";
}

struct ArchiveCloser {
    void operator()(archive* a) const { archive_read_free(a); }
};

// Writes every entry of `archive` below `root` (a new, empty folder).
// libarchive's text for the last error; it gives none (a null pointer) for some damaged archives.
std::string ErrorText(archive* a) {
    const char* text = archive_error_string(a);
    return text ? text : _("no reason given");
}

// Unpacks one archive into root_. The counters and seen_ run over the whole archive and are not
// reset, so an object serves for one Run. When Run fails, what was written so far stays in root_
// for the caller to remove.
class Extractor {
public:
    Extractor(const fs::path& root, const Limits& limits) : root_(root), limits_(limits) {}

    bool Run(const fs::path& archiveFile, std::string* error) {
        std::unique_ptr<archive, ArchiveCloser> a(archive_read_new());
        // Only the formats and filters enabled here are recognised; any other archive ends in an
        // error from libarchive.
        archive_read_support_format_zip(a.get());
        archive_read_support_format_tar(a.get());
        archive_read_support_filter_gzip(a.get());
        archive_read_support_filter_xz(a.get());
        if (archive_read_open_filename(a.get(), archiveFile.c_str(), kChunkBytes) != ARCHIVE_OK) {
            *error = kit::Format(_("is not a zip or tar archive (%s)"), ErrorText(a.get()).c_str());
            return false;
        }
        archive_entry* entry = nullptr;
        int status;
        // ARCHIVE_WARN still delivers a usable entry, so it is unpacked like ARCHIVE_OK. The entry
        // belongs to the archive object and is valid only until the next header is read.
        while ((status = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
            if (!WriteEntry(a.get(), entry, error)) return false;
        }
        // The loop also ends on an error, so anything but a proper end of the archive is a
        // failure, even if earlier entries were written.
        if (status != ARCHIVE_EOF) {
            *error = kit::Format(_("is damaged (%s)"), ErrorText(a.get()).c_str());
            return false;
        }
        return true;
    }

private:
    // Returns false in every case, so that callers can set the message and leave in one statement.
    // The name comes from the archive, so its control characters are escaped before it is shown.
    bool Refuse(const std::string& name, const std::string& why, std::string* error) {
        *error = kit::Format(_("entry \"%s\" %s"), kit::EscapeControls(name).c_str(), why.c_str());
        return false;
    }

    bool WriteEntry(archive* a, archive_entry* entry, std::string* error) {
        const std::string name = EntryName(entry);
        // Every entry counts, folders too: with a limit of 1000 the 1001st is refused. This and
        // the checks of kind, name and duplicates come before the entry touches the disk.
        if (++entries_ > limits_.maxEntries)
            return Refuse(
                name, kit::Format(_("is one entry more than the %lld allowed"), static_cast<long long>(limits_.maxEntries)),
                error);
        if (const char* why = RefusedKind(entry)) return Refuse(name, why, error);
        std::string why;
        const fs::path relative = SafeRelativePath(name, &why);
        if (relative.empty()) return Refuse(name, why, error);
        // Holds the cleaned paths of listed entries only. A folder made implicitly as a file's
        // parent is not in it, so "m/a" followed by "m/" is accepted.
        if (!seen_.insert(relative.string()).second) return Refuse(name, _("appears twice"), error);
        const fs::path target = root_ / relative;
        std::error_code ec;
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            fs::create_directories(target, ec);
            return !ec || Refuse(name, kit::Format(_("cannot be made: %s"), ec.message().c_str()), error);
        }
        // An early refusal by the declared size, before the file is made. Subtracting keeps the
        // sum from overflowing: with a limit of 100 and 60 bytes written, 40 more pass and 41 do
        // not. The size can be absent, so WriteFile counts the real bytes as well.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits_.maxBytes - bytes_)
            return Refuse(name, TooLarge(), error);
        fs::create_directories(target.parent_path(), ec);
        if (ec) return Refuse(name, kit::Format(_("cannot be made: %s"), ec.message().c_str()), error);
        return WriteFile(a, name, target, error);
    }

    std::string TooLarge() const {
        return kit::Format(_("takes the unpacked machine over its limit of %lld bytes"),
                           static_cast<long long>(limits_.maxBytes));
    }

    bool WriteFile(archive* a, const std::string& name, const fs::path& target, std::string* error) {
        // O_EXCL makes the open fail if the file exists, which seen_ cannot foresee for names that
        // differ only in case on a file system that ignores case. The mode is fixed; permissions
        // stored in the archive are not applied.
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0)
            return Refuse(name, kit::Format(_("cannot be made: %s"), std::system_category().message(errno).c_str()), error);
        std::vector<char> chunk(kChunkBytes);
        bool ok = true;
        for (;;) {
            const la_ssize_t n = archive_read_data(a, chunk.data(), chunk.size());
            if (n == 0) break;
            if (n < 0) {
                ok = Refuse(name, kit::Format(_("cannot be read (%s)"), ErrorText(a).c_str()), error);
                break;
            }
            bytes_ += n;
            // Checked before the write, so a chunk that crosses the limit is not written. With a
            // limit of 100000 a first chunk of 65536 is stored, and a second full one brings the
            // total to 131072 and is refused.
            if (bytes_ > limits_.maxBytes) {
                ok = Refuse(name, TooLarge(), error);
                break;
            }
            if (!WriteAll(fd, chunk.data(), size_t(n))) {
                ok = Refuse(name, kit::Format(_("cannot be written: %s"), std::system_category().message(errno).c_str()),
                            error);
                break;
            }
        }
        // Closing can report a write error that came late. It is reported only if nothing failed
        // before, so the first reason is kept.
        if (::close(fd) != 0 && ok) ok = Refuse(name, _("cannot be written"), error);
        return ok;
    }

    static bool WriteAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            // write may take fewer bytes than asked, or be interrupted by a signal before taking
            // any; the loop goes on with the rest in both cases.
            const ssize_t n = ::write(fd, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            data += n;
            size -= size_t(n);
        }
        return true;
    }

    fs::path root_;
    Limits limits_;
    int64_t entries_ = 0;
    int64_t bytes_ = 0;
    std::set<std::string> seen_;
};

// The machine inside an unpacked folder: the folder itself or its only subfolder.
bool FindMachine(const fs::path& unpacked, fs::path* machine) {
    if (machinepaths::IsMachineFolder(unpacked)) {
        *machine = unpacked;
        return true;
    }
    std::error_code ec;
    std::vector<fs::path> children;
    for (const fs::directory_entry& child : fs::directory_iterator(unpacked, ec))
        children.push_back(child.path());
    // The subfolder must be the only thing at the top: a "README" beside "m/" makes two children,
    // and no machine is found.
    if (ec || children.size() != 1 || !machinepaths::IsMachineFolder(children[0])) return false;
    *machine = children[0];
    return true;
}

// Folders of the same archive name unpacked from earlier contents.
void RemoveEarlierContents(const fs::path& folder, const std::string& name, const std::string& keep) {
    std::error_code ec;
    // Collected first and removed afterwards, so that the folder does not change while it is being
    // listed. Errors are dropped: a leftover folder does not make the unpacking fail.
    std::vector<fs::path> old;
    for (const fs::directory_entry& child : fs::directory_iterator(folder, ec)) {
        const std::string text = child.path().filename().string();
        // Temporary folders of another start are spared: their name ends in a dot and six
        // characters, so its last 16 are not all hex digits and NameOfUnpackedFolder gives "".
        if (text != keep && NameOfUnpackedFolder(text) == name) old.push_back(child.path());
    }
    for (const fs::path& path : old) fs::remove_all(path, ec);
}

bool Fail(const fs::path& archive, const std::string& why, std::string* error) {
    *error = kit::Format(_("the archive %s %s"), kit::EscapeControls(archive.string()).c_str(), why.c_str());
    return false;
}

constexpr size_t kHashDigits = 16;

}  // namespace

std::string UnpackedFolderName(const std::string& name, uint64_t hash) {
    char digits[kHashDigits + 1];
    // Padded to 16 digits, since NameOfUnpackedFolder finds the dash by counting from the end:
    // "demo" with hash 0x2a becomes "demo-000000000000002a".
    std::snprintf(digits, sizeof digits, "%016" PRIx64, hash);
    return name + "-" + digits;
}

std::string NameOfUnpackedFolder(const std::string& folderName) {
    // The shortest match is one character of name, the dash and 16 digits. "demo-000000000000002a"
    // has 21 characters, so the dash is at 4 and the name is "demo"; dashes within the name do no
    // harm.
    if (folderName.size() < kHashDigits + 2) return "";
    const size_t dash = folderName.size() - kHashDigits - 1;
    if (folderName[dash] != '-' ||
        folderName.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
        return "";
    return folderName.substr(0, dash);
}

std::string MachineName(const fs::path& archive) {
    std::string name = archive.filename().string();
    for (std::string_view ending : {".zip", ".tar", ".tar.gz", ".tgz", ".tar.xz", ".txz"}) {
        // A file named just ".zip" keeps its name, as nothing would be left of it. Endings are
        // compared with case, so "demo.ZIP" is not shortened.
        if (name.size() > ending.size() &&
            name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            name.resize(name.size() - ending.size());
            // Only one ending is removed: "demo.tar.zip" gives "demo.tar", and going on would also
            // take ".tar" off.
            break;
        }
    }
    return name;
}

// Names the target folder after the archive and its hash, reuses it if it exists, and otherwise
// unpacks into a temporary folder and renames that. Sets machineFolder only on success and error
// only on failure.
bool Unpack(const fs::path& archive, const fs::path& archivesFolder, fs::path* machineFolder,
            std::string* error, const Limits& limits) {
    std::error_code ec;
    if (!fs::is_regular_file(archive, ec)) return Fail(archive, _("is not a file"), error);
    uint64_t hash = 0;
    if (!HashFile(archive, &hash)) return Fail(archive, _("cannot be read"), error);
    const std::string name = MachineName(archive);
    const std::string problem = machinepaths::PlayDataNameProblem(name);
    if (!problem.empty())
        return Fail(archive,
                    kit::Format(_("cannot name a machine: its name without the ending %s (rename the archive)"),
                                problem.c_str()),
                    error);
    const std::string folderName = UnpackedFolderName(name, hash);
    const fs::path final = archivesFolder / folderName;
    // The folder gets this name only by the rename below, after a complete unpacking, so its
    // presence means the same bytes were unpacked before. If it no longer holds a machine, it is
    // reported and not unpacked again.
    if (fs::is_directory(final, ec)) {
        if (FindMachine(final, machineFolder)) return true;
        return Fail(archive, kit::Format(_("was unpacked to %s, which holds no machine"), final.string().c_str()), error);
    }
    fs::create_directories(archivesFolder, ec);
    if (ec)
        return Fail(archive,
                    kit::Format(_("cannot be unpacked: %s: %s"), archivesFolder.string().c_str(), ec.message().c_str()),
                    error);

    // Made beside the final folder so that the rename stays within one directory. mkdtemp replaces
    // the six X in the string itself, which then holds the real path.
    std::string pattern = (archivesFolder / ("." + folderName + ".XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return Fail(archive, kit::Format(_("cannot be unpacked: %s"), std::system_category().message(errno).c_str()),
                    error);
    const fs::path temporary = pattern;
    std::string why;
    fs::path inside;
    bool ok = Extractor(temporary, limits).Run(archive, &why);
    // inside is needed only for this check: its path goes stale with the rename, so the machine is
    // looked up again in the final folder.
    if (ok && !FindMachine(temporary, &inside)) {
        why = kit::Format(_("holds no machine (%s at its top or in its only folder)"), launchlist::kGameMainList);
        ok = false;
    }
    if (ok) fs::permissions(temporary, fs::perms(0755), ec);  // mkdtemp made it 0700
    if (ok) {
        // Renaming a folder onto one that is not empty fails, so an existing result is not
        // overwritten.
        fs::rename(temporary, final, ec);
        // Another start may have unpacked the same bytes meanwhile: its folder serves as well.
        if (ec && !fs::is_directory(final)) why = kit::Format(_("cannot be moved into place: %s"), ec.message().c_str());
        if (ec) fs::remove_all(temporary, ec);
    } else {
        fs::remove_all(temporary, ec);
    }
    // A failed move with no folder in its place also ends here, since FindMachine then finds
    // nothing; why already holds the reason.
    if (!ok || !FindMachine(final, machineFolder)) return Fail(archive, kit::Format(_("is refused: %s"), why.c_str()), error);
    // Done last, so that a failed unpacking leaves the folders from earlier contents as they were.
    RemoveEarlierContents(archivesFolder, name, folderName);
    return true;
}

}  // namespace machinearchive
