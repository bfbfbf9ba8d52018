// tools/dxgtool/Unpack.cpp — `dxgtool unpack`: a collection file taken
// apart into a manifest and one file per item, so that `pack` rebuilds it.
//
// Bitmap and JPEG pictures are written as the files they hold; TDIB
// pictures as PNG with the bit depth that keeps their colours.

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "media/DIB.h"
#include "media/Graphics.h"
#include "media/PictureCollection.h"
#include "media/WaveCollection.h"
#include "tools/dxgtool/Commands.h"
#include "tools/dxgtool/Manifest.h"
#include "tools/dxgtool/Png.h"

namespace skyrend::dxgtool {

namespace {

namespace fs = std::filesystem;

// Pads the index to at least three digits, so item 7 becomes "007.bmp" and item 1234 stays
// "1234.png"; a longer extension is cut to fit the 32-byte buffer.
std::string ItemFile(int32_t index, const char* ext) {
    char name[32];
    std::snprintf(name, sizeof name, "%03d.%s", index, ext);
    return name;
}

// Always eight uppercase hex digits after "0x", so 255 gives "0x000000FF"; the eleven-byte buffer
// holds exactly those ten characters and the terminator.
std::string Hex32(uint32_t value) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

// Writes the item's picture file and returns its manifest fields.
std::string UnpackPicture(const TPictureCollectionItem& item, int32_t index, const fs::path& dir) {
    const TGraphic* graphic = item.Picture.Graphic();
    // An empty picture writes no file and gets no class field, only "file=-".
    if (item.Picture.Empty()) return "file=-";
    std::string file;
    std::string fields;
    // Bitmaps and JPEGs keep the bytes they were stored with; nothing is re-encoded.
    if (auto* bitmap = dynamic_cast<const TBitmap*>(graphic)) {
        file = ItemFile(index, "bmp");
        WriteWholeFile((dir / file).string(), bitmap->Encoded());
        fields = " class=TBitmap";
    } else if (auto* jpeg = dynamic_cast<const TJPEGImage*>(graphic)) {
        file = ItemFile(index, "jpg");
        WriteWholeFile((dir / file).string(), jpeg->Encoded());
        fields = " class=TJPEGImage";
    } else {
        // Any other graphic is re-encoded as PNG from its image and recorded as class TDIB, even
        // when it is not a TDIB.
        file = ItemFile(index, "png");
        WriteWholeFile((dir / file).string(), PngFromImage(item.Picture.Image()));
        // Defaults to 24; a TDIB of 8 bits or fewer records 8, one of 32 records 32, and one of 16
        // stays at 24.
        int bits = 24;
        if (auto* dib = dynamic_cast<const TDIB*>(graphic)) {
            if (dib->Data().BitCount <= 8) bits = 8;
            if (dib->Data().BitCount == 32) bits = 32;
        }
        fields = " class=TDIB bits=" + std::to_string(bits);
    }
    return "file=" + Quote(file) + fields;
}

void UnpackPictures(const std::string& fileName, const fs::path& dir, std::ostringstream& manifest) {
    TPictureCollection collection;
    collection.LoadFromFile(fileName);
    manifest << "collection picture\n";
    // The colour table gets a file and a manifest line only when at least one of its bytes is
    // non-zero.
    bool anyColor = false;
    for (uint8_t b : collection.ColorTable) anyColor = anyColor || b != 0;
    if (anyColor) {
        WriteWholeFile((dir / "colortable.bin").string(),
                       std::vector<uint8_t>(collection.ColorTable.begin(), collection.ColorTable.end()));
        manifest << "colorTable file=\"colortable.bin\"\n";
    }
    // Items are numbered from 0 with the same index that names their files, so the manifest lists
    // them in collection order.
    for (int32_t i = 0; i < collection.Count(); ++i) {
        const TPictureCollectionItem& item = collection.GetItem(i);
        manifest << "item " << UnpackPicture(item, i, dir) << " name=" << Quote(item.Name)
                 << " patternWidth=" << item.PatternWidth << " patternHeight=" << item.PatternHeight
                 << " skipWidth=" << item.SkipWidth << " skipHeight=" << item.SkipHeight
                 << " transparent=" << (item.Transparent ? 1 : 0)
                 << " transparentColor=" << Hex32(item.TransparentColor)
                 << " systemMemory=" << (item.SystemMemory ? 1 : 0) << "\n";
    }
}

void UnpackWaves(const std::string& fileName, const fs::path& dir, std::ostringstream& manifest) {
    TWaveCollection collection;
    collection.LoadFromFile(fileName);
    manifest << "collection wave\n";
    for (int32_t i = 0; i < collection.Count(); ++i) {
        const TWaveCollectionItem& item = collection.GetItem(i);
        std::string file = "-";
        // A wave gets a file when it has either a format block or data; otherwise its file field
        // stays an unquoted "-".
        if (!item.Wave.FormatBlock().empty() || !item.Wave.Empty()) {
            file = ItemFile(i, "wav");
            WriteWholeFile((dir / file).string(), item.Wave.RiffImage());
            file = Quote(file);
        }
        manifest << "item file=" << file << " name=" << Quote(item.Name) << " looped=" << (item.Looped() ? 1 : 0)
                 << " maxPlayingCount=" << item.MaxPlayingCount() << "\n";
    }
}

}  // namespace

void Unpack(const std::string& fileName, const std::string& dirName) {
    const fs::path dir(dirName);
    std::error_code error;
    // An existing directory is not an error; any other failure to create it is thrown with the
    // system's message.
    fs::create_directories(dir, error);
    if (error) throw EStreamError("Cannot create " + dirName + ": " + error.message());
    std::ostringstream manifest;
    manifest << "# dxgtool manifest of " << fs::path(fileName).filename().string()
             << "; rebuild with: dxgtool pack manifest.txt OUT\n";
    // Only a file recognised as a wave collection is read that way; anything else is loaded as a
    // picture collection.
    if (IsWaveFile(fileName))
        UnpackWaves(fileName, dir, manifest);
    else
        UnpackPictures(fileName, dir, manifest);
    const std::string text = manifest.str();
    // The manifest is written only after every item file, so it is the last file to appear in the
    // directory.
    WriteWholeFile((dir / "manifest.txt").string(), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace skyrend::dxgtool
