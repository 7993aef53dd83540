/*
 * Fills a placement record for one kernel group, charges the budget for it and adds it to the
 * drawing, turning y round on the way.
 */
#include "convert/placement_object.h"

namespace svgf {

Status AddPlacementObject(ConversionState& state, const KernelId& group,
                          const std::optional<Affine::Placement>& placement) {
    GroupPlacementObject record{};
    record.scale.x = record.scale.y = record.scale.z = 1.0;
    if (Status s = InitRecord(record.header, sizeof record, kObjGroupPlacement); s != kOk) {
        return s;
    }
    record.group = group;
    record.field68 += 8;
    if (placement) {
        record.scale.x = placement->sx;
        record.scale.y = placement->sy;
        // Flipping y reverses the sense of a turn, so 30 degrees become -30, and ty changes sign
        // with it.
        record.rotation.z = 0.0 - placement->rotateDegrees;  // never -0
        record.translation.x = placement->tx;
        record.translation.y = 0.0 - placement->ty;
    }
    if (Status s = state.budget.Charge(1, 0); s != kOk) {
        return s;
    }
    ObjectHeader reference{};
    return vkAddObject(state.handle, 0, kObjGroupPlacement, &record, &reference);
}

}  // namespace svgf
