// The icon (1005) and the two sounds (1006 coin, 1007 lost life) built into the program.
#pragma once

namespace TobbelResources {

constexpr int IconId = 1005;
constexpr int CoinSoundId = 1006;
constexpr int LostLifeSoundId = 1007;

// Hands the embedded table to the host; call once before the first window is made.
void Register();

}  // namespace TobbelResources
