// ReadEffectDataFromCSV.h: the reader of the effect script.
//
// The script is a CSV text (ReadCSVBase.h) read once, front to back. Column 0 of a line is its
// command, compared byte for byte; a line whose column 0 starts with ';' is a comment, and a line
// whose column 0 is no command (an empty line, a stray word, a misspelt command) is skipped
// silently. Lines are counted from 1, every line included, for the messages.
//
// Some commands act at once, while the script is read: "#makeVar", "#makeScr", "#makeTimer", the
// colour maps ("#imgColorMap" lines closed by "#setColorMap"), and the condition context that the
// reader carries from line to line ("#IF", "#ENDIF", "#CLEARIF", "#TIMING", "#TIMINGCLR"). All
// others become guarded commands of CEffectData (EffectData.h), stored with a snapshot of the
// context and the next index: "#setVal", "#endRole" (closing a "#role" block), "#clearScr",
// "#applyCM", "#sndRing", "#sndStop", "#sndVol", "#actionTimer", "#resetTimer", and image
// commands: the lines of one source ("#imgSrc", "#numSrc" or "#reelSrc") followed by the lines of
// one destination ("#imgDst" or "#reelDst").
//
// Blocks. Which commands may follow which is decided by the state the previous lines left (the
// state table in ReadEffectDataFromCSV.cpp):
//  - source lines continue only with lines of the same source kind, then "#imgDst" (after an
//    image or number source) or "#reelDst" (after a reel source); anything else is illegal,
//    except "#setColorMap" and the three commands allowed everywhere (below);
//  - destination lines continue with lines of the same destination kind. Any other command but
//    "#setColorMap" first completes the image pair: the pair is stored under the context in force
//    at that point (so an "#ENDIF" after "#imgDst" lines stores the pair under the conditions
//    before it), and the action named by the source's mActionName is created. The end of the
//    script completes it too;
//  - "#setColorMap" leaves every block (the state becomes idle) but keeps what is pending: a
//    source or a whole pair left pending by it takes the source and destination lines that
//    follow, and a pair is completed only by a completing line after a later destination line,
//    or at the end of the script. So "#imgSrc, #imgDst, #setColorMap, #setVal" stores the
//    set-value before the image;
//  - colour-map lines continue only with colour-map lines and "#setColorMap";
//  - between "#role" and "#endRole" only "#role" rows and colour-map lines may stand; "#IF" and
//    the other context and command lines are illegal there. A script that ends inside a role
//    block loads; the unfinished role is dropped;
//  - "#makeScr", "#clearScr" and "#applyCM" are allowed everywhere and leave the block open, so a
//    "#clearScr" right after "#imgDst" lines is stored before that image pair and runs before it.
//
// Failures. The first illegal line ends the read: the failing parser's own messages are logged
// first, then "Illegal CSV definition(Line:n) : <column 0>". A number column that is not a 32-bit
// decimal makes the line illegal too; where the command's own parser catches the conversion
// ("#setVal", "#role", "#sndRing", "#applyCM") the line is reported as above, everywhere else
// ("#makeVar", "#IF" bounds, "#TIMING", "#makeScr", "#sndStop", "#sndVol", "#actionTimer", the
// image and colour-map lines) the read ends without a line of its own. What was stored before the
// failure stays in the effect data; the slot game does not start with it.
//
// Adding a command: one entry in the command table of ReadEffectDataFromCSV.cpp (its word, its
// row of the state table, the block it opens and its line function); a new kind of guarded
// command also adds a line to EFFECT_COMMAND_KINDS (EffectData.h) and its runner there.
//
// Choices of this reader where the script format leaves room:
//  - "#ENDIF" with no "#IF" group open is an illegal definition: it always means a broken script.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/ReadCSVBase.h"
#include "effect/EffectCondition.h"
#include "effect/EffectRoleBuilder.h"
#include "render/ImageColorManager.h"
#include "render/ImageDestinationManager.h"
#include "render/ImageSourceManager.h"

class CEffectData;
class CEffectTimingManager;
class CEffectVarManager;
class CSlotMachine;

// What kind of block the previous lines opened.
enum ReaderState : int32_t {
    kReaderIdle = 0,
    kReaderSource = 1,
    kReaderColorMap = 2,
    kReaderDestination = 3,
    kReaderRole = 4,
    kReaderStateCount
};

// Within a state: which kind of source, colour map or destination.
enum ReaderBlockKind : int32_t {
    kBlockNone = -1,
    kBlockImageSource = 0,
    kBlockNumberSource = 1,
    kBlockReelSource = 2,
    kBlockColorMap = 3,
    kBlockImageDestination = 4,
    kBlockReelDestination = 5,
};

class CReadEffectDataFromCSV : public IReadCSVBase {
public:
    // Reads the whole text into `data` (see above): true when every line was read, false after
    // the first illegal line. The objects the script builds resolve their operands in `variables`
    // (the store `data` works on); reel destinations draw the reels of `core`.
    bool read(CEffectData& data, CEffectVarManager& variables, CEffectTimingManager& timings,
              CSlotMachine& core);

    // Every command word the reader knows, in the order of its table (the machine checker and the
    // authoring manual's tests list them from here).
    static std::vector<std::string> CommandWords();

    ReaderState state = kReaderIdle;
    ReaderBlockKind blockKind = kBlockNone;
    int32_t nextIndex = 0;      // index of the next stored command
    CEffectCondition context;   // changed by "#IF", "#ENDIF", "#CLEARIF", "#TIMING", "#TIMINGCLR"
    int32_t lineNumber = 0;     // of the line being read, from 1; after a failure, the failing line
    std::string lineCommand;    // column 0 of that line
    bool numberFailed = false;  // the failure was a number that does not convert (no log line)

private:
    using Fields = std::vector<std::string>;
    struct Session;
    struct Command;
    enum class LineRule : int32_t;

    // The command named by column 0, or nullptr for a word that is no command.
    // The command table: every word, its state-table row, its block and its line.
    static std::span<const Command> Commands();
    static const Command* FindCommand(const std::string& word);
    // Checks the line against the state table (illegal, or completing the pending pair first),
    // runs the command's line function and moves to the state the table gives.
    void ReadLine(Session& s, const Command& command, const Fields& fields);

    // The line functions of the command table: each does what its line means once the state
    // table has let it through, and raises "Illegal CSV definition" when the line fails.
    void IfLine(Session& s, const Fields& fields);
    void EndIfLine(Session& s, const Fields& fields);
    void ClearIfLine(Session& s, const Fields& fields);
    void TimingLine(Session& s, const Fields& fields);
    void TimingClearLine(Session& s, const Fields& fields);
    void MakeVarLine(Session& s, const Fields& fields);
    void MakeTimerLine(Session& s, const Fields& fields);
    void MakeScrLine(Session& s, const Fields& fields);
    void RoleLine(Session& s, const Fields& fields);
    void EndRoleLine(Session& s, const Fields& fields);
    void ColorMapLine(Session& s, const Fields& fields);
    void SetColorMapLine(Session& s, const Fields& fields);
    // A guarded command whose payload T parses the whole line.
    template <class T>
    void StoreLine(Session& s, const Fields& fields);
    // A line of the pending source, which is made of kind T when none is pending.
    template <class T>
    void SourceLine(Session& s, const Fields& fields);
    // A line of the pending destination, which is made of kind T when none is pending.
    template <class T>
    void DestinationLine(Session& s, const Fields& fields);

    // Stores the pending image pair when both halves are pending; nothing is pending afterwards.
    void CompletePair(Session& s);
    // Stores a parsed guarded command under a snapshot of the context.
    template <class T>
    void Store(Session& s, T&& payload, int32_t line = 0);  // line 0: the line being read
    // Ends the read at the current line with "Illegal CSV definition".
    [[noreturn]] void Illegal() const;

    std::unique_ptr<IImageSourceManager> pendingSource_;
    int32_t pendingSourceLine_ = 0;  // its first line: the place of the image command
    std::unique_ptr<IImageDestinationManager> pendingDestination_;
    std::unique_ptr<CImageColorManager> pendingColorMap_;
    std::unique_ptr<CEffectRoleBuilder> pendingRole_;
};
