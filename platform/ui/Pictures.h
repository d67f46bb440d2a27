#pragma once
// Icons and bitmaps from res/pictures, by id (an id may have different icon and bitmap
// pictures, see res/ResourceStore.h). Every load of the same picture at the same size gives the
// same handle, so a dialog opened again and again holds no more pictures; a control hands back
// exactly the handle it was given, so code can compare handles to know what a control shows.
// Handles stay valid for the life of the program.

#include <string>

#include "platform/ui/UiTypes.h"

namespace kv {

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;

// An icon of `id` drawn at cx × cy pixels; nullptr when there is no such picture.
HICON LoadIcon(UINT id, int cx = 32, int cy = 32);
// A bitmap of `id` at its own size; nullptr when there is no such picture.
HBITMAP LoadBitmap(UINT id);

// The picture id a handle was loaded from (0 for memory bitmaps and unknown handles).
int PictureId(HICON icon);
int PictureId(HBITMAP bitmap);
SIZE PictureSize(HBITMAP bitmap);

}  // namespace kv
