/*
 * Hands finished records to the kernel and remembers which object each element made. AddObject
 * brings together the state's clip id, budget, open group and full-profile paint, then enters the
 * new identifier in the object list, where Find looks it up by element. The other functions give
 * records, pens and brushes their starting values.
 */
#include "convert/conversion_state.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace svgf {
namespace {

constexpr std::int32_t kListGrowth = 1000;

}  // namespace

ObjectList::ObjectList() {
    vkCreateList(&list_, sizeof(ObjectListItem), kListGrowth, kListTag);
}

ObjectList::~ObjectList() {
    vkFreeList(&list_);
}

Status ObjectList::Append(std::int32_t element, std::int32_t object) {
    const ObjectListItem item{element, object};
    const std::int32_t index = vkAppendToList(&list_, &item, sizeof item);
    if (index < 0) {
        return index;
    }
    // Once false it stays false: after elements 3, 5, 4 a later 6 does not restore the order, and
    // Find keeps to its linear search.
    ordered_ = ordered_ && element >= lastElement_;
    lastElement_ = element;
    return kOk;
}

std::int32_t ObjectList::Find(std::int32_t element) const {
    if (list_.items == nullptr || list_.count <= 0 ||
        list_.itemSize != static_cast<std::int32_t>(sizeof(ObjectListItem))) {
        return -1;
    }
    std::span<const ObjectListItem> items(static_cast<const ObjectListItem*>(list_.items),
                                          static_cast<std::size_t>(list_.count));
    if (!ordered_) {
        auto it = std::find_if(items.begin(), items.end(),
                               [element](const ObjectListItem& a) { return a.element == element; });
        return it == items.end() ? -1 : it->object;
    }
    // In table order the element indices never decrease: the first item of
    // an element is found by bisection.
    auto it =
        std::lower_bound(items.begin(), items.end(), element,
                         [](const ObjectListItem& a, std::int32_t e) { return a.element < e; });
    if (it == items.end() || it->element != element) {
        return -1;
    }
    return it->object;
}

PenRecord DefaultPen() {
    PenRecord pen{};
    pen.size = sizeof(PenRecord);
    pen.style = kPenSolid;
    pen.width = 1;
    pen.colour = 0;
    return pen;
}

BrushRecord DefaultBrush() {
    BrushRecord brush{};
    brush.size = sizeof(BrushRecord);
    brush.style = kBrushSolid;
    brush.colour = 0xFFFFFF;
    return brush;
}

Status InitRecord(ObjectHeader& record, std::int32_t size, std::int32_t type) {
    if (Status s = vkInitObjectRecord(&record); s != kOk) {
        return s;
    }
    // Set after the kernel's initialisation, so that whatever it writes to these two fields does
    // not last.
    record.size = size;
    record.type = type;
    return kOk;
}

Status AddObject(ConversionState& state, std::int32_t type, ObjectHeader& record,
                 std::int32_t element) {
    record.clip = state.clipId;
    // Charged before the kernel call, so a record past the bound is never added.
    if (Status s = state.budget.ChargeRecord(type, record); s != kOk) {
        return s;
    }
    ObjectHeader reference{};
    const bool intoGroup = state.groups.active() || state.instanceGroupOpen;
    Status s = intoGroup
                   ? vkAddObjectToGroup(state.handle, &state.groupId, 0, type, &record, &reference)
                   : vkAddObject(state.handle, 0, type, &record, &reference);
    // Stored before the status is checked, so a failed add replaces the previous reference too.
    state.lastReference = reference;
    if (s != kOk) {
        return s;
    }
    state.groupUsed = state.groupUsed || intoGroup;
    if (state.context.full()) {
        if (Status full = SetFullPaint(state, type, record, reference, element); full != kOk) {
            return full;
        }
    }
    return state.objectList.Append(element, reference.id);
}

}  // namespace svgf
