#include "platform/Mesh.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<uint64_t> g_meshesCreated{0};
std::atomic<uint64_t> g_meshesDestroyed{0};
[[maybe_unused]] const bool kRegistered = (ComponentRegistry::Instance().Register<MeshFilter>(),
                                           ComponentRegistry::Instance().Register<SkinnedMeshRenderer>(), true);
}  // namespace

Mesh::Mesh(std::string name, int vertices) : Object(std::move(name)), vertexCount(vertices) { ++g_meshesCreated; }

uint64_t Mesh::CreatedCount() { return g_meshesCreated.load(); }
uint64_t Mesh::DestroyedCount() { return g_meshesDestroyed.load(); }

void Mesh::OnMarkedDestroyed() { ++g_meshesDestroyed; }

void MeshFilter::Describe(TypeBuilder<MeshFilter>& b) { b.Field("mesh", &MeshFilter::mesh); }

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& b) {
  b.Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh);
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target) {
  target.vertexCount = IsNull(sharedMesh) ? 0 : sharedMesh->vertexCount;
  ++bakes_;
}

}  // namespace platform
