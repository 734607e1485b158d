// Images: loaded files, sheet cells, drawable and blank images. Handles are -1 on failure.
#pragma once

// What all pictures loaded from files may take together, decoded at four bytes a pixel; all of the game's
// and the editor's own take 42 MiB. A picture that would pass it is refused (-1), said on stderr, and its
// share comes back when its last handle is released.
constexpr long long kAllPicturesBytes = 192LL << 20;

// PNG or JPEG, read through the file layer (archives, case-insensitive names) piece by piece: no more of
// the file is read than the picture needs, and none of it is held once the picture is decoded.
int LoadImageFile(const char* path, int flags);
// Cuts the image into cellCount cells of cellWidth x cellHeight, numbered row by row, into handles[].
// 0 on success; -1 (every handle -1) when the file cannot be read or is smaller than the sheet.
int LoadImageSheet(const char* path, int cellCount, int cellsPerRow, int rows, int cellWidth, int cellHeight,
                   int* handles, int flags);
// An image that can be selected as draw target, cleared to transparent black (alpha) or black.
int CreateDrawableImage(int width, int height, int withAlpha);
// A plain image of that size, black (transparent when withAlpha), not a draw target.
int CreateBlankImage(int width, int height, int withAlpha);
// Copies the rectangle (x1, y1)-(x2, y2) of the current draw target into the image, from its top-left.
int CaptureDrawTarget(int x1, int y1, int x2, int y2, int handle, int flags);
int ReleaseImageHandle(int handle, int flags = 0);
// While on, picture files are only checked (their decoder reads their header, of a sane size) when loaded
// and decoded on first use, or one at a time by DecodeNextDeferredImage, so start-up reads no more pixels
// than its first frame shows. A picture that then fails to decode, or whose frame is no longer the one
// it was loaded at, is said on stderr and draws nothing. Off after start-up.
void SetImageDecodeDeferred(int on);
// Decodes the earliest deferred picture not yet decoded: 1, or 0 when none is left.
int DecodeNextDeferredImage();
// The size of the picture in a PNG or JPEG file as its decoder reads it from the header, nothing decoded:
// 0, or -1 when the file cannot be read or its size is beyond what the decoders take.
int ReadImageFileSize(const char* path, int* width, int* height);
// Size of an image or sheet cell; -1 for an invalid handle.
int GetImageSize(int handle, int* width, int* height);
// Writes an image, or the back buffer (-2), as a PNG file; 0 on success.
int SaveImageAsPng(int handle, const char* path);
// Reads one pixel (0xAARRGGBB) of an image or the back buffer (-2); 0 outside it.
unsigned int ReadImagePixel(int handle, int x, int y);
