// Bytes that never change, shared by their copies: a string, or a file mapped into memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SharedBytes {
 public:
  SharedBytes() = default;
  explicit SharedBytes(std::string bytes);

  // Costs the same for a file of any size, and outlasts the file's deletion or replacement.
  // Raises a file error for anything but a regular file.
  static SharedBytes OfFile(const std::string& path);

  std::string_view View() const { return _view; }
  // A part that lies inside. For a small part of a file this is far cheaper than touching `View`,
  // which maps, and later unmaps, up to megabytes around it.
  std::string Copy(std::size_t offset, std::size_t size) const;

 private:
  std::shared_ptr<const void> _owner;
  std::string_view _view;
  // Open for as long as the owner lives; -1 for none.
  int _descriptor = -1;
};

}  // namespace Engine
