#pragma once
// The pixels behind icon and bitmap handles. Pictures are SVG files rendered at the size asked
// for, an icon from the picture's icon form and a bitmap from its bitmap form where the two
// differ; an id without a file gets a plain labelled square so a missing picture is visible.
// Each picture is drawn once per form and size and its handle handed out to every load after:
// dialogs load their pictures on every opening, and the pictures live as long as the program.

#include <QImage>
#include <QPixmap>
#include <map>
#include <tuple>

#include "platform/ui/UiTypes.h"
#include "res/ResourceStore.h"

namespace kv::ui {

class PictureStore {
public:
    static PictureStore& Instance();

    HICON NewIcon(int id, int cx, int cy);
    HBITMAP NewBitmap(int id);
    HBITMAP NewMemoryBitmap(int width, int height);
    // Off-screen pictures die with their CBitmap; pictures from resources stay.
    void ReleaseMemoryBitmap(HBITMAP bitmap);

    // The picture of a handle; null pixmap / nullptr for unknown handles.
    QPixmap Icon(HICON icon) const;
    QImage* Bitmap(HBITMAP bitmap);
    int Id(const void* handle) const;
    // How many pictures are held (icons, bitmaps and off-screen pictures).
    std::size_t Size() const { return entries_.size(); }

    static QImage Render(int id, res::PictureType type, int width, int height);
    static bool HasPicture(int id, res::PictureType type);
    static QSize NaturalSize(int id, res::PictureType type);

private:
    struct Entry {
        int id = 0;
        QImage image;
    };
    // A picture as loaded: its id, form, width and height.
    using Key = std::tuple<int, res::PictureType, int, int>;
    std::uintptr_t Loaded(const Key& key);

    std::uintptr_t next_ = 0x10000;
    std::map<std::uintptr_t, Entry> entries_;
    std::map<Key, std::uintptr_t> loaded_;
};

}  // namespace kv::ui
