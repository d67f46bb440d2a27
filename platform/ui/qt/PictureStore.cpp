/*
 * Hands out made-up handle values for rendered images. Loaded caches resource pictures by id, form
 * and size, so repeated loads of the same picture return one handle. NewMemoryBitmap makes
 * uncached black images with id 0, the kind ReleaseMemoryBitmap removes. Handles come from a
 * counter that starts at 0x10000 and only grows by 16, so none is null. A lookup by an unknown
 * handle gives an empty result.
 */
#include "platform/ui/qt/PictureStore.h"

#include <QPainter>
#include <QSvgRenderer>

#include "platform/ui/Pictures.h"
#include "res/ResourceStore.h"

namespace kv::ui {

PictureStore& PictureStore::Instance() {
    static PictureStore store;
    return store;
}

bool PictureStore::HasPicture(int id, res::PictureType type) {
    return res::ResourceStore::Instance().Picture(id, type) != nullptr;
}

QSize PictureStore::NaturalSize(int id, res::PictureType type) {
    const std::string* svg = res::ResourceStore::Instance().Picture(id, type);
    // No SVG, or one with an invalid or empty default size, falls back to 32 by 32.
    if (svg == nullptr) return QSize(32, 32);
    QSvgRenderer r(QByteArray::fromStdString(*svg));
    const QSize s = r.defaultSize();
    return s.isValid() && !s.isEmpty() ? s : QSize(32, 32);
}

QImage PictureStore::Render(int id, res::PictureType type, int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const std::string* svg = res::ResourceStore::Instance().Picture(id, type);
    if (svg != nullptr) {
        QSvgRenderer r(QByteArray::fromStdString(*svg));
        if (r.isValid()) {
            // The SVG is stretched to fill the requested size, whatever its own aspect ratio.
            r.render(&p, QRectF(0, 0, width, height));
            return img;
        }
    }
    // Reached only for an SVG that fails to parse: a grey square with a one-pixel black border and
    // the id in its middle.
    p.fillRect(img.rect(), QColor(200, 200, 200));
    p.setPen(Qt::black);
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(id));
    return img;
}

std::uintptr_t PictureStore::Loaded(const Key& key) {
    const auto found = loaded_.find(key);
    if (found != loaded_.end()) return found->second;
    const auto [id, type, width, height] = key;
    const auto h = next_;
    next_ += 16;
    entries_[h] = Entry{id, Render(id, type, width, height)};
    loaded_[key] = h;
    return h;
}

HICON PictureStore::NewIcon(int id, int cx, int cy) {
    // The check comes first, so a missing icon yields nullptr, not a placeholder handle.
    if (!HasPicture(id, res::PictureType::Icon) || cx <= 0 || cy <= 0) return nullptr;
    return reinterpret_cast<HICON>(Loaded(Key{id, res::PictureType::Icon, cx, cy}));
}

HBITMAP PictureStore::NewBitmap(int id) {
    if (!HasPicture(id, res::PictureType::Bitmap)) return nullptr;
    // A bitmap is always rendered at its SVG's default size, so every load of one id shares one
    // handle.
    const QSize s = NaturalSize(id, res::PictureType::Bitmap);
    return reinterpret_cast<HBITMAP>(Loaded(Key{id, res::PictureType::Bitmap, s.width(), s.height()}));
}

HBITMAP PictureStore::NewMemoryBitmap(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    const auto h = next_;
    next_ += 16;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::black);
    entries_[h] = Entry{0, std::move(img)};
    return reinterpret_cast<HBITMAP>(h);
}

void PictureStore::ReleaseMemoryBitmap(HBITMAP bitmap) {
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(bitmap));
    // Entries with a nonzero id come from resources and are left in place.
    if (it != entries_.end() && it->second.id == 0) entries_.erase(it);
}

QPixmap PictureStore::Icon(HICON icon) const {
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(icon));
    return it == entries_.end() ? QPixmap() : QPixmap::fromImage(it->second.image);
}

QImage* PictureStore::Bitmap(HBITMAP bitmap) {
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(bitmap));
    return it == entries_.end() ? nullptr : &it->second.image;
}

int PictureStore::Id(const void* handle) const {
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    return it == entries_.end() ? 0 : it->second.id;
}

}  // namespace kv::ui

namespace kv {

HICON LoadIcon(UINT id, int cx, int cy) { return ui::PictureStore::Instance().NewIcon(static_cast<int>(id), cx, cy); }
HBITMAP LoadBitmap(UINT id) { return ui::PictureStore::Instance().NewBitmap(static_cast<int>(id)); }
int PictureId(HICON icon) { return ui::PictureStore::Instance().Id(icon); }
int PictureId(HBITMAP bitmap) { return ui::PictureStore::Instance().Id(bitmap); }
SIZE PictureSize(HBITMAP bitmap) {
    QImage* img = ui::PictureStore::Instance().Bitmap(bitmap);
    // An unknown handle gives a zero size.
    return img == nullptr ? SIZE{} : SIZE{img->width(), img->height()};
}

}  // namespace kv
