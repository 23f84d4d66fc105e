// Types one text over another, a character at a time. A pair of tags takes no time, and is never
// left open; a tag without a partner comes as one character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Typewriter {
 public:
  Typewriter() = default;
  Typewriter(std::string start, std::string end) : _start(std::move(start)), _end(std::move(end)) {}

  std::string TextAt(double progress) const;

 private:
  struct Pieces {
    enum class Kind { Character, Opening, Closing };
    struct Piece {
      std::size_t offset;
      std::size_t size;
      Kind kind = Kind::Character;
    };

    Pieces() = default;
    explicit Pieces(std::string text);

    // The characters from `first` up to `last`, with the tags around them.
    std::string Slice(std::size_t first, std::size_t last) const;

    std::string text;
    std::vector<Piece> pieces;
    std::size_t characters = 0;
  };

  Pieces _start;
  Pieces _end;
};

}  // namespace Engine
