/*
 * Paints each picture, encodes it in memory and returns the results as name and byte pairs;
 * nothing is written to disk here. PIX pictures are first reduced to a palette, JPEG ones are
 * encoded straight from the painted image. Both paths can also collect previews, in the same order
 * and under the same names as the files.
 */
#include "pic_set.h"

#include "art_pictures.h"
#include "jpeg_writer.h"
#include "palette_quantise.h"
#include "pix_writer.h"

namespace {

constexpr int JpegQuality = 90;

void AddPix(std::vector<NamedFile>& files, std::vector<NamedPreview>* previews,
            const std::string& name, const Image& image, bool dither) {
    // Quantised once and used for both the file and the preview, so the preview shows the reduced
    // palette and any dithering, not the painted colours.
    const IndexedPicture picture = Quantise(image, dither);
    files.emplace_back(name, EncodePix(picture));
    if (previews) previews->emplace_back(name, ExpandIndexed(picture));
}

void AddJpeg(std::vector<NamedFile>& files, std::vector<NamedPreview>* previews,
             const std::string& name, const Image& image) {
    files.emplace_back(name, EncodeJpeg(image, JpegQuality));
    // The preview is the image as painted, before JPEG compression.
    if (previews) previews->emplace_back(name, image);
}

}  // namespace

std::vector<NamedFile> MakePixPictures(std::vector<NamedPreview>* previews) {
    std::vector<NamedFile> files;
    AddPix(files, previews, "TITEL.PIX", PaintTitle(), true);
    // The first pass makes the German files without a prefix, the second the English ones with E:
    // item 0 becomes MENU1.PIX, then EMENU1.PIX. Pictures outside this loop are painted without a
    // language.
    for (int english = 0; english < 2; ++english) {
        const std::string prefix = english ? "E" : "";
        for (int item = 0; item < 3; ++item)
            AddPix(files, previews, prefix + "MENU" + std::to_string(item + 1) + ".PIX",
                   PaintMenu(item, english), true);
        AddPix(files, previews, prefix + "START1.PIX", PaintStart(english), true);
        AddPix(files, previews, prefix + "GAMEOVER.PIX", PaintGameOver(english), true);
        AddPix(files, previews, prefix + "TABLE.PIX", PaintTable(english), true);
    }
    AddPix(files, previews, "PAUSED.PIX", PaintPaused(), true);
    AddPix(files, previews, "SPIEL.PIX", PaintSprites(), true);
    AddPix(files, previews, "INFO.PIX", PaintStatusStrip(), false);
    AddPix(files, previews, "FNTS.PIX", PaintDigitFont(), false);
    AddPix(files, previews, "TEXTFONT.PIX", PaintTextFont(), false);
    return files;
}

std::vector<NamedFile> MakeJpegPictures(std::vector<NamedPreview>* previews) {
    std::vector<NamedFile> files;
    for (int level = 1; level <= 5; ++level)
        AddJpeg(files, previews, "FELD" + std::to_string(level) + ".JPG",
                PaintLevel(level, 800, 600));
    AddJpeg(files, previews, "TORVE.JPG", PaintPublisherLogo());
    AddJpeg(files, previews, "MAKERS.JPG", PaintMakersLogo(false));
    AddJpeg(files, previews, "EMAKERS.JPG", PaintMakersLogo(true));
    return files;
}
