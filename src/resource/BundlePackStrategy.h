#pragma once

namespace Quor::Resource::Bundle {

// How the assets under one configured folder were grouped into bundles.
enum class BundlePackStrategy : int {
  SingleDir = 0,  // the whole folder is one bundle
  Dir = 1,        // one bundle per folder that directly holds assets
  File = 2,       // one bundle per asset
  NoBundle = 3,   // not packed
};

}  // namespace Quor::Resource::Bundle
