/*
 * Renders glyphs on request into a square alpha atlas and records where each one lies. A request
 * scans its text, renders what is missing, then places each new glyph on shelves; when one does
 * not fit, the atlas is replaced by one twice as wide and tall, and at the largest size glyphs
 * outside the request are dropped. Both make earlier texture coordinates stale, so the listeners,
 * shared by all fonts, are told once, after the request's last glyph is handled.
 */
#include "platform/font/Font.h"

#include <algorithm>
#include <mutex>

#include "platform/font/FontFiles.h"

namespace stalwyn::font {

namespace {

struct Listeners {
    Font::ListenerId next = 1;
    std::vector<std::pair<Font::ListenerId, Font::RebuildListener>> list;
};

Listeners& RebuildListeners() {
    static Listeners listeners;
    return listeners;
}

/// Decodes the code points of UTF-16 text; a lone surrogate yields nothing.
template <class F>
void ForEachCodePoint(std::u16string_view text, F&& f) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = U+1F600; the extra step below skips the
            // low half.
            f(char32_t(0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else if (c < 0xD800 || c > 0xDFFF) {
            f(char32_t(c));
        }
    }
}

}  // namespace

Font::Font(std::string name, std::shared_ptr<GlyphSource> source, int fontSize)
    : engine::Object(std::move(name)),
      source_(std::move(source)),
      fontSize_(std::max(1, fontSize)),
      texture_(std::make_shared<FontTexture>(kInitialAtlasSide, kInitialAtlasSide)) {}

bool Font::Place(Entry& entry) {
    const int w = entry.info.maxX - entry.info.minX;
    const int h = entry.info.maxY - entry.info.minY;
    const int side = texture_->width();
    // A glyph needs a free pixel on each side; one too large even for an empty atlas fails before
    // the pen moves.
    if (w + 2 > side || h + 2 > side) return false;
    // With side 64, three glyphs 20 wide go to x 1, 22 and 43; the fourth would need 64 + 21 and
    // opens a new shelf below the tallest glyph of this one.
    if (penX_ + w + 1 > side) {
        penX_ = 1;
        penY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (penY_ + h + 1 > side) return false;
    entry.x = penX_;
    entry.y = penY_;
    penX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    const float W = float(side), H = float(texture_->height());
    const float u0 = entry.x / W, u1 = (entry.x + w) / W;
    // v runs upward while atlas rows run down from the top: with side 64, a glyph 16 tall at y 1
    // spans v 63/64 down to 47/64.
    const float vTop = 1.0f - entry.y / H, vBottom = 1.0f - (entry.y + h) / H;
    entry.info.uvBottomLeft = {u0, vBottom};
    entry.info.uvBottomRight = {u1, vBottom};
    entry.info.uvTopLeft = {u0, vTop};
    entry.info.uvTopRight = {u1, vTop};
    Blit(entry);
    return true;
}

// Needs at least w * h bytes in the bitmap, top row first, and a position that Place has already
// checked against the atlas side.
void Font::Blit(const Entry& entry) {
    const int w = entry.info.maxX - entry.info.minX;
    const int h = entry.info.maxY - entry.info.minY;
    auto& dst = texture_->alpha();
    const int side = texture_->width();
    for (int row = 0; row < h; ++row)
        std::copy_n(entry.bitmap.alpha.begin() + ptrdiff_t(row) * w, w,
                    dst.begin() + ptrdiff_t(entry.y + row) * side + entry.x);
}

void Font::Store(const Key& key, Entry&& entry) {
    const auto [it, added] = entries_.emplace(key, std::move(entry));
    // Code points above U+FFFF live only in the hash map, and the scan in
    // RequestCharactersInTexture looks them up there.
    if (!added || key.codePoint > 0xFFFF) return;
    auto index = std::find_if(indexes_.begin(), indexes_.end(),
                              [&](const SizeIndex& i) { return i.size == key.size && i.style == key.style; });
    if (index == indexes_.end()) index = indexes_.insert(indexes_.end(), SizeIndex{key.size, key.style, {}, {}});
    auto& pages = index->pages;
    const size_t page = key.codePoint >> 8;
    if (pages.size() <= page) pages.resize(page + 1);
    if (!pages[page]) pages[page] = std::make_unique<SizeIndex::Page>();
    // Pushed first so that the slot holds the position plus one, leaving 0 for absent; U+4E2D is
    // slot 0x2D of page 0x4E.
    index->infos.push_back(it->second.info);
    (*pages[page])[key.codePoint & 0xFF] = uint32_t(index->infos.size());
}

// Moves glyphs into a new, empty atlas from their kept bitmaps, without rendering again. An empty
// keep list means all of them; otherwise entries not listed are dropped, as are those that no
// longer fit.
void Font::Repack(int side, const std::vector<Key>& keep) {
    std::unordered_map<Key, Entry, KeyHash> old;
    old.swap(entries_);
    indexes_.clear();
    texture_ = std::make_shared<FontTexture>(side, side);
    penX_ = penY_ = 1;
    shelfHeight_ = 0;
    auto put = [&](const Key& key) {
        auto it = old.find(key);
        if (it == old.end()) return;
        Entry entry = std::move(it->second);
        // Taking the entry out makes a repeated key in the keep list harmless: its second lookup
        // finds nothing.
        old.erase(it);
        if (Place(entry)) Store(key, std::move(entry));
    };
    if (keep.empty()) {
        std::vector<Key> all;
        for (const auto& [k, e] : old) all.push_back(k);
        // Tallest first packs shelves tighter.
        std::sort(all.begin(), all.end(), [&](const Key& a, const Key& b) {
            const auto& ea = old.at(a).info;
            const auto& eb = old.at(b).info;
            return (ea.maxY - ea.minY) > (eb.maxY - eb.minY);
        });
        for (const auto& k : all) put(k);
    } else {
        for (const auto& k : keep) put(k);
    }
}

void Font::RequestCharactersInTexture(std::u16string_view text, int size, FontStyle style) {
    if (size < 1) size = 1;
    std::vector<Entry> fresh;
    // Nothing is placed while the text is scanned, so the index of this size and style (or its
    // absence) holds for the whole scan.
    const SizeIndex* index = IndexFor(size, style);
    auto placed = [&](char32_t cp) {
        if (cp > 0xFFFF) return entries_.count(Key{cp, size, style}) != 0;
        if (!index) return false;
        const size_t page = cp >> 8;
        return page < index->pages.size() && index->pages[page] && (*index->pages[page])[cp & 0xFF] != 0;
    };
    ForEachCodePoint(text, [&](char32_t cp) {
        if (placed(cp)) return;
        // Rendered glyphs are not placed yet, so repeats within the text are caught here.
        for (const auto& e : fresh)
            if (e.info.index == cp) return;
        Entry entry;
        // A code point the source cannot render leaves no record, so later requests try it again.
        if (!source_->Render(cp, size, style, entry.bitmap)) return;
        entry.info.index = cp;
        entry.info.size = size;
        entry.info.style = style;
        entry.info.advance = entry.bitmap.advance;
        entry.info.minX = entry.bitmap.minX;
        entry.info.maxX = entry.bitmap.maxX;
        entry.info.minY = entry.bitmap.minY;
        entry.info.maxY = entry.bitmap.maxY;
        fresh.push_back(std::move(entry));
    });
    if (fresh.empty()) return;
    bool rebuilt = false;
    for (auto& entry : fresh) {
        const Key key{entry.info.index, size, style};
        bool placed = Place(entry);
        while (!placed && texture_->width() < kMaxAtlasSide) {
            rebuilt = true;
            Repack(texture_->width() * 2, {});
            placed = Place(entry);
        }
        if (!placed) {
            // At the largest size only this request's characters stay.
            rebuilt = true;
            std::vector<Key> request;
            ForEachCodePoint(text, [&](char32_t cp) { request.push_back(Key{cp, size, style}); });
            Repack(kMaxAtlasSide, request);
            placed = Place(entry);
        }
        // A glyph that does not fit even now is left out, and the rest of the request goes on.
        if (placed) Store(key, std::move(entry));
    }
    if (rebuilt) NotifyRebuilt();
}

bool Font::GetCharacterInfo(char16_t ch, CharacterInfo& info, int size, FontStyle style) const {
    const CharacterInfo* found = FindCharacterInfo(ch, size, style);
    if (!found) return false;
    info = *found;
    return true;
}

// Asks the source, not the atlas, so a character that was never requested can still be reported.
bool Font::HasCharacter(char16_t ch) const {
    if (ch >= 0xD800 && ch <= 0xDFFF) return false;
    return source_->HasGlyph(ch);
}

void Font::NotifyRebuilt() {
    ++rebuildCount_;
    // A listener may add or remove listeners: iterate over a copy.
    const auto listeners = RebuildListeners().list;
    // A listener removed during this loop is still called this once, as the copy holds it.
    for (const auto& [id, listener] : listeners) listener(this);
}

Font::ListenerId Font::AddTextureRebuiltListener(RebuildListener listener) {
    auto& l = RebuildListeners();
    const ListenerId id = l.next++;
    l.list.emplace_back(id, std::move(listener));
    return id;
}

void Font::RemoveTextureRebuiltListener(ListenerId id) {
    auto& list = RebuildListeners().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& p) { return p.first == id; }), list.end());
}

// A name that is installed but cannot be opened is passed over for the next one.
std::shared_ptr<Font> Font::CreateDynamicFontFromOSFont(const std::vector<std::string>& names, int size) {
    for (const auto& name : names) {
        if (auto path = FontFiles::FindInstalled(name)) {
            if (auto source = FontFiles::OpenSource(*path)) return std::make_shared<Font>(name, std::move(source), size);
        }
    }
    return nullptr;
}

}  // namespace stalwyn::font
