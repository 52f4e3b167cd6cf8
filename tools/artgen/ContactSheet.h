// PNG views of the asset set for looking at: every picture, every sheet frame enlarged, and a
// mock-up of each level background with tiles and figures on it.
#pragma once

#include <string>

namespace ArtGen {

// Returns false (after a message on stderr) when a picture is missing or not a 24-bit BMP.
bool WriteContactSheets(const std::string& assetDir, const std::string& outDir);

}  // namespace ArtGen
