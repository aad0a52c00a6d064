// PlayerOptions.h: the player's own options (volume, window, auto-play and practice choices),
// kept apart from the machine's play data in a small file of the player's configuration folder.
//
// Rules callers rely on:
//  - The file is $XDG_CONFIG_HOME/pachislot/options.csv (an absolute XDG_CONFIG_HOME only), else
//    $HOME/.config/pachislot/options.csv (the home folder of app/HomeFolder.h);
//    PlayerOptionsPath() is "" when neither is known.
//  - Format: the CSV dialect of the data files, one `key,value` line per field, `//` comments.
//    Keys and values are trimmed of spaces, tabs and carriage returns. Values are whole numbers
//    (0 or 1 for on/off fields) inside the field's range.
//  - Reading never fails: a missing or unreadable file gives the defaults; an unknown key is
//    skipped silently; a bad value (not a number, out of range) or a line that is not
//    `key,value` keeps that field's default. Each of these cases reports one message for the
//    whole file, which the caller logs (after the kit has started, so that a program that cannot
//    open its window leaves no log).
//  - Writing replaces the file atomically: a temporary of the process's own beside it (made
//    afresh, never through a link), synced to the disk, then renamed over it; the folder is made when missing. Every field is written.
//  - The table of options (app/PlayerOptionTable.h: key, member, range) drives reading and
//    writing; the defaults are the members' own.
#pragma once

#include <cstdint>
#include <string>

#include "app/Singleton.h"

struct PlayerOptions {
    int32_t masterVolume = 100;  // percent of full volume, 0-100
    bool mute = false;

    // The window as the player left it: position and size of its inside, in screen pixels.
    // windowWidth 0 means "never placed": the first window is fitted to the screen's work area.
    int32_t windowX = 0;
    int32_t windowY = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    bool fullscreen = false;

    int32_t autoPlayStopOrder = 0;     // 0: left, centre, right; 1: a random order each game
    bool autoPlayStopAtBonus = false;  // auto-play ends when a bonus is held or lined up
    int32_t fastForward = 4;           // the game frames per shown frame that F switches to: 2, 4 or 8
    bool practiceShowFlag = false;     // show the lottery flag drawn this game
    int32_t practiceReelSpeed = 100;   // reel speed in percent of the machine's, 25-100

    bool operator==(const PlayerOptions&) const = default;
};

// What a read found.
struct PlayerOptionsRead {
    PlayerOptions options;
    std::string problem;  // "" when the file was read cleanly; otherwise the one line to log
};

// The file of the player's options ("" when no configuration folder is known).
std::string PlayerOptionsPath();

// Reads the options from `path` (see the rules above).
PlayerOptionsRead ReadPlayerOptions(const std::string& path);
// The options as the file holds them (every field, in table order).
std::string FormatPlayerOptions(const PlayerOptions& options);
// Reads options from a file's text; `problem` as for ReadPlayerOptions, `path` only names it.
PlayerOptionsRead ParsePlayerOptions(const std::string& text, const std::string& path);
// Writes the options to `path` atomically. False (with one log line) when it could not.
bool WritePlayerOptions(const PlayerOptions& options, const std::string& path);
// A value inside every field's range: fields out of range go back to their defaults.
PlayerOptions ClampedToRanges(const PlayerOptions& options);

// The options of the running program and the file they are remembered in ("" while they are
// not remembered, as in headless runs without a file). Code that changes an option calls Save.
class CPlayerOptions_S : public ISingleton<CPlayerOptions_S> {
public:
    PlayerOptions values;
    std::string path;

    // Writes `values` to `path`; true without writing when there is no path.
    bool Save() const { return path.empty() || WritePlayerOptions(values, path); }

private:
    friend class ISingleton<CPlayerOptions_S>;
    CPlayerOptions_S() = default;
};
