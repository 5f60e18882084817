// Meshes, mesh filters and skinned mesh renderers as the scripts reach them.
#include "platform/Mesh.h"
#include "platform/lua/LuaBind.h"

QUOR_LUA_BINDING(EngineMesh) {
  using namespace platform;
  using platform::lua::Class;
  Class<Mesh>("Engine.Mesh")
      .Factory([] { return std::make_shared<Mesh>(); })
      .Field("vertexCount", &Mesh::vertexCount);
  Class<MeshFilter>("Engine.MeshFilter").Field("mesh", &MeshFilter::mesh);
  Class<SkinnedMeshRenderer>("Engine.SkinnedMeshRenderer")
      .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
      .Method("BakeMesh", [](SkinnedMeshRenderer& r, const std::shared_ptr<Mesh>& m) {
        if (m) r.BakeMesh(*m);
      });
}
