// mix_levels: how loud a recorded run of a machine sounds and how often the mixer's limiter has to
// step in. It replays a sound log of pachislot-headless (--sound-log) through the kit's own
// mixer, call by call at the frames the log gives, and measures the sum of the voices before the
// limiter (the mixer runs at a master gain of 1/8, so nothing reaches full scale; scaling back
// by 8 is exact) and after it (the same sum through a Limiter of the mixer's own).
//
//     pachislot-headless --machine machine --input play.txt --frames 200000 --seed 21 --sound-log run.log
//     mix_levels --machine machine --sound-log run.log [--speed 8] [--during data/snd/music_big.wav]
//
// --speed N replays the log as the window plays it under fast-forward: N frames of game time per
// 1/60 s of sound, so the game's sounds start N times as often. --during counts only the stretches
// in which that sound of the launch list plays (the bonus music: the BIG). The figures:
//   every sound of the log alone: its peak (dBFS)
//   the mix in one-second windows: the share of windows in which the sum exceeds full scale (the
//   limiter lowers it), the share of sample frames the limiter changed, the peak of the sum (and
//   the log's frame it falls in), the RMS of what is heard over the stretch and in its loudest
//   second.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OptionTable.h"
#include "platform/headless.h"
#include "platform/kit.h"
#include "platform/kit_internal.h"
#include "platform/mixer.h"

namespace {

constexpr cli::ProgramInfo kProgram{"mix_levels", "[OPTION]...",
                                    "Replays a pachislot-headless sound log through the kit's mixer and prints its levels.",
                                    ""};
constexpr float kProbeGain = 0.125f;  // the master gain of the replay: the sum stays below full scale
constexpr int32_t kFramesPerVideoFrame = kit::detail::kMixRate / 60;

struct Settings {
    std::string machine = ".";
    std::string soundLog;
    int32_t speed = 1;
    std::string during;
};

std::string ApplyMachine(Settings& s, const std::string& v) {
    s.machine = v;
    return "";
}
std::string ApplySoundLog(Settings& s, const std::string& v) {
    s.soundLog = v;
    return "";
}
std::string ApplySpeed(Settings& s, const std::string& v) {
    if (v != "1" && v != "2" && v != "4" && v != "8") return "--speed is 1, 2, 4 or 8, not " + v;
    s.speed = std::stoi(v);
    return "";
}
std::string ApplyDuring(Settings& s, const std::string& v) {
    s.during = v;
    return "";
}

constexpr cli::Option<Settings> kOptions[] = {
    {{"--machine", "DIR", "the machine folder the log was made with (default: .)"}, ApplyMachine},
    {{"--sound-log", "FILE", "the sound log of pachislot-headless --sound-log"}, ApplySoundLog},
    {{"--speed", "N", "replay as fast-forward N x plays it in the window: 1, 2, 4 or 8 (default 1)"}, ApplySpeed},
    {{"--during", "PATH", "count only while this sound of the launch list plays (data/snd/music_big.wav)"},
     ApplyDuring},
};

struct Call {
    int64_t frame = 0;
    std::string op;
    int32_t handle = 0;
    int32_t indexNo = -1;
    int32_t value = 0;
};

int Fail(const std::string& place, const std::string& text) {
    std::fprintf(stderr, "%s: error: %s\n", place.c_str(), text.c_str());
    return 1;
}

// The paths of the launch list by IndexNo ("" for an entry that is no sound); copies name their source's path.
bool ReadLaunchList(const std::string& path, std::vector<std::string>* sounds, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": error: cannot be read";
        return false;
    }
    std::vector<std::pair<int, std::string>> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("#MainFile,", 0) != 0) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string part; std::getline(ss, part, ',');) f.push_back(part);
        entries.emplace_back(f.size() > 1 ? std::atoi(f[1].c_str()) : -1, f.size() > 3 ? f[3] : "");
    }
    for (const auto& [type, file] : entries) {
        std::string sound;
        if (type == 1) sound = file;
        if (type == 5) {
            const size_t source = static_cast<size_t>(std::atoi(file.c_str()));
            if (source < entries.size() && entries[source].first == 1) sound = entries[source].second;
        }
        sounds->push_back(sound);
    }
    return true;
}

bool ReadLog(const std::string& path, std::vector<Call>* calls, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": error: cannot be read";
        return false;
    }
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        std::istringstream ss(line);
        Call c;
        int64_t ms = 0;
        std::string index;
        if (!(ss >> c.frame >> ms >> c.op >> c.handle >> index >> c.value)) {
            *error = path + ":" + std::to_string(lineNo) + ": error: not a sound-log line";
            return false;
        }
        c.indexNo = index == "-" ? -1 : std::atoi(index.c_str());
        calls->push_back(c);
    }
    return true;
}

double Db(double v) { return v > 0 ? 20.0 * std::log10(v) : -INFINITY; }

// One-second windows of the measured stretch.
struct Levels {
    int64_t frames = 0, limitedFrames = 0;
    int64_t windows = 0, windowsOver = 0;
    double peak = 0, sumSquares = 0, loudestSecondRms = 0;
    int64_t peakFrame = 0;  // the log's frame in which the sum peaked
    double blockPeak = 0;   // the peak of the last block added
    // the window being filled
    int64_t wFrames = 0;
    double wPeak = 0, wSquares = 0;
    bool wLimited = false;

    void Add(const float* sum, const float* limited, int32_t n, int64_t logFrame) {
        blockPeak = 0;
        for (int32_t i = 0; i < n; ++i) {
            const double l = sum[2 * i], r = sum[2 * i + 1];
            blockPeak = std::max({blockPeak, std::fabs(l), std::fabs(r)});
            wPeak = std::max(wPeak, blockPeak);
            const double hl = limited[2 * i], hr = limited[2 * i + 1];  // as heard
            wSquares += 0.5 * (hl * hl + hr * hr);
            const bool changed = limited[2 * i] != sum[2 * i] || limited[2 * i + 1] != sum[2 * i + 1];
            limitedFrames += changed;
            wLimited = wLimited || changed;
            if (++wFrames == kit::detail::kMixRate) Close();
        }
        if (blockPeak > peak) {
            peak = blockPeak;
            peakFrame = logFrame;
        }
    }
    void Close() {
        if (wFrames == 0) return;
        ++windows;
        windowsOver += wLimited;
        frames += wFrames;
        sumSquares += wSquares;
        loudestSecondRms = std::max(loudestSecondRms, std::sqrt(wSquares / double(wFrames)));
        wFrames = 0;
        wPeak = wSquares = 0;
        wLimited = false;
    }
};

// Plays one sound alone and returns its peak at the mixing rate.
double PeakAlone(int32_t handle) {
    kit::PlaySound(handle, kit::kPlayOnce, 1);
    std::vector<float> buf(2 * kFramesPerVideoFrame);
    double peak = 0;
    while (kit::IsSoundPlaying(handle) == 1) {
        kit::detail::MixAudio(buf.data(), kFramesPerVideoFrame);
        for (float v : buf) peak = std::max(peak, double(std::fabs(v)) / kProbeGain);
    }
    return peak;
}

// One handle of ours for every handle of the log, loaded from the file of its IndexNo; "" or why not.
std::string LoadHandles(const Settings& s, const std::vector<std::string>& sounds, const std::vector<Call>& calls,
                        std::map<int32_t, int32_t>* handles, std::map<int32_t, int32_t>* firstOfIndex) {
    for (const Call& c : calls) {
        if (c.handle == 0 || handles->count(c.handle)) continue;
        if (c.indexNo < 0 || size_t(c.indexNo) >= sounds.size() || sounds[size_t(c.indexNo)].empty()) {
            return s.soundLog + ": error: handle " + std::to_string(c.handle) + " names no sound of the launch list";
        }
        const std::string path = s.machine + "/" + sounds[size_t(c.indexNo)];
        const int32_t h = kit::LoadSound(path.c_str(), 3);
        if (h <= 0 || kit::IsHandleLoading(h) != 0) return path + ": error: cannot be loaded";
        (*handles)[c.handle] = h;
        firstOfIndex->emplace(c.indexNo, h);
    }
    return "";
}

void Apply(const Call& c, int32_t h) {
    if (c.op == "play") kit::PlaySound(h, c.value, 1);
    if (c.op == "stop") kit::StopSound(h);
    if (c.op == "volume") kit::SetSoundVolume(c.value, h);
    if (c.op == "pan") kit::SetSoundPan(c.value, h);
    if (c.op == "loopStart") kit::SetSoundLoopStart(c.value, h);
}

// Replays the calls frame by frame: 1/60 s of sound per `speed` frames of the log. Only the
// stretches in which sound `duringIndex` plays are measured (all of it for -1).
Levels Replay(const std::vector<Call>& calls, const std::map<int32_t, int32_t>& handles, int32_t speed,
              int32_t duringIndex) {
    const int32_t block = kFramesPerVideoFrame / speed;
    std::vector<float> sum(2 * size_t(block)), limited(2 * size_t(block));
    kit::detail::Limiter limiter;
    Levels levels;
    bool inStretch = duringIndex < 0;
    size_t next = 0;
    const int64_t lastFrame = calls.empty() ? 0 : calls.back().frame + 600;
    for (int64_t frame = 0; frame <= lastFrame; ++frame) {
        for (; next < calls.size() && calls[next].frame == frame; ++next) {
            const Call& c = calls[next];
            if (c.handle == 0) continue;  // master volume and mute: the replay measures at full volume
            Apply(c, handles.at(c.handle));
            if (c.indexNo == duringIndex && c.op == "play") inStretch = true;
            if (c.indexNo == duringIndex && c.op == "stop") inStretch = false;
        }
        kit::detail::MixAudio(sum.data(), block);
        for (float& v : sum) v /= kProbeGain;
        limited = sum;
        limiter.Process(limited.data(), block);  // the limiter sees every block, as in the game
        if (inStretch) levels.Add(sum.data(), limited.data(), block, frame);
    }
    levels.Close();
    return levels;
}

void PrintLevels(const Settings& s, const Levels& levels) {
    const double seconds = double(levels.frames) / kit::detail::kMixRate;
    std::printf("mix at speed %dx%s%s: %.0f s measured\n", s.speed, s.during.empty() ? "" : ", while playing ",
                s.during.c_str(), seconds);
    if (levels.windows == 0) return;
    std::printf("  seconds with the limiter at work: %lld of %lld (%.1f %%)\n", (long long)levels.windowsOver,
                (long long)levels.windows, 100.0 * double(levels.windowsOver) / double(levels.windows));
    std::printf("  sample frames the limiter changed: %.2f %%\n",
                100.0 * double(levels.limitedFrames) / double(levels.frames));
    std::printf("  peak of the sum before the limiter: %.2f dBFS (%.3f), in frame %lld of the log\n", Db(levels.peak),
                levels.peak, (long long)levels.peakFrame);
    std::printf("  RMS as heard (after the limiter): %.1f dBFS, loudest second %.1f dBFS\n",
                Db(std::sqrt(levels.sumSquares / double(levels.frames))), Db(levels.loudestSecondRms));
}

int Run(const Settings& s) {
    std::vector<std::string> sounds;
    std::vector<Call> calls;
    std::string error;
    if (!ReadLaunchList(s.machine + "/data/launchData/gameMain.act", &sounds, &error) ||
        !ReadLog(s.soundLog, &calls, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    int32_t duringIndex = -1;
    if (!s.during.empty()) {
        const auto it = std::find(sounds.begin(), sounds.end(), s.during);
        if (it == sounds.end()) return Fail(kProgram.name, "the launch list names no sound " + s.during);
        duringIndex = int32_t(it - sounds.begin());
    }
    kit::SelectBackend(kit::Backend::Headless);
    kit::headless::ResetOptions();
    kit::headless::SetKeepSoundCalls(false);
    if (kit::KitInit() != 0) return Fail(kProgram.name, "the kit could not start");
    std::map<int32_t, int32_t> handles, firstOfIndex;
    error = LoadHandles(s, sounds, calls, &handles, &firstOfIndex);
    if (!error.empty()) {
        kit::KitEnd();
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    kit::detail::TheMixer().SetMasterGain(kProbeGain);
    std::printf("sound peaks (each alone, at the mixing rate):\n");
    for (const auto& [index, h] : firstOfIndex) {
        std::printf("  %-28s %6.2f dBFS\n", sounds[size_t(index)].c_str(), Db(PeakAlone(h)));
    }
    kit::detail::TheMixer().StopAll();
    const Levels levels = Replay(calls, handles, s.speed, duringIndex);
    kit::KitEnd();
    PrintLevels(s, levels);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    const cli::Parsed parsed = cli::Parse(kOptions, cli::Arguments(argc, argv), settings);
    if (const int code = cli::Answer(kProgram, parsed, cli::Usage(kProgram, kOptions)); code >= 0) return code;
    if (settings.soundLog.empty()) return cli::UsageError(kProgram, "which sound log? (--sound-log FILE)");
    return Run(settings);
}
