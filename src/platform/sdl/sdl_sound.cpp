// Sounds as SDL_mixer chunks: each plays on up to its buffer count of mixer channels at once.
#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace {

constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// The kit's 0..255 onto the mixer's 0..128.
int MixerVolume(int volume) { return (std::clamp(volume, 0, 255) * MIX_MAX_VOLUME + 127) / 255; }

// No change of format allowed: SDL converts for the device, and every chunk is in the format its
// length was counted in.
bool TryOpenMixer() { return Mix_OpenAudioDevice(kMixerRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0; }

SDL_AudioFormat SdlFormat(SampleFormat format) {
    switch (format) {
        case SampleFormat::kU8:
            return AUDIO_U8;
        case SampleFormat::kS16:
            return AUDIO_S16SYS;
        case SampleFormat::kS32:
            return AUDIO_S32SYS;
        case SampleFormat::kF32:
            return AUDIO_F32SYS;
    }
    return AUDIO_S16SYS;
}

// Moves what the stream has converted into the buffer while there is room; the rest is dropped.
void Drain(SDL_AudioStream* stream, Uint8* buffer, long long capacity, long long& got) {
    while (SDL_AudioStreamAvailable(stream) > 0 && got < capacity) {
        const int read = SDL_AudioStreamGet(stream, buffer + got,
                                            static_cast<int>(std::min<long long>(capacity - got, 1 << 20)));
        if (read <= 0) break;
        got += read;
    }
    if (got >= capacity) SDL_AudioStreamClear(stream);
}

}  // namespace

Mix_Chunk* MixerChunk(const DecodedSound& sound) {
    const long long capacity = MixerBytes(sound);
    if (capacity <= 0) return nullptr;
    SDL_AudioStream* stream = SDL_NewAudioStream(SdlFormat(sound.format), static_cast<Uint8>(sound.channels),
                                                 sound.rate, AUDIO_S16SYS, 2, kMixerRate);
    if (!stream) return nullptr;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(capacity)));
    bool converted = buffer != nullptr;
    long long got = 0;
    // A piece at a time, so that the stream never holds more than a piece of the sound.
    constexpr size_t kPiece = 64 << 10;
    for (size_t put = 0; converted && put < sound.samples.size(); put += kPiece) {
        const size_t size = std::min(kPiece, sound.samples.size() - put);
        converted = SDL_AudioStreamPut(stream, sound.samples.data() + put, static_cast<int>(size)) == 0;
        Drain(stream, buffer, capacity, got);
    }
    // The resampler holds back the sound's last frames until more follow: silence lets them out, and
    // what the silence itself adds lies past the counted length.
    const std::vector<uint8_t> silence(
        static_cast<size_t>(4096 * sound.channels * BytesPerSample(sound.format)),
        sound.format == SampleFormat::kU8 ? 0x80 : 0);
    converted =
        converted && SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0;
    converted = converted && SDL_AudioStreamFlush(stream) == 0;
    if (converted) Drain(stream, buffer, capacity, got);
    SDL_FreeAudioStream(stream);
    Mix_Chunk* chunk = converted && got > 0 ? Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(got)) : nullptr;
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples with the chunk
    return chunk;
}

void SdlBackend::OpenAudio() {
    if (audioOpen_) return;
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

int SdlBackend::LoadSound(DecodedSound&& sound, const std::string& path, int buffers) {
    if (!audioOpen_) return -1;
    Mix_Chunk* chunk = MixerChunk(sound);
    if (!chunk) {
        // Also a file with no sound in it: there is nothing to play.
        SDL_Log("cannot convert sound %s for the mixer: %s", path.c_str(),
                SoundFrames(sound) == 0 ? "it holds no sound" : SDL_GetError());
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
