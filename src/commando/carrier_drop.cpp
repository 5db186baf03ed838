/*
 * Hooks into the route's afterStep to trigger the cut scene's soldier drop once, near a given
 * route point.
 */
#include "commando/carrier_drop.hpp"

#include "commando/cut_scene_controller.hpp"
#include "platform/kits/flight_combat/flight_combat.hpp"

namespace heliops {

void CarrierDrop::Awake() {
  auto* route = gameObject().GetComponent<hx::kits::RoutePatrol>();
  if (!route) {
    hx::Debug("CarrierDrop: no route on " + gameObject().path());
    return;
  }
  // The route holds the callback, so it carries a ref that is checked on each step instead of a
  // bare this.
  hx::Ref<CarrierDrop> self = ref<CarrierDrop>();
  route->afterStep = [self](hx::kits::RoutePatrol& r) {
    CarrierDrop* me = self.get();
    if (!me || !me->once) return;
    hx::Vec3 drop;
    // Points count from 0; without a second point the test is simply tried again next step.
    if (!r.PointPosition(1, drop)) return;
    if (hx::Distance(r.transform().position(), drop) > me->DropDistance) return;
    if (CutSceneController* cut = CutSceneController::instance.get()) cut->DropSoilder();
    // Spent even when no cut scene controller was there to do the drop.
    me->once = false;
  };
}

void CarrierDrop::Describe(hx::Fields& f) {
  f.Field("DropDistance", DropDistance);
  f.Field("once", once);
}

}  // namespace heliops
