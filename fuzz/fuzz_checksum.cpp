// Feeds arbitrary files to the picture checksum and checks that reading a file agrees with
// folding its bytes in memory, whatever its length, and that the text keeps its form.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzScratch.h"
#include "assets/Checksum.h"

namespace {

using FuzzSupport::Check;

bool IsChecksumText(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = (FuzzSupport::ScratchFolder() / "picture.bmp").string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        Check(static_cast<bool>(out));
    }
    const std::string fromFile = Tobbel::FileChecksum(path);
    const std::string fromBytes = Tobbel::BytesChecksum(data, size);
    Check(IsChecksumText(fromFile));
    Check(fromFile == fromBytes);

    // Byte k lands in accumulator byte k mod 16: split anywhere on a 16-byte boundary, the
    // two halves fold to the whole.
    const std::size_t split = size == 0 ? 0 : (data[0] % (size / 16 + 1)) * 16;
    const std::string head = Tobbel::BytesChecksum(data, split);
    const std::string tail = Tobbel::BytesChecksum(data + split, size - split);
    for (std::size_t i = 0; i < 32; ++i) Check((HexValue(head[i]) ^ HexValue(tail[i])) == HexValue(fromBytes[i]));

    // The same file named in the game's Windows form gives the same text.
    std::string windowsForm = path;
    for (char& c : windowsForm)
        if (c == '/') c = '\\';
    Check(Tobbel::FileChecksum(windowsForm) == fromFile);

    // The input taken as a file name: a listed name has a checksum text, any other none.
    const std::string name(reinterpret_cast<const char*>(data), size < 64 ? size : 64);
    const std::string expected = Tobbel::ExpectedChecksum(name);
    Check(expected.empty() || IsChecksumText(expected));
    return 0;
}
