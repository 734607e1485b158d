// Every sound file: WAV event sounds, and MP3 music encoded by the lame encoder with fixed options.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "assets.h"
#include "music.h"
#include "output.h"
#include "sound_effects.h"

namespace {

// mkdtemp creates the folder once per run and the name is kept in a static. An empty name means
// creation failed, and each later call tries again.
std::string TempFolder() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/miltafone-assets-XXXXXX";
        if (mkdtemp(pattern) != nullptr) folder = pattern;
    }
    return folder;
}

// Mono at 96 kbit/s, constant bit rate, no tags beyond lame's own header: the same bytes every run.
bool SaveMp3(const Sound& sound, const std::string& relative) {
    std::string folder = TempFolder();
    if (folder.empty()) return ReportFailure(relative, "no temporary folder");
    // Every encoding reuses the same two file names in the shared folder, so each one deletes its
    // files before the next begins.
    std::string wav = folder + "/in.wav", mp3 = folder + "/out.mp3";
    if (!WriteBytesToFile(wav.c_str(), EncodeWav(sound)))
        return ReportFailure(relative, "cannot write the WAV");
    std::string command = "lame --quiet --noreplaygain -m m --cbr -b 96 -q 2 '" + wav + "' '" + mp3 + "'";
    int status = std::system(command.c_str());
    unlink(wav.c_str());
    // A nonzero status covers both a missing encoder and a failed encoding; the WAV input is
    // already deleted by then.
    if (status != 0) return ReportFailure(relative, "the lame encoder failed (is it installed?)");
    std::ifstream in(mp3, std::ios::binary);
    std::vector<uint8_t> encoded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    unlink(mp3.c_str());
    // An empty read means the encoder produced no output file, or one with no bytes.
    if (encoded.empty()) return ReportFailure(relative, "lame wrote nothing");
    return SaveBytes(encoded, relative);
}

}  // namespace

void WriteSounds() {
    for (const EffectFile& effect : EventEffects()) SaveBytes(EncodeWav(effect.make()), effect.path);
    SaveMp3(MakeClearFanfare(), "sound/clear1.mp3");
    SaveMp3(MakeSelectTheme(), "sound/rocket13.mp3");
    SaveMp3(MakeLabTheme(), "sound/kenkyuujo.mp3");
    SaveMp3(MakeZigzagTheme(), "sound/jiguzagu.mp3");
    SaveMp3(MakeClosingTheme(), "sound/yasagm.mp3");
    // rmdir removes only an empty folder; each SaveMp3 call unlinks both its files after the
    // encoder runs.
    if (!TempFolder().empty()) rmdir(TempFolder().c_str());
}
