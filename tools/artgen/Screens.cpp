/*
 * Composes the title, level completed, replay and game over pictures, and a round 64 by 64 icon.
 * The screen functions start from a background and then paint panels, text and enlarged sprite
 * frames over it, so the order of calls decides what covers what. Finished pictures are returned
 * by value, and no state is kept here between calls. Many positions are literal numbers, so a
 * change of the screen size constants would not move them.
 */
#include "tools/artgen/Screens.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Backgrounds.h"
#include "tools/artgen/PixelFont.h"
#include "tools/artgen/Sprites.h"

namespace ArtGen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Two crossing rectangles leave the corners open, and four circles fill them. The border is a
// whole shape 3 pixels larger on all sides which the fill then covers, so it has to be drawn
// first.
void RoundedPanel(Canvas& c, int x, int y, int w, int h, int r, Rgb fill, Rgb border) {
    auto box = [&](int grow, Rgb colour) {
        // Growing the radius along with the box keeps the corner centres in place: x - grow + r +
        // grow is x + r, so the border stays equally wide round the corners.
        const int x0 = x - grow, y0 = y - grow, w0 = w + 2 * grow, h0 = h + 2 * grow, rr = r + grow;
        c.FillRect(x0 + rr, y0, w0 - 2 * rr, h0, colour);
        c.FillRect(x0, y0 + rr, w0, h0 - 2 * rr, colour);
        c.FillEllipse(x0 + rr, y0 + rr, rr, rr, colour);
        c.FillEllipse(x0 + w0 - rr, y0 + rr, rr, rr, colour);
        c.FillEllipse(x0 + rr, y0 + h0 - rr, rr, rr, colour);
        c.FillEllipse(x0 + w0 - rr, y0 + h0 - rr, rr, rr, colour);
    };
    box(3, border);
    box(0, fill);
}

// Sets all pixels of the canvas, so it must run before other drawing. With an odd count, two
// sectors of the same colour would meet where the angle wraps.
void Rays(Canvas& c, double cx, double cy, Rgb a, Rgb b, int count, double turn) {
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const double angle = std::atan2(y - cy, x - cx) + turn;
            // With turn 0 and count 24, a point straight to the right of the centre has angle 0
            // and falls into sector 12, which takes colour b.
            const int sector = static_cast<int>(std::floor((angle + kPi) / (2 * kPi) * count));
            const double dist = std::hypot(x - cx, y - cy) / 600.0;
            // Brightness falls from full at the centre to 0.75 at 600 pixels, and min holds it
            // there.
            c.Set(x, y, Shade(sector % 2 ? a : b, 1.0 - 0.25 * std::min(1.0, dist)));
        }
}

// Two circles and a triangle pointing down, in proportion to size, reach about 1.05 times size to
// the sides and below (cx, cy). The crack goes on last, over the fill, and its line width of 3
// does not scale.
void Heart(Canvas& c, double cx, double cy, double size, Rgb colour, bool broken) {
    c.FillEllipse(cx - size * 0.5, cy - size * 0.2, size * 0.55, size * 0.55, colour);
    c.FillEllipse(cx + size * 0.5, cy - size * 0.2, size * 0.55, size * 0.55, colour);
    c.FillPolygon({{cx - size * 1.02, cy - size * 0.05}, {cx + size * 1.02, cy - size * 0.05}, {cx, cy + size * 1.05}},
                  colour);
    c.FillEllipse(cx - size * 0.55, cy - size * 0.38, size * 0.18, size * 0.14, Shade(colour, 1.5));
    if (broken) {
        const Rgb crack = Shade(colour, 0.4);
        c.Line(cx, cy - size * 0.5, cx - size * 0.15, cy - size * 0.1, crack, 3);
        c.Line(cx - size * 0.15, cy - size * 0.1, cx + size * 0.15, cy + size * 0.25, crack, 3);
        c.Line(cx + size * 0.15, cy + size * 0.25, cx, cy + size * 1.0, crack, 3);
    }
}

}  // namespace

Canvas TitlePicture() {
    Canvas c = MeadowScenery(5);
    // the logo
    const int cell = 12, logoW = LogoWidth(cell);
    // The logo is 636 wide at cell 12, so the panel is 684 by 160.
    RoundedPanel(c, (kScreenWidth - logoW) / 2 - 24, 168, logoW + 48, 10 * cell + 40, 22, Rgb{255, 250, 225},
                 Rgb{90, 60, 40});
    DrawLogo(c, (kScreenWidth - logoW) / 2 + cell, 186, cell);  // the narrow l leaves room on the right
    // calm pale band behind the red copyright line at (210, 120)
    RoundedPanel(c, 198, 112, 436, 32, 10, Rgb{255, 252, 240}, Rgb{200, 170, 120});
    // the little man, a coin trail and a bee, enlarged
    c.Paste(PlayerFrameRight(0).Scaled(3), 90, 378, true);
    const Canvas coin = CoinFrame().Scaled(2);
    // The sine lifts the coins into an arc: i = 0 sits at y = 420, i = 2 at 381, and i = 4 at 422.
    for (int i = 0; i < 5; ++i) c.Paste(coin, 260 + i * 62, 420 - static_cast<int>(40 * std::sin(i * 0.8)), true);
    c.Paste(BeeFrameRight(0).MirroredX().Scaled(3), 620, 350, true);
    c.Paste(PlantFrame(4).Scaled(2), 20, 448, true);
    c.Paste(PlantFrame(1).Scaled(2), 640, 448, true);
    // short line of our own under the logo
    TextStyle sub;
    sub.scale = 3;
    sub.top = Rgb{255, 255, 255};
    sub.bottom = Rgb{210, 235, 255};
    sub.outline = Rgb{30, 60, 120};
    sub.outlineWidth = 1;
    sub.shadowOffset = 2;
    sub.shadow = Rgb{20, 40, 90};
    DrawTextCentred(c, kScreenWidth / 2, 336, "SALTA, RACCOGLI, VINCI!", sub);
    return c;
}

Canvas LevelDonePicture() {
    Canvas c(kScreenWidth, kScreenHeight);
    Rays(c, 400, 300, Rgb{255, 210, 80}, Rgb{255, 180, 60}, 24, 0.0);
    TextStyle big;
    big.scale = 11;
    big.top = Rgb{255, 255, 255};
    big.bottom = Rgb{170, 230, 255};
    big.outline = Rgb{30, 50, 120};
    big.outlineWidth = 5;
    big.shadow = Rgb{160, 90, 30};
    big.shadowOffset = 7;
    DrawTextCentred(c, 400, 110, "LIVELLO", big);
    // The style is reused at a smaller scale, so outline and shadow are cut back with it. The 11
    // characters of the second line take 520 pixels at scale 8; at 11 they would take 715.
    big.scale = 8;
    big.outlineWidth = 4;
    big.shadowOffset = 5;
    DrawTextCentred(c, 400, 230, "COMPLETATO!", big);
    TextStyle small;
    small.scale = 4;
    small.top = Rgb{255, 250, 220};
    small.bottom = Rgb{255, 220, 120};
    small.outline = Rgb{120, 50, 20};
    DrawTextCentred(c, 400, 340, "PRONTI PER IL PROSSIMO?", small);
    const Canvas coin = CoinFrame().Scaled(3);
    for (int i = 0; i < 7; ++i) c.Paste(coin, 88 + i * 94, 420 + static_cast<int>(18 * std::sin(i * 1.1)), true);
    c.Paste(PlayerFrameRight(1).Scaled(3), 292, 470, true);
    c.Paste(PlayerFrameRight(1).MirroredX().Scaled(3), 364 + 72, 470, true);
    return c;
}

Canvas ReplayPicture() {
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kScreenHeight, Rgb{90, 110, 220}, Rgb{200, 150, 230}, 16);
    Random rnd(91);
    // The dots follow the gradient directly, so that text, heart and bees cover them.
    for (int i = 0; i < 40; ++i) {
        const int x = rnd.Range(0, 799), y = rnd.Range(0, 639);
        c.FillEllipse(x, y, 2, 2, Rgb{220, 220, 255});
    }
    TextStyle big;
    big.scale = 14;
    big.top = Rgb{255, 250, 170};
    big.bottom = Rgb{255, 150, 60};
    big.outline = Rgb{70, 30, 60};
    big.outlineWidth = 6;
    big.shadow = Rgb{50, 40, 110};
    big.shadowOffset = 8;
    DrawTextCentred(c, 400, 120, "RIPROVA!", big);
    TextStyle small;
    small.scale = 4;
    small.top = Rgb{255, 255, 255};
    small.bottom = Rgb{220, 220, 255};
    small.outline = Rgb{40, 30, 90};
    DrawTextCentred(c, 400, 260, "HAI PERSO UNA VITA", small);
    Heart(c, 400, 400, 46, Rgb{240, 60, 80}, false);
    c.Paste(BeeFrameRight(1).Scaled(3), 120, 420, true);
    c.Paste(BeeFrameRight(0).MirroredX().Scaled(3), 560, 380, true);
    return c;
}

Canvas GameOverPicture() {
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kScreenHeight, Rgb{60, 20, 50}, Rgb{140, 30, 40}, 16);
    Random rnd(92);
    for (int i = 0; i < 120; ++i) c.Set(rnd.Range(0, 799), rnd.Range(0, 400), Rgb{230, 200, 220});
    TextStyle big;
    big.scale = 13;
    big.top = Rgb{255, 225, 120};
    big.bottom = Rgb{235, 50, 45};
    big.outline = Rgb{30, 10, 20};
    big.outlineWidth = 6;
    big.shadow = Rgb{20, 8, 20};
    big.shadowOffset = 8;
    DrawTextCentred(c, 400, 70, "GAME OVER", big);
    TextStyle small;
    small.scale = 5;
    small.top = Rgb{255, 240, 220};
    small.bottom = Rgb{255, 190, 160};
    small.outline = Rgb{40, 10, 20};
    DrawTextCentred(c, 400, 200, "PARTITA FINITA", small);
    // Both hearts lie 280 pixels from column 400, on which the text is centred.
    Heart(c, 120, 520, 40, Rgb{200, 50, 70}, true);
    Heart(c, 680, 520, 40, Rgb{200, 50, 70}, true);
    c.Paste(FireFrame(4).Scaled(3), 340, 500, true);
    return c;
}

// Colours the whole square and cuts out the round shape through alpha alone. The loops, the alpha
// index and the centre at 32 all assume a 64 by 64 picture.
Icon WindowIcon() {
    Icon icon;
    icon.alpha.assign(64 * 64, 0);
    Canvas& c = icon.picture;
    // a round green badge with a gold rim and a big T
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Counts how many of 16 sample points in the pixel lie within radius 31, which softens
            // the edge: 8 points give 8 * 255 / 16 = 127, and 16 give 255.
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double dx = x + (sx + 0.5) / 4 - 32, dy = y + (sy + 0.5) / 4 - 32;
                    if (dx * dx + dy * dy <= 31.0 * 31.0) ++inside;
                }
            icon.alpha[static_cast<std::size_t>(y) * 64 + x] = static_cast<std::uint8_t>(inside * 255 / 16);
            const double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
            // Colour goes by distance from the centre: a diagonal green blend up to 27, then gold,
            // which the next test replaces with brown beyond 29.5.
            Rgb colour = d > 27 ? Rgb{230, 170, 40} : Mix(Rgb{110, 210, 90}, Rgb{40, 130, 60}, (y + x) / 128.0);
            if (d > 29.5) colour = Rgb{120, 70, 20};
            c.Set(x, y, colour);
        }
    TextStyle t;
    t.scale = 6;
    t.top = Rgb{255, 240, 110};
    t.bottom = Rgb{245, 120, 30};
    t.outline = Rgb{60, 30, 15};
    t.outlineWidth = 3;
    t.shadow = Rgb{20, 70, 30};
    t.shadowOffset = 3;
    // The letter is 5 * 6 = 30 pixels wide, so x = 17 centres it in 64. DrawText paints colours
    // only and leaves icon.alpha alone, so a part of the letter outside the circle would not show.
    DrawText(c, 17, 10, "T", t);
    return icon;
}

}  // namespace ArtGen
