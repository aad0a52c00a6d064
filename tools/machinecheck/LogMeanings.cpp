// LogMeanings.cpp: the table of the game's Japanese log lines and their matching.
#include "machinecheck/LogMeanings.h"

#include <cctype>
#include <iterator>

#include "platform/kit.h"

namespace {

// One piece of a format: literal text, or a conversion.
enum class Piece { kText, kNumber, kHex, kAny };

// The conversion at format[at] ('%'): its kind and its length; a "%%" is the text "%".
Piece ConversionAt(const std::string& format, size_t at, size_t& length) {
    // The scan goes past the "%" in two steps, first width and flags, then the length letters, so
    // that i ends on the letter that picks the kind. A precision or a "+" stops it early and the
    // piece counts as text, so the formats in the table have to do without them.
    size_t i = at + 1;
    // The cast matters: bytes of Japanese UTF-8 text are negative where char is signed, and
    // isdigit is undefined for negative values other than EOF.
    while (i < format.size() && (std::isdigit(static_cast<unsigned char>(format[i])) || format[i] == '-'))
        ++i;  // width and flags
    while (i < format.size() && (format[i] == 'l' || format[i] == 'z' || format[i] == 'h')) ++i;
    // Counts from the "%" to the conversion letter, both included: "%d" gives 2, "%lld" and "%04x"
    // give 4. Match adds this to f to reach the format text behind the conversion.
    length = i + 1 - at;
    if (i >= format.size()) return Piece::kText;
    switch (format[i]) {
        case 'd':
        case 'i':
        case 'u':
            // Signed and unsigned share one kind. The length letters are already skipped, so "%d",
            // "%zu" and "%llu" are matched alike, and a "-" is accepted for each.
            return Piece::kNumber;
        case 'x':
        case 'X':
            return Piece::kHex;
        case 's':
            return Piece::kAny;
        default:
            // "%%" comes here with its second "%" as the letter and a length of 2; Match then
            // wants a single "%" in the message.
            return Piece::kText;
    }
}

// Tells whether the format from f on can produce the message from m on, by recursion with
// backtracking. A literal byte advances both sides by one; a conversion tries the stretches of the
// message it could have printed and asks about the rest for each. Offsets are bytes, not
// characters, which suits UTF-8 because both sides are compared byte for byte. Each literal byte
// costs one level of recursion, so the depth grows with the format's length.
bool Match(const std::string& format, size_t f, const std::string& message, size_t m) {
    // Both sides must end together. Text left over in the message is a mismatch, which sends the
    // conversions further up to their next candidate length.
    if (f == format.size()) return m == message.size();
    if (format[f] != '%')
        return m < message.size() && message[m] == format[f] && Match(format, f + 1, message, m + 1);
    size_t length = 0;
    const Piece piece = ConversionAt(format, f, length);
    switch (piece) {
        case Piece::kText:
            return m < message.size() && message[m] == '%' && Match(format, f + length, message, m + 1);
        case Piece::kAny:
            // Shortest stretch first, from the empty text up to the whole rest of the message,
            // hence the "<=". Settling for the first closing quote would not do, since a name may
            // hold a quote itself: the format "%s"x against the message "a"b"x fails with a, goes
            // on, and fits with a"b.
            for (size_t end = m; end <= message.size(); ++end)
                if (Match(format, f + length, message, end)) return true;
            return false;
        case Piece::kNumber:
        case Piece::kHex: {
            size_t i = m;
            while (i < message.size() && message[i] == ' ') ++i;  // a width pads with spaces
            // The sign comes behind the padding, as printf writes it: "%6d" prints -12 as three
            // spaces and then "-12". Hex is printed unsigned, so a "-" there is a mismatch.
            if (piece == Piece::kNumber && i < message.size() && message[i] == '-') ++i;
            // The first position behind padding and sign. It shows below whether there was a digit
            // at all, and it is the bound that keeps the last digit from being given back.
            const size_t digits = i;
            // Takes the longest run there is. The run may swallow digits, or for hex the letters a
            // to f, that belong to the format's following text; the loop below hands them back.
            while (i < message.size() &&
                   (piece == Piece::kHex ? std::isxdigit(static_cast<unsigned char>(message[i]))
                                         : std::isdigit(static_cast<unsigned char>(message[i]))))
                ++i;
            // Padding or a "-" with no digit behind it is no number, so "%d" cannot match an empty
            // stretch the way "%s" can.
            if (i == digits) return false;
            // Longest first, handing back one digit at a time. With the format "%d5" and the
            // message "125" the run ends at 3, where nothing is left for the "5"; an end of 2
            // reads 12 and leaves the "5" to match.
            for (size_t end = i; end > digits; --end)
                if (Match(format, f + length, message, end)) return true;
            return false;
        }
    }
    // All four kinds return inside the switch, so control gets here only with a value outside the
    // enum.
    return false;
}

}  // namespace

// The format has to cover the message from its first byte to its last, so extra text before or
// after the log line fails unless a "%s" stands there to take it. Only the shape is compared: a
// run of digits too long for an int still matches "%d".
bool MatchesLogFormat(const std::string& format, const std::string& message) {
    return Match(format, 0, message, 0);
}

namespace {

// Every Japanese log line of the game, in the order of the manual's index.
constexpr LogLineMeaning kMeanings[] = {
    {"ゲーム本体の初期化中にエラーが発生しました。",
     N_("the slot game could not start; the lines before it say why")},
    {"ゲーム画面描画中にエラーが発生しました。", N_("drawing a frame of the slot game failed")},
    {"ゲーム本体の処理中にエラーが発生しました。",
     N_("the slot game's flow met a state it cannot go on from")},
    {"制御テスト本体の初期化中にエラーが発生しました。",
     N_("the reel-control test mode could not start; the lines before it say why")},
    {"制御テスト画面描画中にエラーが発生しました。",
     N_("drawing a frame of the reel-control test mode failed")},
    {"制御テストの処理中にエラーが発生しました。",
     N_("the reel-control test mode met a state it cannot go on from")},
    {"不明なGameModeCode(%d)を取得しました。", N_("an internal mode switch went wrong")},
    {"不明なStateハンドルを取得しました。", N_("an internal state switch went wrong")},
    {"メモリ確保時に問題が発生しました。", N_("out of memory")},
    {"ソフトが強制終了しました。", N_("the program ended on an unexpected error")},
    {"プレイヤー設定ファイル\"%s\"の%d行目ほか%d行が不正です。その項目は既定値を使います。",
     N_("lines of the player's options file cannot be read; those options take their defaults")},
    {"プレイヤー設定ファイル\"%s\"がありません。既定値で始めます。",
     N_("there is no player's options file yet; the options start at their defaults")},
    {"プレイヤー設定ファイル\"%s\"が読み込めませんでした。既定値で始めます。",
     N_("the player's options file cannot be read; the options start at their defaults")},
    {"プレイヤー設定ファイル\"%s\"が書き込めませんでした。",
     N_("the player's options file could not be written")},
    {"CSVファイル\"%s\"が読み込めませんでした。", N_("a file read by its path (the launch list) is missing")},
    {"IndexNo.%dの#MainFile行の項目が足りません。(%zu項目、必要な項目数は%zu)",
     N_("a #MainFile line has too few columns (a sound needs 5)")},
    {"IndexNo: %d, Name: \"%s\"が空か見つかりません。", N_("the file of this entry is empty or missing")},
    {"IndexNo.%dのType値が異常です。", N_("the entry's type is not 0 to 7")},
    {"IndexNo.%d,ファイル名\"%s\"の読み込みに失敗しました。",
     N_("the file is not a picture, sound or font of a kind the game reads")},
    {"IndexNo.%dのCopy元IDが異常です。",
     N_("a copy (type 5) names itself, a later entry, a copy or a bad entry")},
    {"IndexNo.%dのCopyが無効です。同じハンドルを渡します。",
     N_("a copy of a kind that cannot be copied shares the handle")},
    {"IndexNo.%dのCopyに失敗しました。同じハンドルを渡します。",
     N_("a sound copy failed; the copy shares the handle")},
    {"ファイル解放時に不正なハンドルを受け取りました。", N_("an internal release went wrong")},
    {"CopyフラグはDeleteDataでは解放できません。", N_("an internal release of a copy went wrong")},
    {"ファイル\"%s\"は大きすぎます（%lldバイト、読めるのは%lldバイトまで）。",
     N_("the file is larger than the game reads")},
    {"画像\"%s\"の大きさ（%lld x %lld）は扱えません（一辺%dピクセルまで）。",
     N_("the picture is larger than the game can hold")},
    {"ファイル\"%s\"は通常のファイルではないため読みません（%s）。",
     N_("the name is a fifo, a device, a folder or a link, not a file: the game reads only files")},
    {"ファイル\"%s\"を読み込むと、読み込んだ画像と音の合計が%lldMBを超えます（これだけで%lldMB）。読み込みません。",
     N_("the machine's decoded pictures and sounds would take more memory than the game allows")},
    {"このファイルはUTF-16で書かれていて読めません。UTF-8（改行はLFかCR LF）で保存してください。",
     N_("the file is in UTF-16; the game reads UTF-8 only")},
    {"このファイルの改行はCRだけなので、全体が一行として読まれます。UTF-8（改行はLFかCR LF）で保存してください。",
     N_("the file's lines end in CR alone, so the whole file is read as one line")},
    {"IndexNo.%d,ファイル名\"%s\"はマシンのフォルダの外を指すので読みません（%s）。",
     N_("the entry names a file outside the machine folder (an absolute path, \"..\" or a link out of it)")},
    {"フォント\"%s\"はマシンのフォルダの外を指すので読みません（%s）。",
     N_("the font data file names a font file outside the machine folder")},
    {"画像\"%s\"のデータが途中で終わっています。",
     N_("the picture file ends before the pixels its header promises: it is cut short or damaged")},
    {"\"reelCha\"のリールファイルが空か読み込めません。", N_("the reel file is missing or empty")},
    {"\"reelCha\"に\"#O\"行（リール）がありません。", N_("the reel file has no #O row (reel)")},
    {"\"reelCha\"に\"#C\"行（シンボルの絵）がありません。",
     N_("the reel file has no #C row (symbol picture)")},
    {"\"reelCha\"の%d行目: \"%s\"行には%zu列以上が必要です（%zu列しかありません）。",
     N_("a row of the reel file has too few columns")},
    {"\"reelCha\"の%d行目: \"#O\"行はリール番号の順に並べてください（%d番目の行のリール番号が%dです）。",
     N_("the #O rows are not in reel-number order")},
    {"\"reelCha\"の%d行目: リール番号は0から2まででなければなりません（%d）。",
     N_("a reel number outside 0 to 2")},
    {"\"reelCha\"の%d行目: シンボル数が不正です（%d）。", N_("a reel's symbol count is out of range")},
    {"\"reelCha\"の%d行目: 回転数が不正です（%d）。", N_("a reel's speed is out of range")},
    {"\"reelCha\"の%d行目: 加速時間が不正です（%d）。", N_("a reel's acceleration time is out of range")},
    {"\"reelCha\"の%d行目: 最初の\"#C\"行の高さ（%d）が不正です（1から%dまで）。",
     N_("the first symbol picture's height is out of range")},
    {"\"reelCha\"の%d行目: 最初の\"#C\"行の幅（%d）が不正です（1から%dまで）。",
     N_("the first symbol picture's width is out of range")},
    {"\"reelCha\"の%d行目: 配列ファイル（IndexNo %d）が読み込めません。",
     N_("the strip file of this row is missing")},
    {"\"reelCha\"の%d行目: 配列ファイル（IndexNo %d）がリール%dの%d個目の値の前で終わっています。",
     N_("the strip file is shorter than the row's symbol count")},
    {"\"reelCha\": リールの作業用スクリーン（%d x %d）が作れません。",
     N_("the reels' work screen cannot be made: the symbol pictures are too large")},
    {"\"flags\"の抽選ファイルが空か読み込めません。", N_("the lottery file is missing or empty")},
    {"\"flags\"の%d行目: \"%s\"行には%zu列以上が必要です（%zu列しかありません）。",
     N_("a row of the lottery file has too few columns")},
    {"\"flags\"の%d行目: \"T\"行の重みの数%lldが不正です。", N_("a lottery table's weight count is wrong")},
    {"\"flags\"の%d行目: \"T\"行の重みの合計%lldが総数%dと一致しません。",
     N_("a lottery table's weights do not add up to its total")},
    {"\"flags\": %zu番目の\"T\"行の重みの数%zuが\"F\"行の数%zuを超えています。",
     N_("a lottery table has more weights than there are F rows")},
    {"\"cast\"の役ファイルが空か読み込めません。", N_("the cast file is missing or empty")},
    {"\"cast\"の%d行目: \"O\"行には%zu列以上が必要です（%zu列しかありません）。",
     N_("a cast row has too few columns")},
    {"\"cast\"の%d行目: \"O\"行の%zu列目\"%s\"が数値ではありません。",
     N_("a cast row has text where a number belongs")},
    {"\"cast\"の%d行目: モードを開始する役にゲーム数も枚数の上限もありません。",
     N_("a cast starts a mode with neither a game nor a medal limit")},
    {"\"cast\"の%d行目: \"L\"行に終わりの\"-\"がありません。", N_("an L row does not end with a - column")},
    {"\"cast\"の%d行目: \"L\"行の掛け数か最大払い出し枚数が数値ではありません。",
     N_("an L row's bet or maximum payout is not a number")},
    {"\"cast\"の%d行目: ライン\"%s\"の長さ%zuがリール数%dと違います。",
     N_("a line code without one digit per reel")},
    {"\"cast\"に掛け数%dのラインがありません。",
     N_("a bet the bet rules allow has no L row (pay-line group) in the cast file: the game stops at the "
        "first game with that bet")},
    {"\"control\"の制御ファイルが見つからないか読み込めません。",
     N_("the control file is missing: run the control compiler")},
    {"\"control\"の制御ファイルが読み込めません。",
     N_("the control file is damaged: run the control compiler")},
    {"\"control\"の%zu番目のテーブル（フラグ%d、ボーナス%d）: 種類%dは0から4まででなければなりません。",
     N_("a table of the control file has a kind outside 0 to 4: run the control compiler")},
    {"\"control\"の%zu番目のテーブル（フラグ%d、ボーナス%d、種類%d）: "
     "語が%zu個しかありません（%zu個必要です）。",
     N_("a table of the control file is cut short: run the control compiler")},
    {"\"control\"の%zu番目のテーブル（フラグ%d、ボーナス%d、種類%d）: "
     "キー0x%04xの指す語%dがテーブルの外にあります。",
     N_("a key of a control table points outside its table: run the control compiler")},
    {"\"control\"にフラグ%d、ボーナス%dでリール%"
     "dを止める制御テーブルがありません。押した位置で止めます。",
     N_("a game drew a flag and bonus that no control table serves; the reel stops where pressed (add a "
        "#table row to the compiler's table)")},
    {"\"#makeScr\": スクリーン\"%s\"（%d x %d）を作るとスクリーンの合計が%lldバイトを超えます。",
     N_("the effect script's screens together would be larger than the game allows")},
    {"セーブデータの変数\"%s\"はエフェクトスクリプトにありません。",
     N_("the save holds a variable the effect script no longer declares")},
    {"セーブデータのコレクション数%lluがコレクションファイルの%zu件と違います。",
     N_("the save holds another number of collection entries than the collection file")},
    {"セーブデータのコレクション番号%dがコレクションファイルにありません。",
     N_("the save names a collection entry the collection file does not have")},
    {"セーブデータのリール数%dがリール数%zuと合いません。", N_("the save has more reels than the machine")},
    {"セーブデータ\"%s\"の%sが読み込めませんでした。", N_("a block of the save file could not be read")},
    {"セーブデータ\"%s\"の%sが範囲外です。",
     N_("the save file holds a value the machine could never have written")},
    {"セーブデータ\"%s\"が書き込めませんでした。",
     N_("the save file could not be written (disk full, read-only folder)")},
    {"\"collection\"のコレクションファイルが空か読み込めません。",
     N_("the collection file is missing or empty")},
    {"\"collection\"の#reelNum %dがリール数%dと違います。",
     N_("the collection's #reelNum is not the machine's number of reels")},
    {"\"collection\"の画像(#listImg %d, #secretImg %d)がありません。",
     N_("the collection's pictures are missing")},
    {"制御テストはリールが3本のマシン専用です（\"reelCha\"のリールは%d本です）。",
     N_("the reel-control test needs a machine of three reels")},
    {"制御テストのリールは32コマまでです（リール%dは%dコマです）。",
     N_("the reel-control test takes strips of at most 32 symbols")},
    {"制御テストでは3本のリールのコマ数がそろっている必要があります（リール0は%dコマ、リール%dは%"
     "dコマです）。",
     N_("the reel-control test needs three strips of the same length")},
    {"制御テストの対象フラグがありません（\"flags\"のF行の5列目に1以上の値を書いたフラグが試されます）。",
     N_("no flag is marked for the reel-control test: mark flags with column 4 of their F row")},
    {"制御テスト: "
     "%lld件のケースで制御テーブルが見つかりませんでした（そのリールは押した位置で止まります）。",
     N_("in that many cases of the reel-control test no control table served the press; those reels stop "
        "where pressed")},
    {"制御テスト: リールを回し始められませんでした。", N_("the reel-control test could not start the reels")},
    {"制御テスト: 停止順のリール%dがありません。",
     N_("a stop order of the reel-control test names a reel the machine does not have")},
    {"\"flags\"に\"T\"行（抽選テーブル）がありません。どのゲームでも抽選が行われず、フラグは変わりません。",
     N_("the lottery file has no T row (lottery table): no game draws a flag; with CR-only line ends or in "
        "UTF-16 the whole file is one line")},
    {"演出スクリプトからコマンドがひとつも読み込まれませんでした。画面には何も描かれません。",
     N_("the effect script holds no command (only comments, unknown words or declarations): the screen "
        "stays black")},
};

}  // namespace

// The list is built from the table on the first call and keeps its order, on which LogMeaning
// depends. Callers share this one list by reference; it lives until the program ends.
const std::vector<LogLineMeaning>& LogLineMeanings() {
    static const std::vector<LogLineMeaning> meanings(std::begin(kMeanings), std::end(kMeanings));
    return meanings;
}

// Looks the message up by trying the formats one after another. The first that fits wins, so where
// two formats could match the same line, the more specific one has to stand earlier in the table.
// The table holds the English texts only marked for translation; the translation happens here, at
// the call, and so follows the language set by then.
std::string LogMeaning(const std::string& message) {
    for (const LogLineMeaning& line : LogLineMeanings())
        if (MatchesLogFormat(line.text, message)) return kit::Translate(line.meaning);
    // An empty text means that no format fits, as for a line that is not in the table or whose
    // wording there differs by even one byte.
    return {};
}
