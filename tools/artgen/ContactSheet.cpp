/*
 * Turns the generated pictures into PNG files for viewing by eye. All pictures are first read from
 * the asset directory, decoded, written out again singly and kept in a map by file name. The later
 * stages draw only on that map: enlarged frame strips for the sheets, one for the platform, and a
 * composed scene for each level background. Names used there must therefore occur in
 * AllPictureNames, since a missing one makes at() throw. The first failed read or write ends the
 * run with false, leaving the files already written in place.
 */
#include "tools/artgen/ContactSheet.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <vector>

#include "tools/artgen/AssetList.h"
#include "tools/artgen/Canvas.h"
#include "tools/artgen/ImageFiles.h"

namespace ArtGen {

namespace {

constexpr int kZoom = 4;

// Frames side by side, enlarged, on a checkerboard where the sheet is transparent.
Canvas FrameStrip(const Canvas& sheet, int frameW, int frameH, bool opaque) {
    // Frames are stacked downwards in the sheet; rows left over after the last whole frame are
    // ignored. The gap also holds the ticks above each frame.
    const int frames = sheet.Height() / frameH, gap = 8;
    // Three frames of 48 x 64 give a strip of 3 * (192 + 8) + 8 = 608 by 256 + 16 = 272.
    Canvas strip(frames * (frameW * kZoom + gap) + gap, frameH * kZoom + 2 * gap, Rgb{90, 90, 100});
    for (int f = 0; f < frames; ++f) {
        const int ox = gap + f * (frameW * kZoom + gap);
        for (int y = 0; y < frameH * kZoom; ++y)
            for (int x = 0; x < frameW * kZoom; ++x) {
                Rgb c = sheet.Get(x / kZoom, f * frameH + y / kZoom);
                // The squares are 8 enlarged pixels wide, that is 2 sheet pixels at this zoom.
                // Opaque sheets keep their black.
                if (c == kBlack && !opaque) c = ((x / 8 + y / 8) % 2) ? Rgb{200, 200, 205} : Rgb{235, 235, 240};
                strip.Set(ox + x, gap + y, c);
            }
        // frame number as a row of ticks above the frame
        for (int t = 0; t <= f; ++t) strip.FillRect(ox + t * 4, 2, 3, 4, Rgb{255, 230, 80});
    }
    return strip;
}

// Copies one frame, counted from 0, out of a stacked sheet. A frame past the end reads as black:
// nothing is drawn, or a black box if opaque is set.
void Overlay(Canvas& scene, const Canvas& sheet, int frameW, int frameH, int frame, int x, int y, bool opaque) {
    for (int yy = 0; yy < frameH; ++yy)
        for (int xx = 0; xx < frameW; ++xx) {
            const Rgb c = sheet.Get(xx, frame * frameH + yy);
            if (opaque || !(c == kBlack)) scene.Set(x + xx, y + yy, c);
        }
}

}  // namespace

bool WriteContactSheets(const std::string& assetDir, const std::string& outDir) {
    std::error_code ec;
    // The error_code form does not throw, and a directory that already exists is no error.
    std::filesystem::create_directories(outDir, ec);
    std::map<std::string, Canvas> pictures;
    for (const std::string& name : AllPictureNames()) {
        Bytes data;
        Canvas picture(1, 1);
        if (!ReadFile(assetDir + "/" + name, data) || !DecodeBmp24(data, picture)) {
            std::cerr << "tobbel_artgen: cannot read " << assetDir << "/" << name << "\n";
            return false;
        }
        // Cuts four characters, so names must end in a dot and three letters: "tiles.bmp" becomes
        // "tiles".
        const std::string stem = name.substr(0, name.size() - 4);
        if (!WriteFile(outDir + "/" + stem + ".png", EncodePng(picture))) return false;
        pictures.emplace(name, picture);
    }
    for (const SheetInfo& s : SheetInfos()) {
        const Canvas& sheet = pictures.at(s.file);
        const std::string stem = s.file.substr(0, s.file.size() - 4);
        if (!WriteFile(outDir + "/" + stem + "_frames.png",
                       EncodePng(FrameStrip(sheet, s.frameWidth, s.frameHeight, false))))
            return false;
    }
    // the platform alone: rows 32 to 63 of the ground tile
    const Canvas& tiles = pictures.at("tiles.bmp");
    // A canvas of exactly one frame's height, so FrameStrip finds 32 / 32 = 1 frame.
    Canvas platform(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) platform.Set(x, y, tiles.Get(x, 32 + y));
    if (!WriteFile(outDir + "/platform_frames.png", EncodePng(FrameStrip(platform, 64, 32, true)))) return false;

    // each background with a row of ground, pits, a plant, a platform and the figures
    const std::vector<std::string> backgrounds = LevelBackgroundNames();
    for (std::size_t i = 0; i < backgrounds.size(); ++i) {
        // A copy, so the picture in the map stays free of figures.
        Canvas scene = pictures.at(backgrounds[i]);
        // Thirteen columns of 64 reach 832 and cover the width of 800; Set clips the rest. The
        // skipped columns leave pits at x 256 to 383 and 576 to 639.
        for (int col = 0; col < 13; ++col) {
            if (col == 4 || col == 5 || col == 9) continue;
            Overlay(scene, tiles, 64, 64, 0, col * 64, 576, true);
        }
        // Frame 0 is the ground, so plants use 1 to 6. The offset of 3 below keeps the two plants
        // different: for i = 3 they are frames 4 and 1. Their top at 512 puts their last row just
        // above the ground at 576.
        Overlay(scene, tiles, 64, 64, 1 + static_cast<int>(i) % 6, 64, 512, false);
        Overlay(scene, tiles, 64, 64, 1 + static_cast<int>(i + 3) % 6, 640, 512, false);
        for (int col = 6; col < 8; ++col)
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) scene.Set(col * 64 + x, 452 + y, tiles.Get(x, 32 + y));
        // The figure ends at 518 + 64 = 582, 6 rows into the ground; the next one, at 394,
        // overlaps the platform top at 452 by the same 6 rows.
        Overlay(scene, pictures.at("player.bmp"), 48, 64, 3, 200, 518, false);
        Overlay(scene, pictures.at("player.bmp"), 48, 64, 1, 400, 394, false);
        for (int k = 0; k < 6; ++k)
            Overlay(scene, pictures.at("money.bmp"), 24, 24, 0, 100 + k * 50, 500 - (k % 2) * 70, false);
        if (i < 6)
            Overlay(scene, pictures.at("ape.bmp"), 40, 30, 2, 690, 520, false);
        else
            Overlay(scene, pictures.at("ufo.bmp"), 40, 40, 1, 600, 420, false);
        if (i >= 5) Overlay(scene, pictures.at("fire.bmp"), 40, 30, 4, 560, 546, false);
        scene.FillRect(0, 0, 800, 20, Rgb{1, 1, 1});
        const std::string stem = backgrounds[i].substr(0, backgrounds[i].size() - 4);
        if (!WriteFile(outDir + "/" + stem + "_scene.png", EncodePng(scene))) return false;
    }
    return true;
}

}  // namespace ArtGen
