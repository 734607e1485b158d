// Sounds as SDL_mixer chunks: each plays on up to its buffer count of mixer channels at once.
#include <algorithm>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// The kit's 0..255 onto the mixer's 0..128.
int MixerVolume(int volume) { return (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255; }

bool TryOpenMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

}  // namespace

void SdlBackend::OpenAudio() {
    if (audioOpen_) return;
    Mix_Init(MIX_INIT_MP3);
    if (!TryOpenMixer()) {
        // No sound card: SDL does not fall back by itself, and a silent mixer keeps every handle working.
        SDL_Log("audio device unavailable (%s); running silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!TryOpenMixer()) {
            SDL_Log("silent audio failed too: %s", Mix_GetError());
            return;
        }
    }
    channelCount_ = Mix_AllocateChannels(kInitialChannels);
    audioOpen_ = true;
}

void SdlBackend::CloseAudio() {
    if (!audioOpen_) return;
    Mix_HaltChannel(-1);
    for (Sound& sound : sounds_) {
        if (sound.chunk) Mix_FreeChunk(sound.chunk);
    }
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen_ = false;
    channelCount_ = 0;
}

SdlBackend::Sound* SdlBackend::FindSound(int id) {
    if (id < 0 || id >= static_cast<int>(sounds_.size()) || !sounds_[id].chunk) return nullptr;
    return &sounds_[id];
}

int SdlBackend::LoadSound(const std::vector<uint8_t>& bytes, const std::string& path, int buffers) {
    if (!audioOpen_ || bytes.empty()) return -1;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        SDL_Log("cannot decode sound %s: %s", path.c_str(), Mix_GetError());
        return -1;
    }
    auto slot = std::find_if(sounds_.begin(), sounds_.end(), [](const Sound& s) { return !s.chunk; });
    if (slot == sounds_.end()) slot = sounds_.insert(sounds_.end(), Sound{});
    slot->chunk = chunk;
    slot->buffers = std::max(buffers, 1);
    slot->playbacks.clear();
    slot->playbacks.reserve(slot->buffers);  // starting a sound during play allocates nothing
    return static_cast<int>(slot - sounds_.begin());
}

void SdlBackend::FreeSound(int id) {
    Sound* sound = FindSound(id);
    if (!sound) return;
    StopSound(id);
    Mix_FreeChunk(sound->chunk);
    *sound = Sound{};
}

void SdlBackend::ForgetFinishedPlaybacks(Sound& sound) {
    std::erase_if(sound.playbacks, [&](const Playback& p) {
        return !Mix_Playing(p.channel) || Mix_GetChunk(p.channel) != sound.chunk;
    });
}

int SdlBackend::StartOnFreeChannel(Mix_Chunk* chunk, int loops) {
    int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0 && channelCount_ < kMaxChannels) {
        channelCount_ = Mix_AllocateChannels(std::min(channelCount_ * 2, kMaxChannels));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

void SdlBackend::PlaySound(int id, bool loop) {
    Sound* sound = FindSound(id);
    if (!sound) return;
    ForgetFinishedPlaybacks(*sound);
    int loops = loop ? -1 : 0;
    int channel = -1;
    if (static_cast<int>(sound->playbacks.size()) >= sound->buffers) {
        // Every buffer is busy: the oldest playback starts over.
        auto oldest =
            std::min_element(sound->playbacks.begin(), sound->playbacks.end(),
                             [](const Playback& a, const Playback& b) { return a.order < b.order; });
        channel = oldest->channel;
        sound->playbacks.erase(oldest);
        Mix_HaltChannel(channel);
        channel = Mix_PlayChannel(channel, sound->chunk, loops);
    } else {
        channel = StartOnFreeChannel(sound->chunk, loops);
    }
    if (channel >= 0) sound->playbacks.push_back({channel, ++playOrder_});
}

void SdlBackend::StopSound(int id) {
    Sound* sound = FindSound(id);
    if (!sound) return;
    ForgetFinishedPlaybacks(*sound);
    for (const Playback& playback : sound->playbacks) Mix_HaltChannel(playback.channel);
    sound->playbacks.clear();
}

void SdlBackend::SetSoundVolume(int id, int volume) {
    // The chunk's volume is applied while mixing, so it reaches playbacks already running too.
    if (Sound* sound = FindSound(id)) Mix_VolumeChunk(sound->chunk, MixerVolume(volume));
}

bool SdlBackend::IsSoundPlaying(int id) {
    Sound* sound = FindSound(id);
    if (!sound) return false;
    ForgetFinishedPlaybacks(*sound);
    return !sound->playbacks.empty();
}
