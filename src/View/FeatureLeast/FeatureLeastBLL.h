// Least stand-ins of the feature screens the lobby hub opens before their own screens exist.
// Each records its opening (name and parameters) and has one button, id 1, that closes it
// back to the hub: a screen opened over the hub just closes; one that replaced the hub opens
// the hub again in its place (through the lobby's way back when another scene is up).
#pragma once

#include <string>
#include <vector>

#include "Framework/Screen.h"

namespace paddock {

struct FeatureLeastLog {
  struct Opening {
    std::string view;
    host::ViewParamsPtr params;
    bool closed = false;
  };
  std::vector<Opening> openings;
  int Count(const std::string& view) const;
  const Opening* Last(const std::string& view) const;
};

class FeatureLeastBLL : public Screen {
 public:
  enum Button : int { close = 1 };
  void _OnClick_Event(host::ScriptFramework_Controller& controller) override;
  // Back to the hub, as described above.
  virtual void Click_Close();

 protected:
  void OnInit() override;
  void OnDestroy() override;

 private:
  size_t index_ = 0;
};

}  // namespace paddock
