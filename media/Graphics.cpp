// media/Graphics.cpp — pictures and their data blocks, the graphic class
// registry, bitmap files, and colour resolution.

#include "media/Graphics.h"

#include <algorithm>
#include <map>

#include "media/ByteOrder.h"
#include "media/DIB.h"
#include "media/Errors.h"

namespace skyrend {
namespace {

// Red goes in the low byte, green in the next and blue in the third: Rgb(51, 153, 255) packs to
// 0xFF9933.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The usual desktop defaults of the system colours, by index.
constexpr TColor SystemColors[] = {
    Rgb(200, 200, 200), Rgb(0, 0, 0),       Rgb(153, 180, 209), Rgb(191, 205, 219),  // 0..3
    Rgb(240, 240, 240), Rgb(255, 255, 255), Rgb(100, 100, 100), Rgb(0, 0, 0),        // 4..7
    Rgb(0, 0, 0),       Rgb(0, 0, 0),       Rgb(180, 180, 180), Rgb(244, 247, 252),  // 8..11
    Rgb(171, 171, 171), Rgb(51, 153, 255),  Rgb(255, 255, 255), Rgb(240, 240, 240),  // 12..15
    Rgb(160, 160, 160), Rgb(109, 109, 109), Rgb(0, 0, 0),       Rgb(67, 78, 84),     // 16..19
    Rgb(255, 255, 255), Rgb(105, 105, 105), Rgb(227, 227, 227), Rgb(0, 0, 0),        // 20..23
    Rgb(255, 255, 225), Rgb(181, 181, 181), Rgb(0, 102, 204),   Rgb(185, 209, 234),  // 24..27
    Rgb(215, 228, 242), Rgb(51, 153, 255),  Rgb(240, 240, 240),                      // 28..30
};

// The map is a function-local static, so it is built on the first call whatever order static
// objects start in. It begins with three class names, and RegisterGraphicClass can add names or
// replace factories.
std::map<std::string, TGraphicFactory>& Registry() {
    static std::map<std::string, TGraphicFactory> registry = {
        {"TDIB", [] { return std::unique_ptr<TGraphic>(std::make_unique<TDIB>()); }},
        {"TBitmap", [] { return std::unique_ptr<TGraphic>(std::make_unique<TBitmap>()); }},
        {"TJPEGImage", [] { return std::unique_ptr<TGraphic>(std::make_unique<TJPEGImage>()); }},
    };
    return registry;
}


}  // namespace

// Four bytes a pixel. A negative side is refused, and each side is bounded before the byte product
// is tested.
bool PictureSizeAllowed(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= MaxPictureSide && height <= MaxPictureSide &&
           width * height * 4 <= MaxPictureBytes;
}

namespace {
// Budgets form a stack through outer_: each new one becomes the innermost and its destructor
// restores the one before. They must end in the reverse order they began, as scoped objects do.
TPictureBudget* innermostBudget = nullptr;
}

TPictureBudget::TPictureBudget() : outer_(innermostBudget) { innermostBudget = this; }
TPictureBudget::~TPictureBudget() { innermostBudget = outer_; }

// Without any budget in scope every size is allowed. Otherwise the bytes are charged only to the
// innermost budget. The limit test subtracts used_ rather than adding bytes, so the sum cannot
// overflow. A refused take charges nothing.
bool TPictureBudget::Take(int64_t width, int64_t height) {
    TPictureBudget* budget = innermostBudget;
    if (!budget) return true;
    if (!PictureSizeAllowed(width, height)) return false;
    const int64_t bytes = width * height * 4;
    if (bytes > MaxCollectionPictureBytes - budget->used_) return false;
    budget->used_ += bytes;
    return true;
}

// A zero or negative side leaves Pixels empty, yet Width and Height keep the values given.
TImage32::TImage32(int32_t width, int32_t height, uint32_t fill)
    : Width(width), Height(height),
      Pixels(width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 0, fill) {}

// The caller must keep the rectangle inside the image, since rows are indexed with no checks.
// Source row y+row starts at (y+row)*Width+x. Pitch counts pixels, not bytes. The mask clears the
// top byte, so only the 24 colour bits reach dest.
void TGraphic::CopyPixels(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* dest, size_t pitch) const {
    const TImage32& image = Image();
    for (int32_t row = 0; row < h; ++row) {
        const uint32_t* from = &image.Pixels[static_cast<size_t>(y + row) * static_cast<size_t>(image.Width) + x];
        uint32_t* to = dest + static_cast<size_t>(row) * pitch;
        for (int32_t col = 0; col < w; ++col) to[col] = from[col] & 0x00FFFFFFu;
    }
}

// A colour with the system flag set is looked up by its low byte. An index past the table's 31
// entries resolves to black.
TColor ColorToRGB(TColor color) {
    if ((color & clSystemColor) == 0) return color;
    const uint32_t index = color & 0xFF;
    return index < std::size(SystemColors) ? SystemColors[index] : 0;
}

// Swaps the red and blue bytes into pixel order: Rgb(51, 153, 255) = 0xFF9933 becomes 0x3399FF.
uint32_t ColorToPixel(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// An unknown class name yields null, and LoadData then keeps the block as raw bytes.
std::unique_ptr<TGraphic> CreateGraphic(const std::string& className) {
    auto& registry = Registry();
    auto found = registry.find(className);
    return found == registry.end() ? nullptr : found->second();
}

void RegisterGraphicClass(const std::string& className, TGraphicFactory factory) {
    Registry()[className] = std::move(factory);
}

// ---------------------------------------------------------------- TBitmap

// A whole picture data block of 4-byte size and payload, checked against the
// stream before it is allocated.
static std::vector<uint8_t> ReadSizedBlock(TStream& stream) {
    uint8_t size[4];
    stream.ReadBuffer(size, 4);
    const uint32_t count = GetLE32(size);
    if (count > stream.Remaining()) throw EReadError("Stream-Lesefehler");
    std::vector<uint8_t> bytes(count);
    stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

static void WriteSizedBlock(TStream& stream, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> size(4);
    StoreLE32(size, 0, static_cast<uint32_t>(bytes.size()));
    stream.WriteBuffer(size.data(), 4);
    stream.WriteBuffer(bytes.data(), bytes.size());
}

void TDecodedGraphic::LoadFromStream(TStream& stream) { Decode(ReadSizedBlock(stream)); }

void TDecodedGraphic::SaveToStream(TStream& stream) const { WriteSizedBlock(stream, encoded_); }

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

// Both fields are cleared first, so a throw leaves an empty bitmap. An empty file is an empty
// bitmap, not an error. The pixel offset stored at byte 10 counts from the file start, so 14 is
// taken off it to count within the DIB. An offset below 14 is passed as -1.
void TBitmap::LoadFromFileImage(const std::vector<uint8_t>& file) {
    encoded_.clear();
    image_ = TImage32();
    if (file.empty()) return;
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') throw EInvalidGraphic("Bitmap image is not valid");
    const uint32_t pixelOffset = GetLE32(file.data() + 10);
    TBytesView view(file.data() + 14, file.size() - 14);
    DibData dib;
    if (!ReadDib(view, dib, DibHeaders::Any, pixelOffset >= 14 ? int64_t{pixelOffset} - 14 : -1))
        throw EInvalidGraphic("Bitmap image is not valid");
    image_ = DecodeDib(dib);
    encoded_ = file;
}

// Always 24 bits a pixel. The file size goes at byte 2, and the pixel offset 54 covers the 14-byte
// file header plus a 40-byte info header.
std::vector<uint8_t> TBitmap::EncodeFile(const TImage32& image) {
    std::vector<uint8_t> dib = EncodeDib(image, 24);
    std::vector<uint8_t> file(14 + dib.size(), 0);
    file[0] = 'B';
    file[1] = 'M';
    StoreLE32(file, 2, static_cast<uint32_t>(14 + dib.size()));
    StoreLE32(file, 10, 14 + 40);
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    return file;
}

// The image goes through a real encode and decode, so the bitmap holds exactly what its file reads
// back as, alpha included in what is lost.
std::unique_ptr<TBitmap> TBitmap::FromImage(const TImage32& image) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromFileImage(EncodeFile(image));
    return bitmap;
}

// ---------------------------------------------------------------- TPicture

TPicture::TPicture(const TPicture& other)
    : graphic_(other.graphic_ ? other.graphic_->Clone() : nullptr),
      data_(other.data_),
      dataClass_(other.dataClass_) {}

// Every change to a picture bumps version_, and self-assignment changes nothing.
TPicture& TPicture::operator=(const TPicture& other) {
    if (this != &other) {
        ++version_;
        graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
        data_ = other.data_;
        dataClass_ = other.dataClass_;
    }
    return *this;
}

bool TPicture::ReadProperty(const std::string& name, TReader& reader) {
    if (!SameText(name, "Data")) return false;
    reader.ReadBinary([this](TStream& block) { LoadData(block); });
    return true;
}

void TPicture::WriteProperties(TWriter& writer) const {
    if (HasData()) writer.WriteBinaryProperty("Data", DataBlock());
}

void TPicture::LoadData(const std::vector<uint8_t>& block) {
    TBytesView view(block.data(), block.size());
    LoadData(view);
}

// A graphic that takes the whole block writes the same bytes back, so only
// a block it leaves bytes of (or one of an unknown class) is kept as read.
// Every block starts with the class name's length byte: an empty block is
// cut short like any other (a picture without data is not written at all).
void TPicture::LoadData(TStream& block) {
    // Clear drops any graphic and raw bytes, so a read that throws leaves the picture empty.
    Clear();
    block.SetPosition(0);
    uint8_t length = 0;
    block.ReadBuffer(&length, 1);
    std::string className(length, '\0');
    block.ReadBuffer(className.data(), className.size());
    std::unique_ptr<TGraphic> graphic = CreateGraphic(className);
    if (graphic) graphic->LoadFromStream(block);
    // Example: a graphic that reads only its own sized block from a block with extra bytes after
    // it leaves Position short of Size. The whole block, name prefix included, is then kept so
    // that DataBlock returns it unchanged.
    if (!graphic || block.Position() != block.Size()) {
        std::vector<uint8_t> bytes(static_cast<size_t>(block.Size()));
        block.SetPosition(0);
        block.ReadBuffer(bytes.data(), bytes.size());
        data_ = std::move(bytes);
    }
    graphic_ = std::move(graphic);
    ++version_;
    dataClass_ = className;
}

// Kept raw bytes win. Otherwise the block is rebuilt as a length byte, the class name and the
// graphic's own save. A picture with neither yields an empty vector.
std::vector<uint8_t> TPicture::DataBlock() const {
    if (!data_.empty() || !graphic_) return data_;
    TMemoryStream out;
    const std::string name = graphic_->ClassName();
    const uint8_t length = static_cast<uint8_t>(name.size());
    out.WriteBuffer(&length, 1);
    out.WriteBuffer(name.data(), name.size());
    graphic_->SaveToStream(out);
    return out.Bytes();
}

// The raw bytes are dropped so that the next DataBlock is built from the new graphic.
void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    ++version_;
    data_.clear();
    dataClass_ = graphic ? graphic->ClassName() : std::string();
    graphic_ = std::move(graphic);
}

void TPicture::Clear() {
    ++version_;
    graphic_.reset();
    data_.clear();
    dataClass_.clear();
}

// A picture without a graphic returns a shared empty image, so callers always get a reference.
const TImage32& TPicture::Image() const {
    static const TImage32 none;
    return graphic_ ? graphic_->Image() : none;
}

}  // namespace skyrend
