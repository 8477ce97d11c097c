// Least stand-ins of the wardrobe (View_BackPack_Home, clothes tab) and the prop backpack
// (View_BackPack_Prop), opened from the home room while the home scene is loaded. They record
// their opening like the other least screens; their close button opens the home room again
// in their place.
#pragma once

#include "View/FeatureLeast/FeatureLeastBLL.h"

namespace paddock {

class WardrobeLeastBLL : public FeatureLeastBLL {
 public:
  void Click_Close() override;
};

}  // namespace paddock
