#pragma once
// A texture as data: a size and a name. Nothing is sampled headless.

#include <string>

#include "platform/Object.h"

namespace platform {

class Texture : public Object {
  QUOR_OBJECT(platform::Texture, "Engine.Texture", Object)
 public:
  Texture(std::string name, int width, int height) : Object(std::move(name)), width_(width), height_(height) {}
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

}  // namespace platform
