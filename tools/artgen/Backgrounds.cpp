/*
 * Paints the level backdrops, a plain one and a meadow scene, layer by layer from the sky to the
 * foreground. Later layers cover earlier ones, so the order of calls is the order of depth. A
 * Profile supplies the outline of a ridge and is asked again for the ground height under trees,
 * houses and plants, which ties their numbers to the matching Ridge call. Within a scene the
 * layers share one random sequence, so adding, removing or moving a draw changes what is drawn
 * after it; the pit strip has a sequence of its own.
 */
#include "tools/artgen/Backgrounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ArtGen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A smooth height profile made of a few sines with fixed random phases.
struct Profile {
    // Parallel lists with one entry per wave; At walks them by one index and relies on equal
    // lengths.
    std::vector<double> freq, phase, amp;
    Profile(Random& rnd, int waves, double baseFreq, bool peaked) : peakedShape(peaked) {
        // Later waves are faster and weaker. Before the random factor, waves 0, 1 and 2 run at 1,
        // 2.7 and 4.4 times baseFreq with weights 1, 0.43 and 0.28. A baseFreq of 0.006 gives a
        // main wave about 1050 pixels long.
        for (int i = 0; i < waves; ++i) {
            freq.push_back(baseFreq * (1 + i * 1.7) * (0.8 + 0.4 * rnd.Unit()));
            phase.push_back(rnd.Unit() * 2 * kPi);
            amp.push_back(1.0 / (1 + i * 1.3));
        }
    }
    // Returns the weighted mean of the waves. At least one wave is needed, or total stays 0 and
    // the division yields no number.
    double At(double x) const {
        double v = 0, total = 0;
        for (std::size_t i = 0; i < freq.size(); ++i) {
            const double s = std::sin(x * freq[i] + phase[i]);
            // The peaked form turns a sine of 0 into 1 and a sine of 1 or -1 into -1, so the
            // crests become sharp points and the valleys stay round.
            v += amp[i] * (peakedShape ? 1 - std::abs(s) * 2 : s);
            total += amp[i];
        }
        return v / total;  // -1..1
    }
    bool peakedShape;
};

// Fills the land below a ridge line, lit at its crest and darker towards the bottom.
void Ridge(Canvas& c, const Profile& p, int baseY, double amplitude, Rgb colour, int bottom, Rgb crest,
           int crestWidth = 3) {
    const Rgb deep = Shade(colour, 0.78);
    for (int x = 0; x < c.Width(); ++x) {
        // Rows grow downwards, so a positive height is subtracted: with baseY 380 and amplitude
        // 50, heights 1 and -1 give rows 330 and 430.
        const int top = static_cast<int>(std::lround(baseY - amplitude * p.At(x)));
        // Starts on the canvas even if the crest lies above it, while the shading still counts
        // from the true crest.
        for (int y = std::max(0, top); y < bottom; ++y) {
            // Reaches the deep colour 160 rows below the crest; 80 rows down the mix is half and
            // half.
            const double depth = std::min(1.0, static_cast<double>(y - top) / 160.0);
            Rgb px = Mix(colour, deep, depth);
            if (y - top < crestWidth) px = crest;
            c.Set(x, y, px);
        }
    }
}

// Needs the same profile, baseY and amplitude as the Ridge call it decorates, otherwise the snow
// floats off the crest.
void Snow(Canvas& c, const Profile& p, int baseY, double amplitude, double snowLine) {
    for (int x = 0; x < c.Width(); ++x) {
        const double h = p.At(x);
        // Columns lower than the snow line stay bare.
        if (h < snowLine) continue;
        const int top = static_cast<int>(std::lround(baseY - amplitude * h));
        const int depth = static_cast<int>((h - snowLine) * amplitude * 1.8) + 3 + ((x * 7) % 4);
        for (int y = top; y < top + depth; ++y) c.Set(x, y, (x + y) % 9 == 0 ? Rgb{200, 215, 240} : Rgb{245, 250, 255});
    }
}

void Cloud(Canvas& c, double x, double y, double size, Rgb colour) {
    const Rgb shadow = Shade(colour, 0.88);
    // The shadow goes first and lies lower, so the three puffs leave just its underside visible.
    // The bar at the end fills the gaps between the puffs. All parts scale with size: at 30 the
    // shadow has a horizontal radius of 48.
    c.FillEllipse(x, y + size * 0.25, size * 1.6, size * 0.45, shadow);
    c.FillEllipse(x - size * 0.7, y, size * 0.6, size * 0.5, colour);
    c.FillEllipse(x, y - size * 0.2, size * 0.8, size * 0.7, colour);
    c.FillEllipse(x + size * 0.8, y + size * 0.05, size * 0.65, size * 0.5, colour);
    c.FillRect(static_cast<int>(x - size * 1.3), static_cast<int>(y), static_cast<int>(size * 2.7),
               static_cast<int>(size * 0.45), colour);
}

void Sun(Canvas& c, double x, double y, double r, Rgb core, Rgb halo) {
    for (int yy = static_cast<int>(y - r * 1.8); yy <= static_cast<int>(y + r * 1.8); ++yy)
        for (int xx = static_cast<int>(x - r * 1.8); xx <= static_cast<int>(x + r * 1.8); ++xx) {
            // Distance from the pixel's centre in units of r. The halo has a strong ring up to 1.3
            // and a faint one up to 1.75, so the loops' reach of 1.8 covers it; with r 34 it ends
            // 59.5 pixels out.
            const double d = std::hypot(xx + 0.5 - x, yy + 0.5 - y) / r;
            if (d <= 1.75) c.Blend(xx, yy, halo, d <= 1.3 ? 0.75 : 0.35);
        }
    // Drawn last, so the solid disc covers the middle of the halo.
    c.FillEllipse(x, y, r, r, core);
}

void Stars(Canvas& c, Random& rnd, int count, int bottom) {
    for (int i = 0; i < count; ++i) {
        const int x = rnd.Range(0, c.Width() - 1), y = rnd.Range(0, bottom);
        // One draw settles both colour and shape: 0 to 4 is white, 5 to 7 yellowish, 8 and 9
        // bluish. Since 0 and 9 get the cross, the yellowish stars stay single points.
        const int kind = rnd.Range(0, 9);
        const Rgb colour = kind < 5 ? Rgb{255, 255, 255} : (kind < 8 ? Rgb{255, 240, 180} : Rgb{180, 210, 255});
        c.Blend(x, y, colour, 0.5 + 0.5 * rnd.Unit());
        if (kind == 0 || kind == 9) {  // a twinkling cross
            c.Set(x, y, colour);
            c.Blend(x - 1, y, colour, 0.6);
            c.Blend(x + 1, y, colour, 0.6);
            c.Blend(x, y - 1, colour, 0.6);
            c.Blend(x, y + 1, colour, 0.6);
        }
    }
}

void RoundTree(Canvas& c, double x, double ground, double size, Rgb leaf, Rgb trunk) {
    // ground is the row of the tree's foot and size scales the rest: size 20 gives a trunk of 22
    // rows and a crown centred 30 rows above the foot. The extra row sinks the trunk into the
    // ground.
    c.FillRect(static_cast<int>(x - size * 0.12), static_cast<int>(ground - size * 1.1),
               std::max(2, static_cast<int>(size * 0.24)), static_cast<int>(size * 1.1) + 1, trunk);
    c.FillEllipse(x, ground - size * 1.5, size * 0.75, size * 0.7, Shade(leaf, 0.85));
    c.FillEllipse(x - size * 0.1, ground - size * 1.6, size * 0.6, size * 0.55, leaf);
    c.FillEllipse(x - size * 0.25, ground - size * 1.8, size * 0.25, size * 0.2, Shade(leaf, 1.2));
}

void PineSilhouette(Canvas& c, double x, double ground, double height, Rgb colour) {
    c.FillRect(static_cast<int>(x - 1), static_cast<int>(ground - height * 0.2), 3, static_cast<int>(height * 0.2) + 1,
               Shade(colour, 0.7));
    // Three tiers from the tip down, each wider than the last. For height 50 they span 50 to 25.5,
    // 39 to 16.5 and 28 to 7.5 rows above the ground, with half widths 8, 11.5 and 15. The
    // overlaps leave no gaps, and the trunk reaches 10 rows up into the lowest tier.
    for (int t = 0; t < 3; ++t) {
        const double top = ground - height + t * height * 0.22,
                     bottom = ground - height * 0.15 - (2 - t) * height * 0.18;
        const double half = height * (0.16 + t * 0.07);
        c.FillPolygon({{x, top}, {x + half, bottom}, {x - half, bottom}}, colour);
    }
}

// The pit strip: rock walls falling into the dark, with water glinting far below.
void Chasm(Canvas& c, Rgb rockTop, Rgb deep, Rgb water, std::uint32_t seed) {
    // A separate sequence, so the scene's own draws do not change the rocks.
    Random rnd(seed);
    const int top = kGroundTop, bottom = kScreenHeight;
    for (int y = top; y < bottom; ++y) {
        // t runs from 0 at the rim towards 1 at the bottom. The power of 0.6 brings the dark in
        // early: a quarter of the way down the mix is already about 0.44.
        const double t = static_cast<double>(y - top) / (bottom - top);
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Mix(rockTop, deep, std::pow(t, 0.6)));
    }
    // rock ledges and cracks on the far wall
    for (int i = 0; i < 90; ++i) {
        const int x = rnd.Range(0, c.Width() - 1), y = rnd.Range(top + 4, bottom - 16);
        const double t = static_cast<double>(y - top) / (bottom - top);
        // Repeats the wall's formula for the ledge's own row, so that its light and dark edges
        // match the rock around it. Change both together.
        const Rgb base = Mix(rockTop, deep, std::pow(t, 0.6));
        const int w = rnd.Range(6, 18);
        c.FillRect(x, y, w, 1, Shade(base, 1.25));
        c.FillRect(x + 1, y + 1, w - 1, 2, Shade(base, 0.75));
    }
    // hanging rocks along the upper rim
    for (int x = 0; x < c.Width();) {
        const int w = rnd.Range(6, 16), h = rnd.Range(4, 14);
        c.FillPolygon({{static_cast<double>(x), static_cast<double>(top)},
                       {static_cast<double>(x + w), static_cast<double>(top)},
                       {x + w * 0.5, static_cast<double>(top + h)}},
                      Shade(rockTop, 1.1));
        c.Line(x + w * 0.5, top + h, x + w, top, Shade(rockTop, 0.8));
        // Moves on by at least 8 pixels, a width of 6 plus a gap of 2, which guarantees that the
        // loop ends.
        x += w + rnd.Range(2, 10);
    }
    // Drawn after the hanging rocks, so one dark edge runs across their bases.
    c.FillRect(0, top, c.Width(), 2, Shade(rockTop, 0.7));
    // water far below with small ripples
    for (int y = bottom - 9; y < bottom; ++y)
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, Mix(water, deep, (bottom - y) / 12.0));
    // The limits keep ripples inside the nine water rows and the canvas: the last start column is
    // width - 10 and the longest ripple is 9.
    for (int i = 0; i < 40; ++i) {
        const int x = rnd.Range(0, c.Width() - 10), y = rnd.Range(bottom - 7, bottom - 2);
        c.FillRect(x, y, rnd.Range(3, 9), 1, Shade(water, 1.5));
    }
}

// Flowers and grass along the horizon line just above the ground row.
void Meadow(Canvas& c, Random& rnd, int y0, int y1, Rgb grass, bool flowers) {
    // Fills rows y0 up to but not including y1. The random ranges below need a strip of at least
    // three rows, or six with flowers.
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, Mix(Shade(grass, 1.08), grass, static_cast<double>(y - y0) / (y1 - y0)));
    // Blades grow upwards from their foot by 2 to 5 rows, so some rise up to three rows above y0
    // and break the straight upper edge.
    for (int i = 0; i < 500; ++i) {
        const int x = rnd.Range(0, c.Width() - 1), y = rnd.Range(y0 + 2, y1 - 1);
        c.Line(x, y, x + rnd.Range(-1, 1), y - rnd.Range(2, 5), Shade(grass, rnd.Range(0, 1) ? 0.8 : 1.2));
    }
    // Leaving here also skips the flowers' random draws. In Forest, which goes on using the same
    // sequence, switching flowers on would move the bushes and toadstools.
    if (!flowers) return;
    const Rgb petals[4] = {{255, 255, 255}, {255, 230, 80}, {255, 120, 160}, {200, 150, 255}};
    for (int i = 0; i < 120; ++i) {
        const int x = rnd.Range(0, c.Width() - 1), y = rnd.Range(y0 + 4, y1 - 2);
        const Rgb p = petals[rnd.Range(0, 3)];
        c.Set(x, y, p);
        c.Set(x + 1, y, p);
        c.Set(x, y + 1, Shade(p, 0.8));
    }
}

// Shared base of the meadow scenes. It paints nothing of its own design below kGroundTop; callers
// finish that strip with Chasm or with more grass.
Canvas SunnyMeadow(std::uint32_t seed, Rgb skyTop, Rgb skyBottom, Rgb farHill, Rgb nearHill, Rgb grass, double sunX,
                   bool trees, bool lake) {
    Random rnd(seed);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kGroundTop, skyTop, skyBottom, 14);
    Sun(c, sunX, 110, 34, Rgb{255, 250, 200}, Rgb{255, 235, 130});
    for (int i = 0; i < 6; ++i) Cloud(c, rnd.Range(40, 760), rnd.Range(60, 250), rnd.Range(20, 38), Rgb{255, 255, 255});
    Profile far(rnd, 3, 0.006, false), near(rnd, 3, 0.009, false);
    Ridge(c, far, 380, 50, farHill, kGroundTop, Shade(farHill, 1.15));
    // The lake goes between the two ridges, so it lies on the far hills and the near ones can hide
    // part of its shore.
    if (lake) {
        c.FillEllipse(560, 452, 190, 22, Rgb{120, 190, 240});
        c.FillEllipse(560, 448, 150, 12, Rgb{170, 220, 250});
        for (int i = 0; i < 16; ++i)
            c.FillRect(rnd.Range(420, 690), rnd.Range(440, 462), rnd.Range(6, 16), 1, Rgb{235, 250, 255});
    }
    Ridge(c, near, 470, 34, nearHill, kGroundTop, Shade(nearHill, 1.2));
    if (trees) {
        for (int i = 0; i < 9; ++i) {
            // Trees stand 90 pixels apart and shift by up to 20 either way, so neighbouring trunks
            // stay at least 50 apart.
            const double x = 30 + i * 90 + rnd.Range(-20, 20);
            // Uses the 470 and 34 of the near ridge and puts the foot 6 rows below the crest: a
            // height of 0.5 gives 470 - 17 + 6 = 459.
            const double ground = 470 - 34 * near.At(x) + 6;
            RoundTree(c, x, ground, rnd.Range(18, 30), Rgb{70, 170, 70}, Rgb{120, 80, 45});
        }
    }
    Meadow(c, rnd, 520, kGroundTop, grass, true);
    return c;
}

Canvas Meadow1() {
    Canvas c = SunnyMeadow(11, Rgb{70, 150, 245}, Rgb{185, 225, 255}, Rgb{120, 200, 110}, Rgb{80, 180, 70},
                           Rgb{95, 190, 65}, 640, true, false);
    Chasm(c, Rgb{110, 80, 55}, Rgb{22, 18, 34}, Rgb{60, 110, 170}, 101);
    return c;
}

Canvas Meadow2() {
    // early morning: pink sky, a lake, fewer trees
    Canvas c = SunnyMeadow(22, Rgb{120, 160, 235}, Rgb{255, 205, 200}, Rgb{140, 190, 150}, Rgb{100, 185, 90},
                           Rgb{110, 195, 80}, 150, false, true);
    // SunnyMeadow keeps its sequence to itself, so the extra trees need another. They stand in the
    // foreground at row 522, not on the hills, which is why trees is false above.
    Random rnd(23);
    for (int i = 0; i < 5; ++i) {
        const double x = 60 + i * 170 + rnd.Range(-30, 30);
        RoundTree(c, x, 522, rnd.Range(22, 32), Rgb{60, 160, 80}, Rgb{115, 75, 45});
    }
    Chasm(c, Rgb{120, 85, 70}, Rgb{26, 20, 40}, Rgb{80, 120, 190}, 202);
    return c;
}

Canvas Meadow3() {
    // golden afternoon with fences and hay bales
    Canvas c = SunnyMeadow(33, Rgb{90, 170, 240}, Rgb{255, 235, 170}, Rgb{170, 200, 100}, Rgb{140, 190, 70},
                           Rgb{150, 195, 70}, 420, true, false);
    Random rnd(34);
    const Rgb wood{160, 110, 60}, woodDark{110, 75, 40};
    for (int x = 10; x < kScreenWidth; x += 40) c.FillRect(x, 522, 5, 26, woodDark);
    // The rails follow the posts, so they run across the front of them.
    c.FillRect(0, 528, kScreenWidth, 4, wood);
    c.FillRect(0, 540, kScreenWidth, 4, wood);
    for (int i = 0; i < 4; ++i) {
        const double x = 90 + i * 200 + rnd.Range(-30, 30);
        c.FillEllipse(x, 556, 22, 16, Rgb{230, 190, 90});
        c.FillEllipse(x - 6, 552, 12, 8, Rgb{250, 215, 120});
        c.Line(x - 20, 556, x + 20, 556, Rgb{190, 150, 70});
    }
    Chasm(c, Rgb{125, 90, 50}, Rgb{30, 22, 30}, Rgb{70, 120, 160}, 303);
    return c;
}

Canvas Forest() {
    Random rnd(44);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kGroundTop, Rgb{120, 200, 190}, Rgb{210, 240, 200}, 12);
    // light falling through the canopy
    for (int i = 0; i < 6; ++i) {
        // A beam is 30 pixels wide and leans to the right as it falls, by 30 pixels at row 100.
        // The blend is weak, so crossing beams add up to a brighter patch.
        const double x = rnd.Range(50, 750);
        for (int y = 0; y < 560; ++y)
            for (int dx = 0; dx < 30; ++dx) c.Blend(static_cast<int>(x + dx + y * 0.3), y, Rgb{255, 255, 220}, 0.12);
    }
    // three layers of trees, from pale and misty to deep green
    const Rgb leaves[3] = {{150, 205, 160}, {80, 165, 95}, {45, 125, 65}};
    const Rgb bark[3] = {{160, 180, 165}, {125, 100, 70}, {100, 68, 40}};
    for (int layer = 0; layer < 3; ++layer) {
        // The layers hold 7, 9 and 11 trees.
        const int count = 7 + layer * 2;
        std::vector<double> xs;
        // Each tree gets an equal share of the width and up to 25 pixels of jitter. The positions
        // are stored because trunks and crowns are painted in separate passes, which lets the
        // crowns cover every trunk of their layer.
        for (int i = 0; i < count; ++i) xs.push_back((i + 0.5) * kScreenWidth / count + rnd.Range(-25, 25));
        for (double x : xs) {  // trunks widening into roots, with bark lines
            const int w = 12 + layer * 7 + rnd.Range(0, 6);
            const int top = 60 + layer * 30;
            for (int y = top; y < kGroundTop; ++y) {
                // Below row 500 each side gains a quarter pixel per row: 10 pixels at row 540.
                const double flare = y > 500 ? (y - 500) * 0.25 : 0.0;
                const int half = static_cast<int>(w / 2 + flare);
                for (int dx = -half; dx <= half; ++dx) {
                    Rgb colour = bark[layer];
                    // The three leftmost columns are lit and the four rightmost shaded. Between
                    // them the modulo darkens scattered columns, and since its offset changes
                    // every nine rows, the bark lines break up into short pieces.
                    if (dx < -half + 3)
                        colour = Shade(colour, 1.2);
                    else if (dx > half - 4)
                        colour = Shade(colour, 0.8);
                    else if ((dx * 7 + (y / 9) * 3) % 11 == 0)
                        colour = Shade(colour, 0.85);
                    c.Set(static_cast<int>(x) + dx, y, colour);
                }
            }
        }
        for (double x : xs)  // crowns over the trunks
            for (int k = 0; k < 5; ++k) {
                const double cx = x + rnd.Range(-55, 55), cy = 30 + layer * 40 + rnd.Range(-40, 40);
                const double rx = rnd.Range(42, 70), ry = rnd.Range(26, 40);
                const Rgb leaf = Shade(leaves[layer], 0.9 + 0.2 * rnd.Unit());
                c.FillEllipse(cx, cy + 4, rx, ry, Shade(leaf, 0.85));
                c.FillEllipse(cx - 3, cy, rx - 4, ry - 4, leaf);
                c.FillEllipse(cx - rx * 0.3, cy - ry * 0.4, rx * 0.35, ry * 0.3, Shade(leaf, 1.12));
            }
        // The farthest layer is veiled twice and the middle one once, while the nearest stays
        // clear. Two veils of 0.22 leave about 61 percent of the original colour.
        if (layer < 2)  // a veil of mist between the layers
            for (int y = 0; y < kGroundTop; ++y)
                for (int x = 0; x < kScreenWidth; ++x) c.Blend(x, y, Rgb{215, 240, 215}, 0.22);
    }
    // ferns and bushes at the foot of the trees
    Meadow(c, rnd, 530, kGroundTop, Rgb{60, 140, 60}, false);
    for (int i = 0; i < 22; ++i) {
        const double x = rnd.Range(0, kScreenWidth);
        c.FillEllipse(x, 540, rnd.Range(18, 34), rnd.Range(12, 20), Rgb{50, 130, 60});
        c.FillEllipse(x - 4, 535, 10, 6, Rgb{90, 170, 80});
    }
    for (int i = 0; i < 30; ++i) {  // small red toadstools and flowers
        const int x = rnd.Range(0, kScreenWidth - 1), y = rnd.Range(550, 570);
        c.FillRect(x, y, 2, 3, Rgb{240, 230, 210});
        // The cap reaches one pixel past the stem on both sides and covers its top row.
        c.FillRect(x - 1, y - 1, 4, 2, Rgb{230, 60, 50});
    }
    Chasm(c, Rgb{80, 70, 45}, Rgb{14, 22, 20}, Rgb{50, 110, 110}, 404);
    return c;
}

Canvas Dusk() {
    Random rnd(55);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, 300, Rgb{70, 50, 130}, Rgb{230, 100, 110}, 14);
    // Starts with the colour the upper gradient ends on, so no seam shows at row 300; change the
    // two together.
    c.Gradient(300, kGroundTop, Rgb{230, 100, 110}, Rgb{255, 190, 100}, 10);
    Stars(c, rnd, 40, 120);
    // Goes in before the ridges, so the hills can hide the lower part of the disc.
    Sun(c, 420, 400, 60, Rgb{255, 220, 120}, Rgb{255, 160, 90});
    for (int i = 0; i < 5; ++i) {
        const int y = rnd.Range(120, 330), x = rnd.Range(0, 700), w = rnd.Range(120, 260);
        c.FillRect(x, y, w, 4, Rgb{255, 150, 130});
        // The underside is inset by 10 pixels at both ends, which tapers the bar; its smallest
        // width of 120 leaves 100.
        c.FillRect(x + 10, y + 4, w - 20, 2, Rgb{200, 90, 120});
    }
    Profile far(rnd, 3, 0.007, false), near(rnd, 3, 0.011, false);
    Ridge(c, far, 420, 50, Rgb{150, 70, 120}, kGroundTop, Rgb{200, 110, 140});
    Ridge(c, near, 480, 40, Rgb{90, 45, 95}, kGroundTop, Rgb{140, 80, 120});
    for (int i = 0; i < 8; ++i) {
        const double x = rnd.Range(0, kScreenWidth);
        // The near ridge lies at 480 - 40 * At(x) and the foot 20 rows lower, so the trunk
        // overlaps the hill: at height 0.5 the crest is row 460 and the foot row 480.
        PineSilhouette(c, x, 490 - 40 * near.At(x) + 10, rnd.Range(40, 70), Rgb{60, 30, 70});
    }
    // birds
    for (int i = 0; i < 6; ++i) {
        const int x = rnd.Range(100, 700), y = rnd.Range(150, 300);
        // The two strokes meet at their lowest point, giving a shallow V.
        c.Line(x - 4, y - 2, x, y, Rgb{60, 30, 60});
        c.Line(x, y, x + 4, y - 2, Rgb{60, 30, 60});
    }
    Meadow(c, rnd, 540, kGroundTop, Rgb{80, 70, 90}, false);
    Chasm(c, Rgb{90, 50, 70}, Rgb{20, 10, 30}, Rgb{150, 90, 130}, 505);
    return c;
}

Canvas Mountains() {
    Random rnd(66);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kGroundTop, Rgb{40, 110, 220}, Rgb{200, 230, 255}, 14);
    Sun(c, 120, 90, 26, Rgb{255, 255, 230}, Rgb{255, 245, 180});
    for (int i = 0; i < 4; ++i)
        Cloud(c, rnd.Range(200, 780), rnd.Range(70, 170), rnd.Range(16, 26), Rgb{250, 252, 255});
    Profile peaks(rnd, 2, 0.008, true), mid(rnd, 2, 0.013, true), hills(rnd, 2, 0.01, false);
    Ridge(c, peaks, 260, 110, Rgb{130, 140, 180}, kGroundTop, Rgb{170, 180, 215});
    // Repeats the numbers of the ridge above and has to precede the next ridge, which then covers
    // the snow where it stands in front. The middle range gets the higher line, 0.55, so just its
    // tallest peaks turn white.
    Snow(c, peaks, 260, 110, 0.3);
    Ridge(c, mid, 380, 70, Rgb{100, 120, 150}, kGroundTop, Rgb{140, 160, 185});
    Snow(c, mid, 380, 70, 0.55);
    Ridge(c, hills, 480, 30, Rgb{70, 140, 80}, kGroundTop, Rgb{110, 175, 100});
    for (int i = 0; i < 26; ++i) {
        const double x = rnd.Range(0, kScreenWidth);
        PineSilhouette(c, x, 490 - 30 * hills.At(x) + 12, rnd.Range(30, 56), Rgb{40, 100, 60});
    }
    Meadow(c, rnd, 530, kGroundTop, Rgb{90, 165, 80}, true);
    Chasm(c, Rgb{110, 105, 110}, Rgb{20, 24, 40}, Rgb{90, 160, 220}, 606);
    return c;
}

Canvas Night() {
    Random rnd(77);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kGroundTop, Rgb{10, 16, 60}, Rgb{50, 70, 140}, 14);
    Stars(c, rnd, 260, 420);
    // moon with craters
    Sun(c, 620, 120, 46, Rgb{245, 240, 210}, Rgb{90, 110, 180});
    // Craters are painted over the finished disc, in slightly darker tones.
    c.FillEllipse(605, 105, 9, 8, Rgb{215, 210, 185});
    c.FillEllipse(637, 135, 12, 10, Rgb{220, 215, 190});
    c.FillEllipse(630, 98, 5, 5, Rgb{225, 220, 195});
    for (int i = 0; i < 3; ++i) Cloud(c, rnd.Range(100, 700), rnd.Range(200, 300), rnd.Range(18, 28), Rgb{70, 85, 150});
    Profile far(rnd, 3, 0.006, false), near(rnd, 3, 0.012, false);
    Ridge(c, far, 430, 50, Rgb{30, 45, 95}, kGroundTop, Rgb{60, 80, 140});
    Ridge(c, near, 490, 30, Rgb{20, 35, 70}, kGroundTop, Rgb{45, 65, 110});
    // a little village with lit windows
    for (int i = 0; i < 5; ++i) {
        const int x = 80 + i * 150 + rnd.Range(-20, 20);
        // The ridge height is taken at the left wall. Setting the floor 12 rows below it sinks the
        // 30-pixel-wide house into the slope.
        const int ground = static_cast<int>(490 - 30 * near.At(x)) + 12;
        c.FillRect(x, ground - 26, 30, 26, Rgb{40, 45, 80});
        // The eaves stand out 4 pixels beyond each wall, with the ridge of the roof above the
        // middle at x + 15.
        c.FillPolygon({{x - 4.0, ground - 26.0}, {x + 15.0, ground - 42.0}, {x + 34.0, ground - 26.0}},
                      Rgb{90, 40, 60});
        c.FillRect(x + 6, ground - 18, 6, 6, Rgb{255, 220, 110});
        c.FillRect(x + 18, ground - 18, 6, 6, Rgb{255, 200, 90});
    }
    // fireflies
    for (int i = 0; i < 30; ++i) c.Set(rnd.Range(0, 799), rnd.Range(440, 570), Rgb{220, 255, 120});
    Meadow(c, rnd, 535, kGroundTop, Rgb{30, 60, 60}, false);
    Chasm(c, Rgb{40, 45, 75}, Rgb{6, 8, 22}, Rgb{60, 80, 160}, 707);
    return c;
}

Canvas StarrySky() {
    Random rnd(88);
    Canvas c(kScreenWidth, kScreenHeight);
    c.Gradient(0, kGroundTop, Rgb{20, 6, 50}, Rgb{90, 30, 110}, 14);
    // a glowing band of the galaxy across the sky
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            // Vertical distance from the band's slanting centre line, in units of 70 rows. At
            // column 400 the centre is row 240; at row 310 d is 1 and the glow has dropped to
            // about 37 percent.
            const double d = (y - (420 - x * 0.45)) / 70.0;
            // The two sines let the strength at the centre vary between 0.20 and 0.50, which makes
            // the band patchy.
            const double glow = std::exp(-d * d) * (0.35 + 0.15 * std::sin(x * 0.03) * std::sin(y * 0.05));
            if (glow > 0.02) c.Blend(x, y, Rgb{200, 130, 255}, glow);
        }
    Stars(c, rnd, 520, 500);
    // ringed planet and a small moon
    c.FillEllipse(180, 150, 54, 54, Rgb{240, 150, 90});
    for (int b = 0; b < 5; ++b) c.FillRect(126, 118 + b * 14, 108, 4, Rgb{220, 120, 80});
    c.FillEllipse(165, 132, 16, 12, Rgb{255, 190, 130});
    for (int x = 90; x < 272; ++x) {
        // The ring is a flat ellipse around column 181, row 150, with a half width of 92 and a
        // half height of 10. The square root turns t into the offset from the middle row: 10 at
        // the centre, close to 0 at the ends.
        const double t = (x - 181) / 92.0;
        const int y = static_cast<int>(150 + 10 * std::sqrt(std::max(0.0, 1 - t * t)));
        const int yTop = static_cast<int>(150 - 10 * std::sqrt(std::max(0.0, 1 - t * t)));
        c.FillRect(x, y, 1, 3, Rgb{255, 230, 170});
        // The far half of the ring is left out between columns 126 and 234, the planet's width, so
        // it seems to pass behind. The near half is drawn all the way across.
        if (x < 126 || x > 234) c.FillRect(x, yTop, 1, 3, Rgb{255, 230, 170});
    }
    c.FillEllipse(660, 90, 18, 18, Rgb{170, 230, 255});
    c.FillEllipse(654, 84, 6, 5, Rgb{220, 245, 255});
    // alien rocks and glowing plants on the horizon
    Profile far(rnd, 3, 0.01, true), near(rnd, 3, 0.014, false);
    Ridge(c, far, 450, 50, Rgb{60, 30, 90}, kGroundTop, Rgb{120, 70, 160});
    Ridge(c, near, 510, 24, Rgb{40, 20, 60}, kGroundTop, Rgb{90, 50, 120});
    for (int i = 0; i < 14; ++i) {
        const int x = rnd.Range(0, 799), top = static_cast<int>(510 - 24 * near.At(x));
        // The stalk begins 20 rows above the ridge line and is 22 long, so it ends inside the
        // hill; the bulb sits on its upper end.
        c.FillRect(x, top - 20, 3, 22, Rgb{60, 150, 140});
        c.FillEllipse(x + 1, top - 22, 5, 4, Rgb{120, 255, 220});
    }
    Meadow(c, rnd, 540, kGroundTop, Rgb{50, 30, 80}, false);
    Chasm(c, Rgb{60, 30, 80}, Rgb{10, 4, 24}, Rgb{120, 60, 200}, 808);
    return c;
}

}  // namespace

// Paints a new canvas on each call. Numbers outside 1 to 8, such as 0 or 9, get the plain
// background, so callers that cycle through levels have to reduce the number first.
Canvas LevelBackground(int level) {
    switch (level) {
        case 1: return Meadow1();
        case 2: return Meadow2();
        case 3: return Meadow3();
        case 4: return Forest();
        case 5: return Dusk();
        case 6: return Mountains();
        case 7: return Night();
        case 8: return StarrySky();
        default: return BlankBackground();
    }
}

Canvas BlankBackground() {
    Canvas c(kScreenWidth, kScreenHeight);
    // The gradient runs over the full screen height, so this picture has no pit strip.
    c.Gradient(0, kScreenHeight, Rgb{150, 200, 240}, Rgb{220, 235, 250}, 10);
    return c;
}

Canvas MeadowScenery(std::uint32_t seed) {
    Canvas c = SunnyMeadow(seed, Rgb{70, 150, 245}, Rgb{190, 228, 255}, Rgb{120, 200, 110}, Rgb{80, 180, 70},
                           Rgb{95, 190, 65}, 690, true, false);
    // Uses the next seed, so that the lower strip does not repeat the sequence SunnyMeadow began
    // with.
    Random rnd(seed + 1);
    // Grass and flowers fill the rows where the level pictures have their pit.
    Meadow(c, rnd, kGroundTop, kScreenHeight, Rgb{90, 180, 60}, true);
    return c;
}

}  // namespace ArtGen
