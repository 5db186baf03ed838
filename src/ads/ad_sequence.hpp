// One placement's networks, walked round-robin one step per request.
#pragma once
#include <vector>

#include "ads/ad_network.hpp"

namespace heliops {

class AdSequence {
 public:
  std::vector<AdNetwork> adSequence;      // rotation order; must not be empty
  AdNetwork failOver = AdNetwork::EMPTY;  // tried once when the chosen network cannot show
  bool skipFirst = true;                  // the first request of the process shows nothing

  int Count() const { return count; }
  void SetCount(int c) { count = c; }
  // Still before the first request; reading it clears it.
  bool IsFirst() {
    const bool was = isFirst;
    isFirst = false;
    return was;
  }
  bool isFirstPending() const { return isFirst; }  // for dumps: reads without clearing

 private:
  int count = 0;
  bool isFirst = true;
};

}  // namespace heliops
