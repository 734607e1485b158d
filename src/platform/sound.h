// Sounds and music: WAV and MP3.
#pragma once

enum SoundPlayType { kPlayOnce = 1, kPlayLoop = 3 };

// buffers: how many overlapping playbacks the handle allows. -1 on failure, also for a file that is neither
// a WAV of plain samples (PCM or float) nor an MP3 that decodes, or whose sound would take more memory than
// one sound or all of them may, found while decoding (said on stderr).
int LoadSoundFile(const char* path, int buffers, int reuseHandle = -1);
// playType 1 once in the background, 3 looped; fromStart 1 restarts from the beginning.
int StartSoundPlayback(int handle, int playType, int fromStart = 1);
int StopSoundPlayback(int handle);
// 0..255; larger values clamp.
int SetSoundHandleVolume(int volume, int handle);
// 1 while any buffer of the handle plays.
int IsSoundPlaying(int handle);
