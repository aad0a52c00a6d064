// MachineArchive.h: a machine packed as one archive, unpacked into the player's data folder.
//
// Rules callers rely on:
//  - The archive is a zip file (what authors are told to make) or a tar file, plain or compressed
//    with gzip or xz; its format is known from its bytes, not its name.
//  - It is unpacked into <archives>/<name>-<hash>/, <name> being the archive's file name without
//    its ending (MachineName) and <hash> 16 hex digits of a hash of its bytes. An archive already unpacked
//    there is not unpacked again; a changed archive gets a new folder, and the folders of its
//    earlier contents (same name, other hash) are removed once the new one is complete.
//  - The machine is the archive's root, or its only top folder, when that holds
//    data/launchData/gameMain.act; else the archive is refused.
//  - An archive is hostile input. Refused, each with one line naming the archive and the entry:
//    a name that is absolute, climbs with "..", or is empty; a link (symbolic or hard); anything
//    but a file or a folder (devices, fifos, sockets); the same name twice; more entries or more
//    bytes unpacked than the limits (counted as they are written, whatever the headers say); a
//    file that is not an archive or is damaged or encrypted.
//  - Nothing is left half-unpacked: entries go to a temporary folder beside the final one, which
//    is renamed into place only when every entry is written; a refusal removes it.
//  - Unpacked files are plain 0644 files and 0755 folders, whatever modes the archive records.
//  - An archive whose name cannot name a play data folder (machinepaths::PlayDataNameProblem:
//    "...zip", "..zip", "archives.zip", ...) is refused before anything is unpacked.
//  - Names copied into the error line have their control characters escaped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace machinearchive {

struct Limits {
    int64_t maxBytes = int64_t{1} << 30;  // all files together, unpacked
    int64_t maxEntries = 20000;           // files and folders
};

// Unpacks `archive` (see above) under `archivesFolder`, creating that folder when needed. True
// with `machineFolder` set to the unpacked machine; false with `error` set to one line.
bool Unpack(const std::filesystem::path& archive, const std::filesystem::path& archivesFolder,
            std::filesystem::path* machineFolder, std::string* error, const Limits& limits = {});

// The archive's name as its machine's name: the file name without ".zip", ".tar", ".tar.gz",
// ".tgz", ".tar.xz" or ".txz".
std::string MachineName(const std::filesystem::path& archive);

// The folder an archive named `name` (MachineName) whose bytes hash to `hash` is unpacked into:
// "<name>-<hash as 16 lowercase hex digits>".
std::string UnpackedFolderName(const std::string& name, uint64_t hash);
// The archive name of an unpacked folder's name, or "" when `folderName` is not "<name>-<16
// lowercase hex digits>" with a name of at least one character.
std::string NameOfUnpackedFolder(const std::string& folderName);

}  // namespace machinearchive
