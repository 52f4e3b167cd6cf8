/*
 * Draws the sprites with shapes and formulas and stacks their frames into vertical sheets. A frame
 * function starts a fresh Canvas and paints from back to front, so the order of the drawing calls
 * decides what hides what, and Outline comes after the shapes it should surround. The sheet
 * functions collect frames in a fixed order, which sets the frame numbers, and Stack joins them
 * when there is more than one. Black counts as background, so painting black erases. Random
 * generators are seeded with constants or the frame number, not with the time.
 */
#include "tools/artgen/Sprites.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace ArtGen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The first frame sets the cell size, so the list must not be empty and the frames must share one
// size. Frame i starts at row i * h: frame 3 of the 64-pixel-high player lands at row 192.
Canvas Stack(const std::vector<Canvas>& frames) {
    const int w = frames.front().Width(), h = frames.front().Height();
    Canvas sheet(w, h * static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) sheet.Paste(frames[i], 0, static_cast<int>(i) * h);
    return sheet;
}

// Thick limb from a to b through a bent joint.
void Limb(Canvas& c, Point a, Point joint, Point b, Rgb colour, double thickness) {
    c.Line(a.x, a.y, joint.x, joint.y, colour, thickness);
    c.Line(joint.x, joint.y, b.x, b.y, colour, thickness);
}

}  // namespace

// ---- the little man -------------------------------------------------------------------------

Canvas PlayerFrameRight(int step) {
    Canvas c(48, 64);
    const Rgb skin{255, 200, 150}, skinDark{220, 150, 110};
    const Rgb cap{230, 40, 40}, capLight{255, 110, 90};
    const Rgb shirt{60, 170, 240}, shirtDark{40, 120, 190};
    const Rgb pants{60, 70, 170}, pantsDark{40, 46, 120};
    const Rgb shoe{130, 70, 30}, shoeDark{90, 50, 25};
    const Rgb hair{120, 70, 30};

    // step 0: near leg forward; step 1: legs passing, body up; step 2: near leg back
    const int bob = step == 1 ? -1 : 0;
    // The bob lifts hip, shoulder, torso and head by one pixel in step 1. Knees, feet and hands
    // are absolute canvas positions, so they stay put and the limbs stretch to the moved joints.
    const Point hip{24, 42.0 + bob};
    struct LegPose {
        Point knee, foot;
    };
    LegPose nearLeg, farLeg;
    Point nearHand, farHand;
    // Arms swing against the legs: here the near foot is forward at x 32 while the near hand is
    // back at x 17. Step 2 swaps the two leg poses and mirrors the swing, and any step other than
    // 0 or 1 ends up there.
    if (step == 0) {
        nearLeg = {{28, 49}, {32, 55}};
        farLeg = {{20, 49}, {15, 55}};
        nearHand = {17, 40};
        farHand = {31, 39};
    } else if (step == 1) {
        nearLeg = {{28, 47}, {25, 53}};
        farLeg = {{23, 50}, {22, 55}};
        nearHand = {23, 42};
        farHand = {25, 41};
    } else {
        nearLeg = {{20, 49}, {15, 55}};
        farLeg = {{28, 49}, {32, 55}};
        nearHand = {32, 39};
        farHand = {17, 40};
    }
    const Point shoulder{24, 30.0 + bob};
    // The shoe is an oval pushed 2.5 pixels towards the toes, with a flat sole under it. For a
    // foot at (32, 55) the sole covers columns 30 to 38 and rows 57 and 58.
    auto shoeAt = [&](Point foot, Rgb colour) {
        c.FillEllipse(foot.x + 2.5, foot.y + 1.5, 4.5, 2.6, colour);
        c.FillRect(static_cast<int>(foot.x) - 2, static_cast<int>(foot.y) + 2, 9, 2, colour);
    };

    // far side first, in darker tones
    Limb(c, {shoulder.x + 1, shoulder.y + 1}, {(shoulder.x + farHand.x) / 2 + 1, shoulder.y + 5}, farHand, shirtDark,
         4.5);
    c.FillEllipse(farHand.x, farHand.y, 2.3, 2.3, skinDark);
    Limb(c, hip, farLeg.knee, farLeg.foot, pantsDark, 5.0);
    shoeAt(farLeg.foot, shoeDark);

    // body: shirt and overall bib
    c.FillEllipse(24, 34.5 + bob, 7.5, 8.5, shirt);
    c.FillRect(18, 37 + bob, 13, 8, pants);
    c.FillRect(20, 33 + bob, 9, 5, pants);
    c.FillRect(20, 31 + bob, 2, 3, pants);
    c.FillRect(27, 31 + bob, 2, 3, pants);
    c.Set(21, 35 + bob, Rgb{250, 220, 80});
    c.Set(27, 35 + bob, Rgb{250, 220, 80});

    // The near leg comes after the trousers so that it overlaps them, while the far leg was
    // painted before the body and disappears behind it.
    Limb(c, hip, nearLeg.knee, nearLeg.foot, pants, 5.0);
    shoeAt(nearLeg.foot, shoe);

    // head
    const double hy = 19.0 + bob;
    // The head parts are placed relative to hy, so they bob together. hy is 19 or 18, a whole
    // number, so the integer casts below lose nothing.
    c.FillEllipse(24, hy, 8.0, 8.5, skin);
    c.FillEllipse(17.5, hy - 1, 3.5, 5, hair);          // back of the hair
    c.FillEllipse(20.5, hy + 1.5, 2.0, 2.5, skinDark);  // ear
    c.FillEllipse(32, hy + 1, 2.6, 2.2, skin);          // nose
    c.Set(32, hy, Shade(skin, 1.2));
    c.FillRect(27, static_cast<int>(hy) - 1, 2, 3, Rgb{40, 30, 40});  // eye
    c.Set(28, static_cast<int>(hy) - 1, Rgb{250, 250, 250});
    c.FillRect(26, static_cast<int>(hy) - 3, 4, 1, hair);              // eyebrow
    c.FillRect(26, static_cast<int>(hy) + 4, 4, 1, Rgb{170, 70, 60});  // smile
    c.Set(29, static_cast<int>(hy) + 3, Rgb{170, 70, 60});
    // cap with its brim to the front
    c.FillEllipse(23.5, hy - 6, 8.5, 5.0, cap);
    c.FillRect(15, static_cast<int>(hy) - 6, 18, 3, cap);
    c.FillRect(29, static_cast<int>(hy) - 4, 8, 2, Shade(cap, 0.8));
    c.FillEllipse(21, hy - 8.5, 3.5, 1.6, capLight);
    c.FillEllipse(24, hy - 11, 1.6, 1.2, Rgb{255, 240, 120});  // button on top

    // near arm in front of the body
    Limb(c, {shoulder.x - 1, shoulder.y + 1}, {(shoulder.x + nearHand.x) / 2, shoulder.y + 6}, nearHand,
         Shade(shirt, 1.18), 4.5);
    c.FillEllipse(nearHand.x, nearHand.y, 2.4, 2.4, skin);

    // Outlining waits until the near arm is in place, so the figure is treated as one finished
    // shape rather than limb by limb.
    c.Outline();
    return c;
}

Canvas PlayerSheet() {
    std::vector<Canvas> frames;
    // The left-facing frames are mirrored copies and come first, so sheet frame i is the mirror
    // image of frame i + 3. A change to the right-facing drawing carries over to both directions.
    for (int i = 0; i < 3; ++i) frames.push_back(PlayerFrameRight(i).MirroredX());
    for (int i = 0; i < 3; ++i) frames.push_back(PlayerFrameRight(i));
    return Stack(frames);
}

// ---- the bee ----------------------------------------------------------------------------------

Canvas BeeFrameRight(int wing) {
    Canvas c(40, 30);
    const Rgb wingFill{205, 235, 255}, wingEdge{150, 200, 240};
    const Rgb yellow{255, 205, 40}, stripe{70, 40, 20}, head{90, 60, 30};
    // Paints a tilted ellipse by turning each pixel centre's offset into the ellipse's own axes u
    // and v. d is 0 in the middle and 1 on the rim; above 0.6, roughly the outer quarter of the
    // radius, the pixel takes the edge colour. As y grows downwards, a negative tilt raises the
    // right-hand end.
    auto wingShape = [&](double cx, double cy, double rx, double ry, double tilt) {
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double u = dx * std::cos(tilt) + dy * std::sin(tilt),
                             v = -dx * std::sin(tilt) + dy * std::cos(tilt);
                const double d = (u * u) / (rx * rx) + (v * v) / (ry * ry);
                if (d <= 1.0) c.Set(x, y, d > 0.6 ? wingEdge : wingFill);
            }
    };
    // Wing 0 is steep and high, and any other value gives the lowered, nearly flat pair. The body
    // is painted later and covers the wing roots.
    if (wing == 0) {
        wingShape(14, 7, 7, 4, -0.9);
        wingShape(20, 6, 7, 4, -0.5);
    } else {
        wingShape(12, 13, 8, 3, 0.25);
        wingShape(18, 12, 8, 3, 0.05);
    }
    // stinger
    c.FillPolygon({{3, 18}, {10, 15}, {10, 21}}, Rgb{120, 90, 60});
    // striped body
    const double bx = 19, by = 19, rx = 11, ry = 7.5;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Offsets are scaled by the radii, so dy runs from -1 at the top of the body to 1 at
            // the bottom, whatever its size.
            const double dx = (x + 0.5 - bx) / rx, dy = (y + 0.5 - by) / ry;
            if (dx * dx + dy * dy > 1.0) continue;
            const bool band = (x >= 13 && x <= 15) || (x >= 19 && x <= 21);
            Rgb colour = band ? stripe : yellow;
            // The highlight reaches down to row 15 and skips the dark bands. The shadow below
            // starts at row 23 and darkens bands and yellow alike, because it shades whatever
            // colour was chosen so far.
            if (dy < -0.45 && !band) colour = Shade(yellow, 1.3);
            if (dy > 0.55) colour = Shade(colour, 0.8);
            c.Set(x, y, colour);
        }
    // legs
    c.Line(14, 26, 13, 28, stripe);
    c.Line(19, 26, 19, 28, stripe);
    // head with a big eye and antennae
    c.FillEllipse(31, 16, 6, 6, head);
    c.FillEllipse(30, 13.5, 2.5, 1.3, Shade(head, 1.3));
    c.FillEllipse(33.5, 15, 2.6, 2.8, Rgb{250, 250, 250});
    c.FillRect(34, 15, 2, 2, Rgb{30, 30, 60});
    c.Line(31, 10, 33, 4, Rgb{100, 70, 40});
    c.Line(33, 10, 37, 5, Rgb{100, 70, 40});
    c.FillEllipse(33, 4, 1.3, 1.3, Rgb{255, 120, 60});
    c.FillEllipse(37.5, 5, 1.3, 1.3, Rgb{255, 120, 60});
    c.Set(35, 20, Rgb{220, 100, 90});
    c.Outline();
    return c;
}

// Right-facing frames come first here, the reverse of the player sheet, so code that picks frames
// by direction can't share one offset for both.
Canvas BeeSheet() {
    return Stack({BeeFrameRight(0), BeeFrameRight(1), BeeFrameRight(0).MirroredX(), BeeFrameRight(1).MirroredX()});
}

// ---- the coin ---------------------------------------------------------------------------------

Canvas CoinFrame() {
    // Three nested discs make the edge: the radii 11, 9 and 8 leave two pixels of rim and one
    // pixel of ring around the face.
    Canvas c(24, 24);
    const Rgb rim{205, 135, 25}, face{255, 200, 45}, ring{225, 150, 30}, light{255, 248, 190}, deep{180, 105, 20};
    c.FillEllipse(12, 12, 11, 11, rim);
    c.FillEllipse(12, 12, 9, 9, ring);
    c.FillEllipse(12, 12, 8, 8, face);
    // a raised star on the face
    std::vector<Point> star;
    // Ten corners, 36 degrees apart, alternate between tips at radius 6.2 and notches at 2.7.
    // Starting at -90 degrees points the first tip straight up, at (12, 6.2).
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5, r = (i % 2 == 0) ? 6.2 : 2.7;
        star.push_back({12 + r * std::cos(a), 12.4 + r * std::sin(a)});
    }
    std::vector<Point> shadow = star;
    for (Point& p : shadow) p = {p.x + 1, p.y + 1};
    // The shifted copy goes down first, so just its lower right fringe shows beside the star and
    // makes it look raised.
    c.FillPolygon(shadow, deep);
    c.FillPolygon(star, light);
    // shine along the upper left of the rim
    for (int k = 0; k < 14; ++k) {
        const double a = kPi * (1.05 + k * 0.032);
        c.Set(static_cast<int>(12 + 10 * std::cos(a)), static_cast<int>(12 + 10 * std::sin(a)), Rgb{255, 240, 170});
    }
    // keep a black border so the outline has room
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (x == 0 || y == 0 || x == 23 || y == 23) c.Set(x, y, kBlack);
    c.Outline(Rgb{90, 50, 10});
    return c;
}

// The coin has a single frame, so there is nothing to stack.
Canvas MoneySheet() { return CoinFrame(); }

// ---- the fire ---------------------------------------------------------------------------------

Canvas FireFrame(int frame) {
    Canvas c(40, 30);
    const Rgb log{130, 75, 35}, logDark{90, 50, 25}, logEnd{200, 150, 90};
    // flame height: tall while burning (frames 2 to 7), a few pixels of embers otherwise
    static const double heights[12] = {2.0, 4.0, 19.0, 24.0, 22.0, 26.0, 23.0, 20.0, 5.0, 3.0, 2.0, 1.5};
    // Offsets for the sine waves in flameLayer, so that the tongues stand in different places from
    // frame to frame. Both tables have twelve entries and are indexed directly, so frame must be 0
    // to 11.
    static const double phases[12] = {0.0, 0.7, 1.3, 2.1, 2.9, 3.7, 4.4, 5.2, 5.9, 0.4, 1.1, 1.8};
    const double h = heights[frame], ph = phases[frame];
    const bool burning = frame >= 2 && frame <= 7;

    const int base = 24;
    // Fills one flame colour column by column. The cosine gives full height in the middle and none
    // at halfWidth, and the two sines vary that by a factor between 0.26 and 1.18 to form tongues.
    // Columns run down to row 26, so the logs painted later hide their feet.
    auto flameLayer = [&](double scale, double halfWidth, Rgb colour) {
        for (int x = 0; x < 40; ++x) {
            const double u = (x + 0.5 - 20) / halfWidth;
            if (std::abs(u) >= 1.0) continue;
            const double env = std::cos(u * kPi / 2);
            const double tongue = 0.72 + 0.28 * std::sin(x * 1.3 + ph * 2.0) + 0.18 * std::sin(x * 0.55 - ph * 3.0);
            const double top = base + 1 - h * scale * env * tongue;
            for (int y = static_cast<int>(std::floor(top)); y <= base + 2; ++y) c.Set(x, y, colour);
        }
    };
    if (burning) {
        // The layers go from wide and red to narrow and almost white. Each one covers the middle
        // of the one before, so the order can't be changed.
        flameLayer(1.0, 15, Rgb{225, 50, 25});
        flameLayer(0.78, 11, Rgb{255, 130, 30});
        flameLayer(0.52, 7.5, Rgb{255, 215, 70});
        flameLayer(0.25, 4.5, Rgb{255, 250, 200});
        // sparks flying off the tips
        Random spark(100 + frame);
        // Sparks stay near the tips: a flame of height 19 allows rows down to 5, and heights of 22
        // or more are held at row 2, so the range never turns upside down.
        for (int i = 0; i < 3; ++i) {
            const int sx = spark.Range(10, 30), sy = spark.Range(0, static_cast<int>(std::max(2.0, 24 - h)));
            c.Set(sx, sy, Rgb{255, 200, 60});
        }
    } else if (h > 3.5) {
        // a small flicker, low and weak
        flameLayer(1.0, 7, Rgb{200, 70, 30});
        flameLayer(0.55, 4, Rgb{250, 150, 50});
    }
    // crossed logs
    c.Line(6, 28, 34, 24, logDark, 4.0);
    c.Line(6, 24, 34, 28, log, 4.0);
    c.FillEllipse(5.5, 24.5, 2.2, 2.2, logEnd);
    c.FillEllipse(34.5, 24.5, 2.2, 2.2, logEnd);
    // embers glowing on the logs
    if (!burning) {
        c.FillEllipse(20, 23.5, 9, 2.8, Rgb{150, 40, 30});
        c.FillEllipse(20, 23, 5, 1.6, Rgb{200, 70, 35});
    }
    // A separate generator from the one for the sparks, so changing the number of sparks leaves
    // the embers where they are.
    Random glow(7 + frame);
    const int embers = burning ? 4 : 9;
    for (int i = 0; i < embers; ++i) {
        const int ex = glow.Range(12, 28), ey = glow.Range(burning ? 24 : 22, 27);
        // One ember in three is bright yellow, and adding the frame number moves that role along:
        // embers 0, 3 and 6 in frame 0, then 2, 5 and 8 in frame 1.
        c.Set(ex, ey, (i + frame) % 3 ? Rgb{255, 150, 40} : Rgb{255, 220, 90});
    }
    // Sparks may land on row 0, and the logs come close to the bottom, so the border is cleared to
    // black before outlining, as on the coin.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (x == 0 || x == 39 || y == 0 || y == 29) c.Set(x, y, kBlack);
    c.Outline();
    if (!burning) {
        // grey puffs of smoke rising from the dying fire
        const int rise = (frame + 4) % 12;
        // rise is 0 in frame 8, when the fire has just died, and goes on across the wrap: 3 in
        // frame 11, 4 in frame 0, 5 in frame 1. The smoke thus climbs without a jump when the loop
        // restarts.
        const Rgb smoke[2] = {{170, 170, 180}, {130, 130, 145}};
        for (int k = 0; k < 2; ++k) {
            // The second puff floats 7 pixels above the first and is smaller; rise % 2 sways both
            // sideways by a pixel. They are painted after Outline so that they stay soft, without
            // an edge.
            const int py = 17 - rise - k * 7, px = 19 + (k ? 3 : -1) + (rise % 2);
            if (py < 2) continue;
            c.FillEllipse(px, py, 2.2 - k * 0.6, 2.0 - k * 0.5, smoke[k]);
        }
    }
    return c;
}

Canvas FireSheet() {
    std::vector<Canvas> frames;
    for (int i = 0; i < 12; ++i) frames.push_back(FireFrame(i));
    return Stack(frames);
}

// ---- the UFO ----------------------------------------------------------------------------------

Canvas UfoFrame(int frame) {
    Canvas c(40, 40);
    // beam of light below, pulsing
    const Rgb beam = frame % 2 ? Rgb{150, 255, 170} : Rgb{120, 230, 150};
    // Odd frames widen the foot of the beam by one pixel on each side, from columns 11 to 29 out
    // to 10 to 30, along with the brighter colour.
    const double spread = frame % 2;
    c.FillPolygon({{15, 27}, {25, 27}, {29 + spread, 36}, {11 - spread, 36}}, beam);
    for (int x = 12; x < 29; x += 3) c.Set(x + frame % 3, 33, Rgb{220, 255, 230});
    // glass dome with a little green pilot
    c.FillEllipse(20, 17, 9, 9, Rgb{150, 220, 255});
    // The pilot sits on top of the glass, and the hull painted next covers the lower part of the
    // dome, so he appears to sit inside.
    c.FillEllipse(20, 18, 4, 4.5, Rgb{110, 210, 90});
    c.FillRect(18, 17, 1, 2, Rgb{30, 30, 40});
    c.FillRect(21, 17, 1, 2, Rgb{30, 30, 40});
    c.FillEllipse(16, 13, 2.5, 2, Rgb{235, 250, 255});
    // metal hull
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double dx = (x + 0.5 - 20) / 19, dy = (y + 0.5 - 23) / 5.5;
            if (dx * dx + dy * dy > 1.0) continue;
            // Turns dy from -1..1 into a blend factor of 0..1, from the top of the hull to its
            // underside.
            const double t = (dy + 1) / 2;
            c.Set(x, y, Mix(Rgb{235, 235, 245}, Rgb{110, 115, 140}, t));
        }
    c.FillEllipse(20, 27, 11, 2.5, Rgb{90, 95, 120});
    // rim lights: a bright pair runs along the rim, the colour changing at each frame
    static const Rgb lit[4] = {{255, 80, 70}, {255, 230, 60}, {90, 255, 120}, {90, 190, 255}};
    const int xs[6] = {5, 11, 17, 23, 29, 35};
    for (int i = 0; i < 6; ++i) {
        // Adding 4 keeps the remainder from going negative for frames 0 to 3. In frame 0 the
        // lights 0, 1, 4 and 5 are on; in frame 1 it is 1, 2 and 5. The pattern repeats after four
        // frames, so the loop closes.
        const int phase = (i + 4 - frame) % 4;
        const bool on = phase == 0 || phase == 1;
        // The leading light already takes the colour that belongs to the next frame. Light i
        // therefore shows lit[i % 4] in both frames in which it is on, and does not change colour
        // while lit.
        const Rgb colour = on ? lit[(frame + (phase == 1 ? 1 : 0)) % 4] : Rgb{70, 70, 95};
        c.FillEllipse(xs[i] + 0.5, 23.5, 1.7, 1.7, colour);
        if (on) c.Set(xs[i], 23, Rgb{255, 255, 240});
    }
    c.Outline();
    return c;
}

Canvas UfoSheet() {
    std::vector<Canvas> frames;
    for (int i = 0; i < 4; ++i) frames.push_back(UfoFrame(i));
    return Stack(frames);
}

// ---- tiles ------------------------------------------------------------------------------------

Canvas GroundTile() {
    // Soil fills the upper half and stone the lower half, leaving no background. Outline is not
    // called, so the paint runs right up to the tile's edges.
    Canvas c(64, 64);
    // One generator serves the speckles, the pebbles and the stone in turn, so an extra draw early
    // on shifts everything random after it.
    Random rnd(4242);
    const Rgb grass{90, 200, 60}, grassLight{150, 235, 90}, grassDark{50, 150, 45};
    const Rgb dirt{160, 100, 55}, dirtDark{120, 72, 40}, dirtLight{190, 130, 75};
    // soil with speckles and pebbles
    c.FillRect(0, 0, 64, 32, dirt);
    for (int i = 0; i < 70; ++i) c.Set(rnd.Range(0, 63), rnd.Range(8, 31), rnd.Range(0, 2) ? dirtDark : dirtLight);
    for (int i = 0; i < 5; ++i) {
        const int px = rnd.Range(4, 58), py = rnd.Range(14, 27);
        c.FillEllipse(px, py, 2.5, 1.8, Rgb{175, 160, 140});
        c.Set(px - 1, py - 1, Rgb{215, 205, 190});
        c.FillRect(px - 1, py + 1, 3, 1, Rgb{120, 105, 95});
    }
    // grass cover with a wavy lower edge that hangs over the soil
    for (int x = 0; x < 64; ++x) {
        // Two sines of different pitch make the edge look irregular. At x = 0 they add up to 1.26,
        // rounded to 1, so depth is 8: grass fills rows 0 to 7 and the dark edge is row 8.
        const int depth = 7 + static_cast<int>(std::lround(2.0 * std::sin(x * 0.7) + 1.5 * std::sin(x * 1.9 + 1.0)));
        for (int y = 0; y < depth; ++y) c.Set(x, y, y < 2 ? grassLight : grass);
        c.Set(x, depth, grassDark);
        if (x % 5 == 2) c.Set(x, depth + 1, grassDark);
    }
    for (int x = 1; x < 64; x += 4) c.Set(x, 2 + (x % 3), grassLight);
    // a stone foundation: it is also the floating platform, so it has its own lit cap and dark base
    const Rgb stone{175, 165, 150}, stoneLight{215, 208, 195}, stoneDark{120, 110, 100}, mortar{95, 85, 80};
    c.FillRect(0, 32, 64, 32, stone);
    c.FillRect(0, 32, 64, 2, stoneLight);
    c.FillRect(0, 34, 64, 1, Rgb{200, 192, 178});
    // The stone is speckled before the joints are drawn, which keeps the mortar lines unbroken.
    for (int i = 0; i < 60; ++i) c.Set(rnd.Range(0, 63), rnd.Range(36, 60), rnd.Range(0, 1) ? stoneDark : stoneLight);
    const int rows[3] = {36, 45, 54};
    for (int r = 0; r < 3; ++r) {
        const int y = rows[r];
        c.FillRect(0, y, 64, 1, mortar);
        // The middle course is moved by half a brick: its joints stand at x 16 and 48, the others
        // at 0 and 32. The spacing of 32 divides the tile width, so the bond continues into a
        // neighbouring tile.
        const int shift = (r % 2) * 16;
        for (int x = shift; x < 64; x += 32) c.FillRect(x, y, 1, 9, mortar);
        for (int x = shift + 1; x < 64; x += 32) c.FillRect(x, y + 1, 1, 8, stoneLight);
    }
    // moss tufts on the cap
    for (int x = 3; x < 64; x += 11) {
        c.FillRect(x, 32, 5, 1, grass);
        c.FillRect(x + 1, 33, 3, 1, grassDark);
    }
    // The lowest joints reach row 62, so the dark base must come after them to cover their ends.
    c.FillRect(0, 61, 64, 3, Rgb{80, 70, 65});
    c.FillRect(0, 60, 64, 1, stoneDark);
    return c;
}

namespace {

void FlowerBush(Canvas& c) {
    const Rgb leaf{60, 170, 60}, leafLight{110, 210, 80}, leafDark{40, 125, 50};
    c.FillEllipse(32, 50, 24, 14, leafDark);
    c.FillEllipse(22, 45, 13, 12, leaf);
    c.FillEllipse(42, 45, 13, 12, leaf);
    c.FillEllipse(32, 40, 14, 12, leaf);
    c.FillEllipse(28, 35, 6, 4, leafLight);
    c.FillEllipse(16, 42, 4, 3, leafLight);
    const Point flowers[] = {{20, 42}, {33, 34}, {45, 43}, {27, 51}, {40, 53}, {14, 53}, {50, 52}};
    // Four petals sit two pixels from the middle, and the yellow centre goes last to hide where
    // they meet.
    for (std::size_t i = 0; i < std::size(flowers); ++i) {
        const Rgb petal = i % 2 ? Rgb{255, 110, 170} : Rgb{255, 80, 80};
        const Point p = flowers[i];
        c.FillEllipse(p.x - 2, p.y, 2, 2, petal);
        c.FillEllipse(p.x + 2, p.y, 2, 2, petal);
        c.FillEllipse(p.x, p.y - 2, 2, 2, petal);
        c.FillEllipse(p.x, p.y + 2, 2, 2, petal);
        c.FillEllipse(p.x, p.y, 1.3, 1.3, Rgb{255, 230, 80});
    }
    c.FillRect(9, 62, 46, 2, leafDark);
}

// The cap is a full ellipse whose lower half is wiped away with a black rectangle, leaving a flat
// underside. That also wipes most of the stem, which is why stem and shading are painted a second
// time from row 38.
void Mushroom(Canvas& c) {
    const Rgb cap{230, 50, 40}, capLight{255, 110, 90}, spot{255, 250, 240};
    c.FillPolygon({{25, 36}, {39, 36}, {41, 63}, {23, 63}}, Rgb{245, 235, 205});
    c.FillRect(34, 38, 5, 25, Rgb{215, 200, 170});
    c.FillEllipse(32, 34, 24, 16, cap);
    c.FillRect(8, 34, 49, 4, Rgb{180, 35, 35});
    c.FillRect(6, 38, 52, 20, kBlack);  // flat underside of the cap
    c.FillPolygon({{25, 38}, {39, 38}, {41, 63}, {23, 63}}, Rgb{245, 235, 205});
    c.FillRect(34, 38, 5, 25, Rgb{215, 200, 170});
    c.FillRect(12, 37, 41, 2, Rgb{240, 200, 170});
    c.FillEllipse(24, 24, 9, 4, capLight);
    c.FillEllipse(20, 29, 4, 3.5, spot);
    c.FillEllipse(33, 23, 4.5, 3.5, spot);
    c.FillEllipse(45, 30, 3.5, 3, spot);
    c.FillEllipse(13, 34, 2.5, 2, spot);
    c.FillEllipse(51, 35, 2.5, 2, spot);
    c.FillRect(28, 46, 2, 3, Rgb{60, 40, 40});
    c.FillRect(35, 46, 2, 3, Rgb{60, 40, 40});
    c.FillRect(30, 52, 5, 1, Rgb{160, 80, 70});
}

void PineTree(Canvas& c) {
    const Rgb trunk{130, 80, 40}, needle{40, 150, 70}, needleLight{80, 195, 90}, needleDark{30, 110, 60};
    c.FillRect(28, 50, 8, 14, trunk);
    c.FillRect(28, 50, 2, 14, Rgb{165, 110, 60});
    const double tiers[3][3] = {{46, 26, 52}, {32, 21, 40}, {18, 15, 28}};  // top y, half width, bottom y
    // Lowest tier first, so that each higher one overlaps the tier beneath. The tip lies 16 rows
    // above the first value: the bottom tier runs from row 30 to 52 and from column 6 to 58. The
    // second triangle is slightly smaller and leaves a dark fringe below and at the right.
    for (const auto& t : tiers) {
        c.FillPolygon({{32, t[0] - 16}, {32 + t[1], t[2]}, {32 - t[1], t[2]}}, needleDark);
        c.FillPolygon({{32, t[0] - 16}, {32 + t[1] - 3, t[2] - 2}, {32 - t[1] + 1, t[2] - 2}}, needle);
        c.FillPolygon({{31, t[0] - 13}, {26, t[2] - 5}, {32 - t[1] + 5, t[2] - 3}}, needleLight);
    }
    c.FillEllipse(32, 3, 2.5, 2.5, Rgb{255, 230, 70});
    c.Set(44, 46, Rgb{255, 90, 80});
    c.Set(22, 37, Rgb{90, 160, 255});
    c.Set(38, 24, Rgb{255, 90, 80});
}

void Sunflower(Canvas& c) {
    const Rgb stem{60, 160, 50}, leaf{80, 190, 70};
    c.FillRect(30, 22, 4, 42, stem);
    c.FillPolygon({{32, 44}, {14, 36}, {20, 46}}, leaf);
    c.FillPolygon({{32, 52}, {50, 44}, {44, 55}}, leaf);
    // Twelve petals stand 30 degrees apart at radius 9, in alternating yellows. The brown disc of
    // radius 7 follows, to cover their inner ends.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        c.FillEllipse(32 + 9 * std::cos(a), 16 + 9 * std::sin(a), 4, 4, i % 2 ? Rgb{255, 215, 40} : Rgb{255, 185, 30});
    }
    c.FillEllipse(32, 16, 7, 7, Rgb{120, 70, 30});
    for (int y = 11; y <= 21; y += 3)
        for (int x = 27 + (y % 2); x <= 37; x += 3) c.Set(x, y, Rgb{170, 110, 50});
    c.FillRect(29, 15, 2, 2, Rgb{40, 30, 30});
    c.FillRect(34, 15, 2, 2, Rgb{40, 30, 30});
    c.FillRect(30, 19, 5, 1, Rgb{230, 150, 80});
}

void MossyRock(Canvas& c) {
    const Rgb rock{150, 150, 160}, rockLight{195, 195, 205}, rockDark{105, 105, 120}, moss{90, 180, 60};
    c.FillPolygon({{6, 63}, {10, 44}, {22, 32}, {40, 30}, {54, 40}, {60, 63}}, rock);
    // The shaded side reuses the rock's own corners at (54, 40) and (60, 63), so it stays inside
    // the silhouette; move them together.
    c.FillPolygon({{34, 63}, {50, 42}, {54, 40}, {60, 63}}, rockDark);
    c.FillPolygon({{12, 46}, {22, 35}, {34, 34}, {24, 40}}, rockLight);
    c.Line(28, 44, 36, 54, rockDark, 2.0);
    c.Line(36, 54, 44, 56, rockDark, 2.0);
    c.FillEllipse(26, 34, 9, 3, moss);
    c.FillEllipse(42, 33, 7, 2.5, moss);
    c.FillEllipse(12, 58, 6, 5, moss);
    c.FillEllipse(18, 62, 9, 3, Rgb{70, 160, 55});
    for (int x = 20; x < 48; x += 4) c.Set(x, 32 + (x % 3), Rgb{150, 220, 90});
    // a tiny snail
    c.FillEllipse(48, 54, 4, 4, Rgb{230, 160, 90});
    c.FillEllipse(48, 54, 2, 2, Rgb{190, 110, 60});
    c.FillRect(50, 57, 7, 2, Rgb{220, 200, 160});
    c.Line(56, 57, 58, 53, Rgb{220, 200, 160});
}

void Tulips(Canvas& c) {
    const Rgb blade{70, 180, 60}, bladeDark{45, 135, 50};
    // i % 3 leans a blade 5 pixels left, upright or right, and i % 4 sets its tip at row 42, 45,
    // 48 or 51. The first goes from (10, 63) to (5, 42).
    for (int i = 0; i < 9; ++i) {
        const double bx = 10 + i * 5.5;
        c.Line(bx, 63, bx + ((i % 3) - 1) * 5, 42 + (i % 4) * 3, i % 2 ? blade : bladeDark, 2.0);
    }
    struct Tulip {
        double x, top;
        Rgb colour;
    };
    const Tulip tulips[3] = {{20, 22, Rgb{255, 70, 90}}, {33, 14, Rgb{255, 200, 40}}, {46, 24, Rgb{170, 90, 255}}};
    for (const Tulip& t : tulips) {
        // The stem starts inside the bloom and is painted first, so the oval and the three-pointed
        // crown hide its upper end.
        c.Line(t.x, t.top + 8, t.x, 63, blade, 2.0);
        c.FillEllipse(t.x, t.top + 4, 5.5, 6, t.colour);
        c.FillPolygon({{t.x - 5.5, t.top + 3},
                       {t.x - 5, t.top - 3},
                       {t.x - 2, t.top + 1},
                       {t.x, t.top - 4},
                       {t.x + 2, t.top + 1},
                       {t.x + 5, t.top - 3},
                       {t.x + 5.5, t.top + 3}},
                      t.colour);
        c.FillEllipse(t.x - 2, t.top + 3, 1.5, 3, Shade(t.colour, 1.35));
    }
    c.FillPolygon({{14, 63}, {6, 46}, {20, 58}}, blade);
    c.FillPolygon({{50, 63}, {58, 44}, {44, 58}}, blade);
}

}  // namespace

// The painters leave out the outline because it is added here once for all kinds. Kind 6 has no
// case of its own: it reaches the tulips through the default, as would any unknown number.
Canvas PlantFrame(int kind) {
    Canvas c(64, 64);
    switch (kind) {
        case 1: FlowerBush(c); break;
        case 2: Mushroom(c); break;
        case 3: PineTree(c); break;
        case 4: Sunflower(c); break;
        case 5: MossyRock(c); break;
        default: Tulips(c); break;
    }
    c.Outline();
    return c;
}

// The ground takes index 0, so a plant's kind is also its index in the sheet. Stack needs the
// plants to keep the ground tile's 64 x 64 size.
Canvas TilesSheet() {
    std::vector<Canvas> frames{GroundTile()};
    for (int k = 1; k <= 6; ++k) frames.push_back(PlantFrame(k));
    return Stack(frames);
}

}  // namespace ArtGen
