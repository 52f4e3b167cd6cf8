// The scale a window's content is shown at, as a fraction: 2/1 for twice the size, 18/11
// (1080 rows for 660) for a game that fills a 1080-row screen.
#pragma once

#include <cstdint>
#include <numeric>
#include <ostream>

namespace Host {

struct DisplayScale {
    int num = 1;
    int den = 1;

    // Kept reduced, so that equal scales compare equal.
    static DisplayScale Of(std::int64_t num, std::int64_t den) {
        if (num < 1 || den < 1) return DisplayScale{};
        const std::int64_t g = std::gcd(num, den);
        return DisplayScale{static_cast<int>(num / g), static_cast<int>(den / g)};
    }
    static DisplayScale Whole(int k) { return DisplayScale{k < 1 ? 1 : k, 1}; }

    bool IsWhole() const { return den == 1; }
    // The whole part, at least 1.
    int WholePart() const { return num / den < 1 ? 1 : num / den; }
    double Factor() const { return static_cast<double>(num) / den; }
    // A length of content pixels shown at this scale, rounded to the nearest window pixel.
    int Apply(int length) const {
        const std::int64_t twice = 2 * static_cast<std::int64_t>(length) * num;
        const std::int64_t d = 2 * static_cast<std::int64_t>(den);
        const std::int64_t n = twice + den;
        return static_cast<int>(n >= 0 ? n / d : -((-n + d - 1) / d));
    }

    friend bool operator==(const DisplayScale& a, const DisplayScale& b) { return a.num == b.num && a.den == b.den; }
    friend bool operator!=(const DisplayScale& a, const DisplayScale& b) { return !(a == b); }
    friend std::ostream& operator<<(std::ostream& out, const DisplayScale& s) {
        return s.den == 1 ? out << s.num << "x" : out << s.num << "/" << s.den << " (" << s.Factor() << "x)";
    }
};

}  // namespace Host
