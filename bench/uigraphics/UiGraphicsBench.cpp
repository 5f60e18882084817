// The text outline-and-spacing pass over the mesh of a 1,000-character
// text, and one Bezier-mode line frame through 20 targets, each against a
// plain loop doing the same arithmetic on preallocated vertex arrays.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Runtime.h"
#include "platform/Shader.h"
#include "platform/ui/Text.h"
#include "uigraphics/TextOutlineAndSpacing.h"
#include "uigraphics/UILineDraw.h"

namespace {

using namespace platform;

std::string ThousandCharacters() {
  std::string s;
  for (int i = 0; i < 1000; ++i) s += (i % 50 == 49) ? '\n' : static_cast<char>('a' + i % 26);
  return s;
}

struct TextFixture {
  Runtime runtime;
  std::shared_ptr<Text> text;
  std::shared_ptr<TextOutlineAndSpacing> fx;
  VertexHelper base;
  TextFixture() {
    Debug::SetEnabled(false);
    Shader::Install("Custom/UI/Text/Outline");
    auto go = GameObject::CreateWithRectTransform("label");
    std::dynamic_pointer_cast<RectTransform>(go->transform())->SetSizeDelta({10000, 10000});
    text = go->AddComponent<Text>();
    text->SetGlyphLayout(GlyphLayout::EveryCharacter);
    text->SetAlignment(TextAnchor::UpperCenter);
    text->SetText(ThousandCharacters());
    text->RebuildImmediate();  // the plain mesh, generated once
    base = VertexHelper(text->Vertices(), text->Indices());
    fx = go->AddComponent<TextOutlineAndSpacing>();
    fx->SetOutlineWidth(1.5f);
    fx->SetCharacterSpacing(2);
  }
};

void text_outline_spacing_1k(benchmark::State& state) {
  TextFixture f;
  VertexHelper vh;
  for (auto _ : state) {
    vh = f.base;
    f.fx->ModifyMesh(vh);
    benchmark::DoNotOptimize(vh.Vertices().data());
  }
}

// The same passes written out over plain arrays.
void text_outline_spacing_1k_baseline(benchmark::State& state) {
  TextFixture f;
  const auto& quads = f.base.Vertices();
  const std::string text = f.text->text();
  std::vector<UIVertex> work(quads.size());
  std::vector<UIVertex> stream(quads.size() / 4 * 6);
  std::vector<int> lineLengths;
  std::vector<UIVertex> outVerts(stream.size());
  std::vector<int> outIndices(stream.size());
  for (auto _ : state) {
    work = quads;
    static const int order[6] = {0, 1, 2, 2, 3, 0};
    for (size_t q = 0; q < work.size() / 4; ++q)
      for (int k = 0; k < 6; ++k) stream[q * 6 + k] = work[q * 4 + order[k]];
    const float w = 1.5f;
    for (size_t i = 0; i + 3 <= stream.size(); i += 3) {
      UIVertex* v = &stream[i];
      float cx = (std::min({v[0].position.x, v[1].position.x, v[2].position.x}) +
                  std::max({v[0].position.x, v[1].position.x, v[2].position.x})) * 0.5f;
      float cy = (std::min({v[0].position.y, v[1].position.y, v[2].position.y}) +
                  std::max({v[0].position.y, v[1].position.y, v[2].position.y})) * 0.5f;
      float e1x = v[1].position.x - v[0].position.x, e1y = v[1].position.y - v[0].position.y;
      float e2x = v[2].position.x - v[1].position.x, e2y = v[2].position.y - v[1].position.y;
      float l1 = std::sqrt(e1x * e1x + e1y * e1y), l2 = std::sqrt(e2x * e2x + e2y * e2y);
      bool firstX = std::fabs(l1 > 1e-5f ? e1x / l1 : 0) > std::fabs(l2 > 1e-5f ? e2x / l2 : 0);
      float tx = firstX ? e1x : e2x, ty = firstX ? e2y : e1y;
      float lx = firstX ? l1 : l2, ly = firstX ? l2 : l1;
      float ux = firstX ? v[1].uv0.x - v[0].uv0.x : v[2].uv0.x - v[1].uv0.x;
      float uy = firstX ? v[2].uv0.y - v[1].uv0.y : v[1].uv0.y - v[0].uv0.y;
      float sx = tx > 0 ? 1.f : -1.f, sy = ty > 0 ? 1.f : -1.f;
      float umin = std::min({v[0].uv0.x, v[1].uv0.x, v[2].uv0.x}), umax = std::max({v[0].uv0.x, v[1].uv0.x, v[2].uv0.x});
      float vmin = std::min({v[0].uv0.y, v[1].uv0.y, v[2].uv0.y}), vmax = std::max({v[0].uv0.y, v[1].uv0.y, v[2].uv0.y});
      for (int k = 0; k < 3; ++k) {
        float dx = v[k].position.x > cx ? w : -w, dy = v[k].position.y > cy ? w : -w;
        v[k].position.x += dx;
        v[k].position.y += dy;
        if (lx > 1e-5f) v[k].uv0.x += ux / lx * dx * sx;
        if (ly > 1e-5f) v[k].uv0.y += uy / ly * dy * sy;
        v[k].uv1 = {umin, vmin, umax, vmax};
      }
    }
    lineLengths.assign(1, 0);
    for (char c : text) c == '\n' ? lineLengths.push_back(0) : void(++lineLengths.back());
    long long prevEnd = -1;
    for (size_t l = 0; l < lineLengths.size(); ++l) {
      bool last = l + 1 == lineLengths.size();
      long long start = prevEnd + 1, end = prevEnd + 6 * lineLengths[l] + (last && l > 0 ? 0 : 6);
      long long fl = end - start + (last ? 6 : 0);
      for (long long j = start; j <= end && j < static_cast<long long>(stream.size()); ++j)
        stream[static_cast<size_t>(j)].position.x +=
            (static_cast<float>((j - start) / 6 - fl / 12) + ((fl / 6) % 2 == 0 ? 0.5f : 0.f)) * 2;
      prevEnd = end;
    }
    // The mesh rebuilt from the stream.
    outVerts = stream;
    for (size_t i = 0; i < outIndices.size(); ++i) outIndices[i] = static_cast<int>(i);
    benchmark::DoNotOptimize(outVerts.data());
    benchmark::DoNotOptimize(outIndices.data());
  }
}

struct LineFixture {
  Runtime runtime;
  std::shared_ptr<XLine::UILineDraw> line;
  std::vector<std::shared_ptr<RectTransform>> targets;
  LineFixture() {
    auto go = GameObject::CreateWithRectTransform("line");
    line = go->AddComponent<XLine::UILineDraw>();
    line->openBezier = true;
    for (int i = 0; i < 20; ++i) {
      auto t = std::dynamic_pointer_cast<RectTransform>(
          GameObject::CreateWithRectTransform("t" + std::to_string(i))->transform());
      t->SetAnchoredPosition({i * 50.f, (i % 2) * 80.f});
      targets.push_back(t);
    }
    line->AddTargets(targets);
  }
};

void ui_line_bezier_20(benchmark::State& state) {
  LineFixture f;
  for (auto _ : state) {
    f.line->UpdatePoints();
    benchmark::DoNotOptimize(f.line->Vertices().data());
  }
}

void ui_line_bezier_20_baseline(benchmark::State& state) {
  LineFixture f;
  const int n = 20, seg = 10;
  std::vector<Vector2> p(n), mids(n - 1), ctrl(2 * (n - 1));
  std::vector<Vector2> left(seg + 1), right(seg + 1);
  std::vector<UIVertex> verts((n - 1) * seg * 4);
  std::vector<int> indices((n - 1) * seg * 6);
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) p[i] = f.targets[i]->anchoredPosition();
    for (int i = 0; i + 1 < n; ++i) mids[i] = p[i] + (p[i + 1] - p[i]) * 0.5f;
    ctrl[0] = p[0];
    for (int i = 0; i + 2 < n; ++i) {
      Vector2 mm = mids[i] + (mids[i + 1] - mids[i]) * 0.5f, off = p[i + 1] - mm;
      ctrl[2 * i + 1] = p[i + 1] + (mids[i] + off - p[i + 1]) * 0.6f;
      ctrl[2 * i + 2] = p[i + 1] + (mids[i + 1] + off - p[i + 1]) * 0.6f;
    }
    ctrl[2 * (n - 1) - 1] = p[n - 1];
    size_t out = 0;
    for (int c = 0; c + 1 < n; ++c) {
      Vector2 P0 = p[c], P1 = ctrl[2 * c], P2 = ctrl[2 * c + 1], P3 = p[c + 1];
      for (int k = 0; k <= seg; ++k) {
        float t = static_cast<float>(k) / seg, u = 1 - t;
        Vector2 b = u * u * u * P0 + 3 * u * u * t * P1 + 3 * u * t * t * P2 + t * t * t * P3;
        Vector2 d = 3 * u * u * (P1 - P0) + 6 * u * t * (P2 - P1) + 3 * t * t * (P3 - P2);
        float len = std::sqrt(d.x * d.x + d.y * d.y);
        d = len > 1e-5f ? d / len : Vector2{0};
        left[k] = b + 5.f * Vector2{-d.y, d.x};
        right[k] = b + 5.f * Vector2{d.y, -d.x};
      }
      for (int k = 0; k < seg; ++k) {
        const Vector2 corners[4] = {left[k], left[k + 1], right[k + 1], right[k]};
        const Vector4 uv[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};
        int base = static_cast<int>(out);
        for (int q = 0; q < 4; ++q) {
          UIVertex& v = verts[out++];
          v = UIVertex::simpleVert();
          v.position = {corners[q].x, corners[q].y, 0};
          v.uv0 = uv[q];
        }
        int* ix = &indices[static_cast<size_t>(base / 4 * 6)];
        ix[0] = base, ix[1] = base + 1, ix[2] = base + 2, ix[3] = base + 2, ix[4] = base + 3, ix[5] = base;
      }
    }
    benchmark::DoNotOptimize(verts.data());
    benchmark::DoNotOptimize(indices.data());
  }
}

}  // namespace

BENCHMARK(text_outline_spacing_1k)->Unit(benchmark::kMicrosecond);
BENCHMARK(text_outline_spacing_1k_baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ui_line_bezier_20)->Unit(benchmark::kMicrosecond);
BENCHMARK(ui_line_bezier_20_baseline)->Unit(benchmark::kMicrosecond);
