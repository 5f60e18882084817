#include "devtools/YAMLClassIDReference.h"

namespace {

struct Row {
  std::string_view id;
  std::string_view name;
};

// The class ids this engine writes in scene text. A longer table drops in here.
constexpr Row kClassIds[] = {
    {"4", "Transform"},
    {"20", "Camera"},
    {"108", "Light"},
    {"1120", "LightmapSnapshot"},
};

}  // namespace

std::string YAMLClassIDReference::GetClassIDReference(std::string_view id) {
  for (const Row& r : kClassIds)
    if (r.id == id) return std::string(r.name);
  return "None";
}
