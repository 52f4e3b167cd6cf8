// Root of everything a game draws or moves.
#pragma once

namespace VeskUtility {

class GameElement {
public:
    GameElement() = default;
    virtual ~GameElement() = default;
    GameElement(const GameElement&) = delete;
    GameElement& operator=(const GameElement&) = delete;
};

}  // namespace VeskUtility
