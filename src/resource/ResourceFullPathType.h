#pragma once

// Where the persistent-first lookup found a file.
enum class ResourceFullPathType : int {
  Invalid = 0,
  InApp = 1,       // the application package
  InDocument = 2,  // the persistent data folder
};
