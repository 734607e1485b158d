// The SDL backend: a window showing the stretched picture, keyboard and mouse, SDL_mixer sound.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/frame_pacer.h"

// The decoded sound converted to the mixer's format as a chunk that owns its samples, no longer than
// MixerBytes; nullptr when there is nothing to play or the conversion fails.
Mix_Chunk* MixerChunk(const DecodedSound& sound);

class SdlBackend : public Backend {
public:
    bool Open(int width, int height, const std::string& captionUtf8, bool resizable) override;
    void SetCaption(const std::string& captionUtf8) override;
    void SetResizable(bool resizable) override;
    void Close() override;
    bool Pump(InputSnapshot& input, std::vector<std::string>& droppedPaths) override;
    void KeepOpen() override;
    void Present(const Surface& picture) override;
    uint32_t Milliseconds() override;

    int LoadSound(DecodedSound&& sound, const std::string& path, int buffers) override;
    void FreeSound(int id) override;
    void PlaySound(int id, bool loop) override;
    void StopSound(int id) override;
    void SetSoundVolume(int id, int volume) override;
    bool IsSoundPlaying(int id) override;

private:
    struct Playback {
        int channel;
        uint64_t order;  // start order, to find the oldest
    };
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        int buffers = 1;
        std::vector<Playback> playbacks;
    };

    void OpenAudio();
    void CloseAudio();
    Sound* FindSound(int id);
    void ForgetFinishedPlaybacks(Sound& sound);
    int StartOnFreeChannel(Mix_Chunk* chunk, int loops);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool closed_ = false;
    bool shown_ = false;  // the window is mapped at the first present, when it has a picture to show
    FramePacer pacer_;

    bool audioOpen_ = false;
    int channelCount_ = 0;
    uint64_t playOrder_ = 0;
    std::vector<Sound> sounds_;
};
