// The least of the garage guides: the garage asks for a pending guide when it opens, and
// none is handed over until the garage's guide steps land.
#pragma once

namespace paddock {

class GarageBLL;

class GarageGuides {
 public:
  explicit GarageGuides(GarageBLL& bll) : bll_(bll) {}
  void CheckGuide() {}

 private:
  [[maybe_unused]] GarageBLL& bll_;
};

}  // namespace paddock
