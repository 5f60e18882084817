#pragma once
// The developer screen for trying the publisher SDK without the game: it
// starts the SDK, writes every SDK answer to the log and maps each button
// of the grid (ScroolTest) to one bridge or services call with test data.
// It lives only in a test scene; no game scene loads it.

#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/MonoBehaviour.h"

class Ptest : public platform::MonoBehaviour {
  QUOR_OBJECT(Ptest, "Ptest", platform::MonoBehaviour)
 public:
  static void Describe(platform::TypeBuilder<Ptest>&) {}

  // The button captions in grid order; a caption is its button's identity.
  static const std::vector<std::string>& Captions();
  // The products whose details the screen asks for.
  static const std::vector<std::string>& TestProducts();

  void ButtonBeClickEvent(int idx, const std::string& btnName);
  // Saves the screen as "IMG/<product>_1111.png" under the persistent data
  // folder at the end of the frame and passes the path to the photo upload.
  void ShareScreenshot();

 protected:
  void Start() override;
};
