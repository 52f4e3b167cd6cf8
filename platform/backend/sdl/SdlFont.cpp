// Fonts through SDL_ttf, faces found with fontconfig.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

#include "platform/backend/sdl/SdlBackend.h"

namespace Host::detail::sdl {

struct FontFace {
    TTF_Font* font = nullptr;
    int cell = 16;
    int ascent = 12;
    int pointSize = 12;
    TEXTMETRICW metrics{};
    // Characters met so far, their advances and, once drawn, their pictures.
    mutable std::unordered_map<char32_t, int> advances;
    mutable std::unordered_map<char32_t, Glyph> glyphs;
    // The font file mapped into memory, which the font reads from while it is open.
    void* mapped = nullptr;
    std::size_t mappedBytes = 0;
    ~FontFace() {
        if (font && TTF_WasInit()) TTF_CloseFont(font);
        if (mapped != nullptr) munmap(mapped, mappedBytes);
    }
};

namespace {

// Tries TTF_Init once and remembers the outcome, so after a failure every later OpenFontFace
// returns null without a retry.
bool TtfReady() {
    static int state = 0;  // 0 untried, 1 ready, -1 failed
    if (state == 0) state = TTF_Init() == 0 ? 1 : -1;
    return state == 1;
}

std::string Lower(std::string s) {
    // UTF-8 bytes above 0x7F are negative where char is signed, and std::tolower is undefined for
    // those, hence the cast.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The file fontconfig picks for a family; exact tells whether that family itself is installed.
std::string FindFile(const std::string& family, bool bold, bool italic, bool* exact) {
    static bool fcReady = FcInit() == FcTrue;
    *exact = false;
    if (!fcReady) return {};
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* value = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch && value)
        file = reinterpret_cast<const char*>(value);
    if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch && value)
        *exact = Lower(reinterpret_cast<const char*>(value)) == Lower(family);
    FcPatternDestroy(match);
    return file;
}

// FindFile once for each question: fontconfig answers a question the same way while the game
// runs, and each answer costs a match against every font on the machine.
std::string MatchFile(const std::string& family, bool bold, bool italic, bool* exact) {
    static std::map<std::tuple<std::string, bool, bool>, std::pair<std::string, bool>> answers;
    const auto key = std::make_tuple(family, bold, italic);
    auto found = answers.find(key);
    if (found == answers.end()) {
        bool isExact = false;
        std::string file = FindFile(family, bold, italic, &isExact);
        found = answers.emplace(key, std::make_pair(std::move(file), isExact)).first;
    }
    *exact = found->second.second;
    return found->second.first;
}

bool IsMonospaceName(const std::string& lower) {
    static const char* const names[] = {"lucida console", "courier new", "courier",   "consolas",
                                        "fixedsys",       "terminal",    "monospace", "lucida sans typewriter"};
    for (const char* n : names)
        if (lower == n) return true;
    return false;
}

// Tries the named family first and accepts it only on an exact match. Otherwise a generic
// monospace or sans-serif face stands in, so an unknown name still gets a font if fontconfig has
// one.
std::string ResolveFile(const LOGFONTW& lf) {
    std::u16string wide;
    // A name that fills the whole array has no terminator, so the length is checked as well.
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) wide += lf.lfFaceName[i];
    std::string face = Utf16ToUtf8(wide);
    std::string lower = Lower(face);
    bool bold = lf.lfWeight >= 600;
    bool italic = lf.lfItalic != 0;
    // The low two bits hold the pitch and 1 is FIXED_PITCH: 0x31 & 3 gives 1, whatever the family
    // bits say.
    bool fixed = (lf.lfPitchAndFamily & 3) == 1;
    bool exact = false;
    if (!face.empty() && lower != "system" && !IsMonospaceName(lower)) {
        std::string file = MatchFile(face, bold, italic, &exact);
        if (exact && !file.empty()) return file;
    }
    bool mono = fixed || IsMonospaceName(lower);
    std::string file = MatchFile(mono ? "monospace" : "sans-serif", bold, italic, &exact);
    if (!file.empty()) return file;
    return MatchFile("sans-serif", bold, italic, &exact);
}

// The font read from its file mapped into memory, as FreeType itself opens a path: through
// SDL's file stream every read FreeType makes is a seek and a read of the file, a thousand
// system calls for the game's two faces before the first frame. Failing that, the stream.
TTF_Font* OpenMapped(const std::string& file, void** mapped, std::size_t* bytes) {
    *mapped = nullptr;
    *bytes = 0;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        void* data = MAP_FAILED;
        if (fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) < (1ull << 31)) {
            data = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        }
        close(fd);
        if (data != MAP_FAILED) {
            SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(st.st_size));
            TTF_Font* font = stream != nullptr ? TTF_OpenFontRW(stream, 1, 16) : nullptr;
            if (font != nullptr) {
                *mapped = data;
                *bytes = static_cast<std::size_t>(st.st_size);
                return font;
            }
            munmap(data, static_cast<std::size_t>(st.st_size));
        }
    }
    return TTF_OpenFont(file.c_str(), 16);
}

// Leaves the font set to the size it measured, which callers rely on. The descent is negative, so
// ascent 12 and descent -4 give a cell of 16. Returns -1 if the size is refused.
int CellAt(TTF_Font* font, int points) {
    if (TTF_SetFontSize(font, points) != 0) return -1;
    return TTF_FontAscent(font) - TTF_FontDescent(font);
}

int Advance(TTF_Font* font, Uint32 ch) {
    int minx, maxx, miny, maxy, advance = 0;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
    return advance;
}

// One character rendered on its own. SDL_ttf lays it out as a line whose pen starts at 0:
// the picture's first column is the pen position, or the ink's left edge when that lies before
// the pen. Row 0 is the top of the cell.
bool RenderGlyph(const FontFace& face, char32_t ch, Glyph* glyph) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    if (ch == 0) return false;  // would end the string
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(face.font, Utf8Of(ch).c_str(), white);
    if (!rendered) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return false;
    // Ink starting at -2 gives left = -2; ink starting at 3 gives 0, because the picture then
    // begins at the pen.
    glyph->left = std::min(0, minx);
    glyph->width = s->w;
    // Starts fully transparent and is always one cell high, so a shorter picture leaves its lower
    // rows blank and a taller one is cut off.
    glyph->coverage.assign(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(face.cell), 0);
    int rows = std::min(s->h, face.cell);
    bool ink = false;
    SDL_LockSurface(s);
    for (int y = 0; y < rows; ++y) {
        // Rows are stepped by pitch, in bytes, since a surface may pad its rows.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          static_cast<std::size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            auto a = static_cast<std::uint8_t>(row[x] >> 24);
            glyph->coverage[static_cast<std::size_t>(y) * s->w + x] = a;
            ink |= a != 0;
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    // A picture without ink, such as a space, counts as not rendered, and FaceGlyph then drops it.
    return ink;
}

// Every UTF-16 text may reach the font; the caches forget everything rather than grow without end.
constexpr std::size_t kKeptCharacters = 4096;

// A font opened ahead by WarmFonts, for the first face that reads its file.
struct SpareFont {
    SpareFont() = default;
    SpareFont(const SpareFont&) = delete;
    SpareFont& operator=(const SpareFont&) = delete;
    TTF_Font* font = nullptr;
    void* mapped = nullptr;
    std::size_t bytes = 0;
    ~SpareFont() {
        if (font != nullptr && TTF_WasInit()) TTF_CloseFont(font);
        if (mapped != nullptr) munmap(mapped, bytes);
    }
};

std::map<std::string, SpareFont>& Spares() {
    static std::map<std::string, SpareFont> spares;
    return spares;
}

std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<FontFace>>& Cache() {
    static std::map<std::tuple<std::string, int, int, int>, std::shared_ptr<FontFace>> cache;
    return cache;
}

}  // namespace

void WarmFonts() {
    // The families every face falls back on, and "Sans", which the window system's menus and
    // message boxes ask for: the first frame's faces.
    bool exact = false;
    const std::string mono = MatchFile("monospace", false, false, &exact);
    const std::string sans = MatchFile("sans-serif", false, false, &exact);
    MatchFile("Sans", false, false, &exact);
    if (!TtfReady()) return;
    for (const std::string& file : {mono, sans}) {
        if (file.empty()) continue;
        SpareFont& spare = Spares()[file];
        if (spare.font == nullptr) spare.font = OpenMapped(file, &spare.mapped, &spare.bytes);
    }
}

std::shared_ptr<FontFace> OpenFontFace(const LOGFONTW& lf) {
    if (!TtfReady()) return nullptr;
    std::string file = ResolveFile(lf);
    if (file.empty()) return nullptr;
    int height = lf.lfHeight == 0 ? 16 : std::clamp<int>(lf.lfHeight, -1000, 1000);
    int style = TTF_STYLE_NORMAL;
    if (lf.lfWeight >= 600) style |= TTF_STYLE_BOLD;
    if (lf.lfItalic) style |= TTF_STYLE_ITALIC;
    if (lf.lfUnderline) style |= TTF_STYLE_UNDERLINE;
    if (lf.lfStrikeOut) style |= TTF_STYLE_STRIKETHROUGH;
    auto key = std::make_tuple(file, height, style, 0);
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    void* mapped = nullptr;
    std::size_t mappedBytes = 0;
    TTF_Font* font = nullptr;
    if (auto spare = Spares().find(file); spare != Spares().end() && spare->second.font != nullptr) {
        std::swap(font, spare->second.font);
        std::swap(mapped, spare->second.mapped);
        std::swap(mappedBytes, spare->second.bytes);
        Spares().erase(spare);
    } else {
        font = OpenMapped(file, &mapped, &mappedBytes);
    }
    if (!font) return nullptr;
    // From here the face owns the mapping (and closes the font before it goes).
    auto face = std::make_shared<FontFace>();
    face->font = font;
    face->mapped = mapped;
    face->mappedBytes = mappedBytes;
    int points;
    int cell;
    if (height > 0) {
        // Largest size whose ascent plus descent fits the cell.
        cell = height;
        points = std::max(1, height);
        while (points > 1 && CellAt(font, points) > cell) --points;
        while (CellAt(font, points + 1) > 0 && CellAt(font, points + 1) <= cell) ++points;
    } else {
        points = std::max(1, -height);
        cell = std::max(1, CellAt(font, points));
    }
    if (CellAt(font, points) < 0) return nullptr;
    TTF_SetFontStyle(font, style);
    face->cell = cell;
    face->pointSize = points;
    face->ascent = std::min(cell, TTF_FontAscent(font));

    TEXTMETRICW& tm = face->metrics;
    tm.tmHeight = cell;
    tm.tmAscent = face->ascent;
    tm.tmDescent = cell - face->ascent;
    tm.tmInternalLeading = std::max(0, cell - points);
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = Advance(font, 'x');
    tm.tmMaxCharWidth = std::max({Advance(font, 'W'), Advance(font, 'M'), Advance(font, '@')});
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic ? 1 : 0;
    tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // As on Windows, the low bit set means a variable pitch; 4 is an outline font.
    tm.tmPitchAndFamily = static_cast<BYTE>((TTF_FontFaceIsFixedWidth(font) ? 0 : 1) | 4);
    tm.tmCharSet = lf.lfCharSet;
    cache.emplace(key, face);
    return face;
}

void FaceMetrics(const FontFace& face, TEXTMETRICW* metrics) { *metrics = face.metrics; }

int FaceCellHeight(const FontFace& face) { return face.cell; }

int FaceAdvance(const FontFace& face, char32_t ch) {
    if (auto it = face.advances.find(ch); it != face.advances.end()) return it->second;
    // Emptied before the insert, so the map never holds more than kKeptCharacters entries.
    if (face.advances.size() >= kKeptCharacters) face.advances.clear();
    int advance = std::max(0, Advance(face.font, ch));
    face.advances.emplace(ch, advance);
    return advance;
}

const Glyph* FaceGlyph(const FontFace& face, char32_t ch) {
    if (auto it = face.glyphs.find(ch); it != face.glyphs.end()) return it->second.width > 0 ? &it->second : nullptr;
    if (face.glyphs.size() >= kKeptCharacters) face.glyphs.clear();
    Glyph glyph;
    if (!RenderGlyph(face, ch, &glyph)) glyph = Glyph{};
    glyph.advance = FaceAdvance(face, ch);
    auto placed = face.glyphs.emplace(ch, std::move(glyph)).first;
    return placed->second.width > 0 ? &placed->second : nullptr;
}

}  // namespace Host::detail::sdl
