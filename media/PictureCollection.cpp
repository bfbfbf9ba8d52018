// media/PictureCollection.cpp — picture items, their pattern grid and tile
// surfaces, the collection's life cycle with the display, and reading and
// writing the `.dxg` stream.

#include "media/PictureCollection.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "media/Errors.h"

namespace skyrend {

namespace {

// The tile size target: TileExtent rounds it up to a whole number of pattern steps. With a step of
// 100, a tile is 100 * 21 = 2100 pixels wide, unless fewer patterns remain.
constexpr int64_t TileLimit = 2048;

// Fits a 64-bit pattern count into int32_t. Negative counts become 0, and counts past the int32_t
// maximum are held at that maximum instead of wrapping.
int32_t ClampCount(int64_t count) {
    return static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max()));
}

// Rounds up, for example CeilDiv(2048, 100) = 21 and CeilDiv(5000, 2100) = 3.
int64_t CeilDiv(int64_t a, int64_t b) { return (a + b - 1) / b; }  // a >= 0, b > 0

// A surface in video memory unless the item asks for system memory; one that
// cannot be made there is made in system memory. An old surface of that size
// and memory that no canvas holds serves again. Either way its pixels are
// left as they are: the caller writes over all of them and sets the key.
std::unique_ptr<TDirectDrawSurface> MakeItemSurface(int64_t width, int64_t height, bool systemMemory,
                                                    std::unique_ptr<TDirectDrawSurface>* old) {
    platform::Platform& p = platform::Current();
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Video memory is tried only when the item allows it. If that fails, system memory is the
    // fallback, and a surface that system memory cannot hold either throws.
    bool system = true;
    if (!systemMemory && p.CanMakeSurface(w, h, true))
        system = false;
    else if (!p.CanMakeSurface(w, h, false))
        throw EDirectDrawSurfaceError(Format("%s cannot be made", std::string("Surface")));
    // Moving the old surface out leaves a null in its slot. RemakePatterns counts those nulls to
    // tell which surfaces served again.
    if (old && *old && (*old)->Width() == w && (*old)->Height() == h && (*old)->SystemMemory() == system &&
        !(*old)->Locked())
        return std::move(*old);
    return std::make_unique<TDirectDrawSurface>(w, h, system, false);
}

}  // namespace

// ---------------------------------------------------------------- pattern grid

platform::Rect TPatternLayout::Rect(int64_t index) const {
    // Column index % Columns and row index / Columns, scaled by the steps. With Columns 4, StepX
    // 35 and StepY 20, index 5 starts at (35, 20).
    const int64_t left = index % Columns * StepX, top = index / Columns * StepY;
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + Width),
            static_cast<int>(top + Height)};
}

TPatternLayout LayoutPatterns(int32_t pictureWidth, int32_t pictureHeight, int32_t patternWidth,
                              int32_t patternHeight, int32_t skipWidth, int32_t skipHeight) {
    TPatternLayout layout;
    if (pictureWidth <= 0 || pictureHeight <= 0) return layout;
    // A pattern size of 0 or below means the whole picture.
    const int64_t pw = patternWidth > 0 ? patternWidth : pictureWidth;
    const int64_t ph = patternHeight > 0 ? patternHeight : pictureHeight;
    const int64_t stepX = pw + skipWidth, stepY = ph + skipHeight;
    if (stepX <= 0 || stepY <= 0) return layout;  // negative skips that swallow the pattern
    int64_t columns = 1, rows = 1;
    // A pattern as large as the picture gives one pattern whatever the skips. Only a smaller
    // pattern gets a grid.
    if (pw != pictureWidth || ph != pictureHeight) {
        // The last pattern needs no skip after it, so the skip is added back once. For a width of
        // 100, a pattern of 30 and a skip of 5, (100 + 5) / 35 = 3 columns, at 0, 35 and 70.
        columns = (int64_t{pictureWidth} + skipWidth) / stepX;
        rows = (int64_t{pictureHeight} + skipHeight) / stepY;
        if (columns <= 0 || rows <= 0) return layout;
    }
    layout.Columns = columns;
    layout.Rows = rows;
    layout.StepX = stepX;
    layout.StepY = stepY;
    layout.Width = pw;
    layout.Height = ph;
    return layout;
}

int64_t TileExtent(int64_t step, int64_t count, int64_t skip, int64_t pictureExtent) {
    // Overlapping patterns (a negative skip) would straddle tile seams: such
    // a picture keeps one tile across that axis.
    if (skip < 0) return pictureExtent;
    // Steps are whole numbers of pixels, so a tile never cuts a pattern when skips are not
    // negative.
    return std::min(step * CeilDiv(TileLimit, step), step * count);
}

// ---------------------------------------------------------------- item

TPictureCollectionItem::TPictureCollectionItem(TPictureCollection* collection) : collection_(collection) {}

TPictureCollectionItem::~TPictureCollectionItem() = default;

// The published fields that are read straight into the item, by name.
const std::pair<const char*, int32_t TPictureCollectionItem::*> IntegerFields[] = {
    {"PatternHeight", &TPictureCollectionItem::PatternHeight},
    {"PatternWidth", &TPictureCollectionItem::PatternWidth},
    {"SkipHeight", &TPictureCollectionItem::SkipHeight},
    {"SkipWidth", &TPictureCollectionItem::SkipWidth},
};
const std::pair<const char*, bool TPictureCollectionItem::*> BooleanFields[] = {
    {"SystemMemory", &TPictureCollectionItem::SystemMemory},
    {"Transparent", &TPictureCollectionItem::Transparent},
};

// Names are matched through SameText. False tells the caller the name is not the item's own.
bool TPictureCollectionItem::ReadProperty(const std::string& name, TReader& reader) {
    for (const auto& [published, field] : IntegerFields) {
        if (!SameText(name, published)) continue;
        this->*field = reader.ReadInteger();
        return true;
    }
    for (const auto& [published, field] : BooleanFields) {
        if (!SameText(name, published)) continue;
        this->*field = reader.ReadBoolean();
        return true;
    }
    if (SameText(name, "Name")) {
        Name = reader.ReadString();
    } else if (SameText(name, "TransparentColor")) {
        // Setting the colour also keys the surfaces already made.
        SetTransparentColor(reader.ReadColor());
    } else {
        return false;
    }
    return true;
}

TPersistent* TPictureCollectionItem::SubObject(const std::string& name) {
    // Picture is the only sub-object by name; any other name gives null.
    return SameText(name, "Picture") ? &Picture : nullptr;
}

// Properties are written in name order. The skips are written only when nonzero.
void TPictureCollectionItem::WriteProperties(TWriter& writer) const {
    writer.WriteStringProperty("Name", Name);
    writer.WriteIntegerProperty("PatternHeight", PatternHeight);
    writer.WriteIntegerProperty("PatternWidth", PatternWidth);
    // The picture's block is written as the item's own property. DataBlock gives back the bytes as
    // read, so a block of an unregistered class is saved unchanged.
    if (Picture.HasData()) writer.WriteBinaryProperty("Picture.Data", Picture.DataBlock());
    if (SkipHeight != 0) writer.WriteIntegerProperty("SkipHeight", SkipHeight);
    if (SkipWidth != 0) writer.WriteIntegerProperty("SkipWidth", SkipWidth);
    writer.WriteBooleanProperty("SystemMemory", SystemMemory);
    writer.WriteBooleanProperty("Transparent", Transparent);
    writer.WriteColorProperty("TransparentColor", TransparentColor);
}

// The key is worked out for each surface, since the surfaces of one item may sit in different
// memories and convert the colour to their own pixels.
uint32_t TPictureCollectionItem::KeyFor(const TDirectDrawSurface& surface) const {
    return surface.ColorToPixel(ColorToRGB(TransparentColor));
}

void TPictureCollectionItem::SetTransparentColor(TColor color) {
    TransparentColor = color;
    RekeySurfaces();
}

void TPictureCollectionItem::RekeySurfaces() {
    for (auto& surface : surfaces_) surface->SetColorKey(KeyFor(*surface));
}

// Without a pattern width, the pattern is as wide as the picture (0 for an empty one).
int32_t TPictureCollectionItem::EffectivePatternWidth() const {
    return PatternWidth > 0 ? PatternWidth : Picture.Width();
}

int32_t TPictureCollectionItem::EffectivePatternHeight() const {
    return PatternHeight > 0 ? PatternHeight : Picture.Height();
}

// Once surfaces exist, the count is that of the layout they were made with. Without them, a zero
// pattern width or height is first set to the picture's size.
int32_t TPictureCollectionItem::PatternCount() {
    if (!surfaces_.empty()) return ClampCount(layout_.Count());
    const int64_t w = Picture.Width(), h = Picture.Height();
    if (PatternWidth == 0) PatternWidth = static_cast<int32_t>(w);
    if (PatternHeight == 0) PatternHeight = static_cast<int32_t>(h);
    if (Picture.Empty()) return 0;
    const int64_t pw = EffectivePatternWidth(), ph = EffectivePatternHeight();
    const int64_t stepX = pw + SkipWidth, stepY = ph + SkipHeight;
    if (stepX <= 0 || stepY <= 0) return 0;
    // A column is added when the leftover is exactly one pattern wide. For a width of 100, a
    // pattern of 30 and a skip of 5: 100 / 35 = 2, and the leftover 30 equals the pattern, so
    // there are 3 columns.
    const int64_t columns = w / stepX + (w - w / stepX * stepX == pw ? 1 : 0);
    const int64_t rows = h / stepY + (h - h / stepY * stepY == ph ? 1 : 0);
    return ClampCount(columns * rows);
}

// Counts the LayoutPatterns grid of the current picture and settings, without changing any field.
int32_t TPictureCollectionItem::LayoutPatternCount() const {
    if (Picture.Empty()) return 0;
    return ClampCount(
        LayoutPatterns(Picture.Width(), Picture.Height(), PatternWidth, PatternHeight, SkipWidth, SkipHeight)
            .Count());
}

// The rectangle is in picture coordinates. It follows the made surfaces' layout when there are
// surfaces, and otherwise a layout from the current settings. An index out of range gives an empty
// rectangle.
platform::Rect TPictureCollectionItem::PatternRect(int32_t index) {
    TPatternLayout layout = layout_;
    if (surfaces_.empty()) {
        if (Picture.Empty()) return {};
        layout = LayoutPatterns(Picture.Width(), Picture.Height(), PatternWidth, PatternHeight, SkipWidth,
                                SkipHeight);
    }
    if (index < 0 || index >= layout.Count()) return {};
    return layout.Rect(index);
}

bool TPictureCollectionItem::Pattern(int32_t index, TPictureCollectionItemPattern& pattern) const {
    if (!initialized_ || surfaces_.empty() || index < 0 || index >= layout_.Count()) return false;
    // The pixels are copied into the tiles at the first request for a pattern, not when the tiles
    // are made.
    FillSurfaces();
    const int64_t left = index % layout_.Columns * layout_.StepX;
    const int64_t top = index / layout_.Columns * layout_.StepY;
    // Which tile holds the pattern, and where it sits in it. With StepX 100 and tiles 2100 wide,
    // column 25 starts at 2500: tile column 1, at x 400.
    const int64_t column = left / tileWidth_, row = top / tileHeight_;
    const int64_t x = left - column * tileWidth_, y = top - row * tileHeight_;
    pattern.Surface = surfaces_[static_cast<size_t>(row * tileColumns_ + column)].get();
    pattern.Rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + layout_.Width),
                    static_cast<int>(y + layout_.Height)};
    return true;
}

void TPictureCollectionItem::DropPatterns() {
    surfaces_.clear();
    layout_ = {};
    tileWidth_ = tileHeight_ = tileColumns_ = 0;
    source_ = {};
    filled_ = false;
}

// The surfaces hold this picture's pixels only while the graphic, its version, the pattern
// settings and the memory choice stay as captured here.
TPictureCollectionItem::TSource TPictureCollectionItem::CurrentSource() const {
    return {Picture.Graphic(), Picture.Version(), PatternWidth, PatternHeight, SkipWidth, SkipHeight, SystemMemory};
}

void TPictureCollectionItem::FillSurfaces() const {
    // filled_ is set only after the copy, so a copy that throws is tried again at the next use.
    if (filled_ || surfaces_.empty()) return;
    CopyPictureToSurfaces();
    filled_ = true;
}

// Each tile holds the part of the picture at its place in the tile grid.
void TPictureCollectionItem::CopyPictureToSurfaces() const {
    const TGraphic& picture = *Picture.Graphic();
    for (size_t i = 0; i < surfaces_.size(); ++i) {
        TDirectDrawSurface& surface = *surfaces_[i];
        // Tiles are stored row by row, as MakePatterns makes them. Tile i sits at column i %
        // tileColumns_ and row i / tileColumns_.
        const int64_t x0 = static_cast<int64_t>(i) % tileColumns_ * tileWidth_;
        const int64_t y0 = static_cast<int64_t>(i) / tileColumns_ * tileHeight_;
        // The surface's own size is used, as the last tiles of a row or column can be smaller.
        picture.CopyPixels(static_cast<int32_t>(x0), static_cast<int32_t>(y0), surface.Width(), surface.Height(),
                           surface.Pixels(), static_cast<size_t>(surface.Pitch()));
    }
}

// Those of the right size and memory serve again; when every one did and
// they were made from the picture and settings as they are now, they still
// hold the picture.
void TPictureCollectionItem::RemakePatterns(TSurfaces previous) {
    DropPatterns();
    // Compared before MakePatterns records the new source.
    const bool same = previous.Source == CurrentSource();
    MakePatterns(&previous.Surfaces);
    const auto reused = [](const std::unique_ptr<TDirectDrawSurface>& s) { return !s; };
    // Every previous surface must have been taken (left null), and the picture and settings
    // unchanged. Only then do the reused surfaces keep their fill state; otherwise they are filled
    // again. Surfaces left over are destroyed with `previous`.
    if (same && !surfaces_.empty() && std::all_of(previous.Surfaces.begin(), previous.Surfaces.end(), reused))
        filled_ = previous.Filled;
}

// Cuts the picture into tile surfaces that each hold whole patterns; the
// pixels follow when the surfaces are first used.
void TPictureCollectionItem::MakePatterns(std::vector<std::unique_ptr<TDirectDrawSurface>>* reuse) {
    // Nothing is made before Initialize, or for an empty picture or one of no patterns.
    if (!initialized_ || Picture.Empty()) return;
    const TGraphic& picture = *Picture.Graphic();
    const int32_t width = picture.Width(), height = picture.Height();
    const TPatternLayout layout = LayoutPatterns(width, height, PatternWidth, PatternHeight, SkipWidth, SkipHeight);
    if (layout.Count() == 0) return;

    // The part of the picture the patterns cover, and the tile size.
    int64_t usedW = width, usedH = height, tileW = usedW, tileH = usedH;
    // An item in system memory keeps one surface the size of the picture. Video memory is cut into
    // tiles.
    if (!SystemMemory) {
        // The strip to the right that no pattern reaches is left out. With a negative skip the
        // patterns overlap, and the full width is kept.
        if (SkipWidth >= 0) usedW = std::min(usedW, layout.StepX * layout.Columns);
        if (SkipHeight >= 0) usedH = std::min(usedH, layout.StepY * layout.Rows);
        tileW = std::min(usedW, TileExtent(layout.StepX, layout.Columns, SkipWidth, width));
        tileH = std::min(usedH, TileExtent(layout.StepY, layout.Rows, SkipHeight, height));
    }
    // For a width of 5000 with 50 patterns of step 100, the tiles are 2100 wide. CeilDiv gives 3
    // columns of tiles, 2100, 2100 and 800 wide.
    const int64_t columns = CeilDiv(usedW, tileW), rows = CeilDiv(usedH, tileH);

    try {
        for (int64_t row = 0; row < rows; ++row) {
            for (int64_t column = 0; column < columns; ++column) {
                const int64_t x0 = column * tileW, y0 = row * tileH;
                const int64_t w = std::min(tileW, usedW - x0), h = std::min(tileH, usedH - y0);
                // A surface from `reuse` can serve only the same slot of the grid.
                const size_t index = surfaces_.size();
                auto surface = MakeItemSurface(w, h, SystemMemory,
                                               reuse && index < reuse->size() ? &(*reuse)[index] : nullptr);
                // Reused surfaces are keyed again too, as the colour may have changed.
                surface->SetColorKey(KeyFor(*surface));
                surfaces_.push_back(std::move(surface));
            }
        }
    } catch (...) {
        // A half-made set is not kept. Surfaces already moved from `reuse` go with it.
        DropPatterns();
        throw;
    }
    // The layout and tile sizes are kept only when every surface was made. The pixels are copied
    // at first use.
    layout_ = layout;
    tileWidth_ = tileW;
    tileHeight_ = tileH;
    tileColumns_ = columns;
    source_ = CurrentSource();
    filled_ = false;
}

void TPictureCollectionItem::Initialize(bool displayInitialized) {
    Finalize();
    initialized_ = displayInitialized;
    // The surfaces put aside by the Finalize above, or by an earlier one, are offered for reuse.
    TSurfaces parked = std::move(parked_);
    parked_ = {};
    RemakePatterns(std::move(parked));
}

void TPictureCollectionItem::Finalize() {
    // Surfaces are put aside with their source and fill state for the next Initialize. With none,
    // what was put aside before stays.
    if (!surfaces_.empty()) parked_ = {std::move(surfaces_), source_, filled_};
    DropPatterns();
    initialized_ = false;
}

// Surfaces made from the picture as it is hold what a restore would copy
// into them again.
void TPictureCollectionItem::Restore() {
    // An item without a graphic keeps its state.
    if (!Picture.Graphic()) return;
    initialized_ = true;
    parked_ = {};
    // The item's own surfaces are offered again. A surface of unchanged size and memory serves
    // again, and is copied into afresh unless the picture and settings are unchanged.
    RemakePatterns({std::move(surfaces_), source_, filled_});
}

// ---------------------------------------------------------------- drawing

bool TPictureCollectionItem::DrawSource(const TDirectDrawSurface* dest, int32_t patternIndex,
                                        TSpriteSource& source) const {
    // A missing or locked destination, an uninitialised item or an empty picture draws nothing.
    if (!dest || dest->Locked() || !initialized_ || Picture.Empty()) return false;
    TPictureCollectionItemPattern pattern;
    if (!Pattern(patternIndex, pattern)) return false;
    source = {pattern.Surface, pattern.Rect, Transparent};
    return true;
}

template <typename Paint>
void TPictureCollectionItem::DrawPattern(TDirectDrawSurface* dest, int32_t patternIndex, Paint paint) const {
    TSpriteSource source;
    // An index with no pattern draws nothing and reports nothing.
    if (DrawSource(dest, patternIndex, source)) paint(*dest, source);
}

void TPictureCollectionItem::Draw(TDirectDrawSurface* dest, int32_t x, int32_t y, int32_t patternIndex) {
    DrawPattern(dest, patternIndex,
                [&](TDirectDrawSurface& surface, const TSpriteSource& source) { DrawSprite(surface, x, y, source); });
}

void TPictureCollectionItem::DrawRotatedBlend(TDirectDrawSurface* dest, int32_t x, int32_t y, int32_t width,
                                              int32_t height, int32_t patternIndex, double centerX,
                                              double centerY, float angle, const TBlend& blend) {
    int32_t rounded = 0;
    // Nothing is drawn unless RoundAngle accepts the angle; the value it gives is used.
    if (!RoundAngle(angle, rounded)) return;
    DrawPattern(dest, patternIndex, [&](TDirectDrawSurface& surface, const TSpriteSource& source) {
        DrawSpriteRotated(surface, x, y, width, height, source, centerX, centerY, rounded, blend);
    });
}

void TPictureCollectionItem::DrawStretchedBlend(TDirectDrawSurface* dest, const platform::Rect& destRect,
                                                int32_t patternIndex, const TBlend& blend) {
    DrawPattern(dest, patternIndex, [&](TDirectDrawSurface& surface, const TSpriteSource& source) {
        DrawSpriteStretched(surface, destRect, source, blend);
    });
}

void TPictureCollectionItem::DrawWavedBlend(TDirectDrawSurface* dest, int32_t x, int32_t y, int32_t width,
                                            int32_t height, int32_t patternIndex, int32_t amplitude,
                                            int32_t length, int32_t phase, const TBlend& blend) {
    DrawPattern(dest, patternIndex, [&](TDirectDrawSurface& surface, const TSpriteSource& source) {
        DrawSpriteWaved(surface, x, y, width, height, source, amplitude, length, phase, blend);
    });
}

// ---------------------------------------------------------------- collection

TPictureCollection::TPictureCollection(TComponent* owner) : owner_(owner) {}

TPictureCollection::~TPictureCollection() = default;

const TPictureCollectionItem& TPictureCollection::GetItem(int32_t index) const {
    // Any index outside 0 .. Count() - 1 throws EListError.
    if (index < 0 || index >= Count())
        throw EListError(Format("Listenindex überschreitet das Maximum (%d)", static_cast<long long>(index)));
    return *items_[static_cast<size_t>(index)];
}

TPictureCollectionItem& TPictureCollection::GetItem(int32_t index) {
    // The non-const form shares the const one's range check.
    return const_cast<TPictureCollectionItem&>(std::as_const(*this).GetItem(index));
}

TPictureCollectionItem* TPictureCollection::Find(const std::string& name) {
    // Compared with ==, so case-sensitively. With duplicate names, the first item wins.
    for (auto& item : items_)
        if (item->Name == name) return item.get();
    return nullptr;
}

TPictureCollectionItem& TPictureCollection::Add() {
    // The collection owns the item, and the item points back to it.
    items_.push_back(std::make_unique<TPictureCollectionItem>(this));
    return *items_.back();
}

void TPictureCollection::Delete(int32_t index) {
    // It throws before anything is erased.
    GetItem(index);  // the range check
    items_.erase(items_.begin() + index);
}

void TPictureCollection::Clear() { items_.clear(); }

void TPictureCollection::LoadFromFile(const std::string& fileName) {
    TFileStream stream(fileName);
    LoadFromStream(stream);
}

void TPictureCollection::LoadFromStream(TStream& stream) {
    // Cleared first, so the items read are the only ones.
    Clear();
    {
        // Every picture this file declares draws on one budget. The budget ends before the
        // surfaces are made below.
        TPictureBudget budget;
        TPictureCollectionComponent component(*this);
        ReadComponentResource(stream, component);
    }
    // Initialising makes every item's patterns from its picture; restoring
    // them at once after that would make the very same patterns again, so
    // that step is left out.
    if (dxDraw_ && dxDraw_->Initialized()) Initialize(dxDraw_);
}

void TPictureCollection::SaveToStream(TStream& stream) const {
    // The component only reads through its List when reading a stream.
    TPictureCollectionComponent component(const_cast<TPictureCollection&>(*this));
    WriteComponentResource(stream, component, component.ClassName());
}

void TPictureCollection::SaveToFile(const std::string& fileName) const {
    // The whole stream is built in memory, then written to the file at once.
    TMemoryStream stream;
    SaveToStream(stream);
    WriteWholeFile(fileName, stream.Bytes());
}

void TPictureCollection::Initialize(TCustomDXDraw* dxDraw) {
    Finalize();
    dxDraw_ = dxDraw;
    // The display is kept before the check.
    if (!dxDraw || !dxDraw->Initialized())
        throw EPictureCollectionError(Format("%s cannot be initialized", ClassName()));
    // Each item gets the display's initialised state and makes its patterns from its picture.
    for (auto& item : items_) item->Initialize(dxDraw->Initialized());
}

void TPictureCollection::Finalize() {
    for (auto& item : items_) item->Finalize();
    dxDraw_ = nullptr;
}

void TPictureCollection::Restore() {
    // Without an initialised display, the items are left as they are.
    if (!dxDraw_ || !dxDraw_->Initialized()) return;
    for (auto& item : items_) item->Restore();
}

bool TPictureCollection::ReadProperty(const std::string& name, TReader& reader) {
    if (!SameText(name, "ColorTable")) return false;
    std::vector<uint8_t> bytes = reader.ReadBinary();
    // A block shorter than the table is a read error. Bytes past the table's size are ignored.
    if (bytes.size() < ColorTable.size()) throw EReadError("Stream-Lesefehler");
    std::copy_n(bytes.begin(), ColorTable.size(), ColorTable.begin());
    return true;
}

// ---------------------------------------------------------------- root component

bool TPictureCollectionComponent::ReadProperty(const std::string& name, TReader& reader) {
    if (!SameText(name, "List")) return false;
    // The items are read into the collection the component wraps.
    reader.ReadCollection(List);
    return true;
}

TPersistent* TPictureCollectionComponent::SubObject(const std::string& name) {
    return SameText(name, "List") ? &List : nullptr;
}

void TPictureCollectionComponent::WriteProperties(TWriter& writer) const {
    // The colour table is written ahead of the items.
    writer.WriteBinaryProperty("List.ColorTable", std::vector<uint8_t>(List.ColorTable.begin(), List.ColorTable.end()));
    writer.WriteCollectionProperty("List", List);
}

}  // namespace skyrend
