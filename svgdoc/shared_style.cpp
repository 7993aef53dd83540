#include "svgdoc/shared_style.h"

namespace svgf {

const StyleRecord& SharedStyle::Defaults() {
    static const StyleRecord defaults{};
    return defaults;
}

SharedStyle::SharedStyle(const SharedStyle& other)
    : record_(other.record_), delta_(other.delta_), mine_(other.mine_) {}

SharedStyle& SharedStyle::operator=(const SharedStyle& other) {
    if (this != &other) {
        SharedStyle copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const StyleRecord& SharedStyle::Expand() const {
    record_ = delta_.Record();
    return *record_;
}

void SharedStyle::Compact(const SharedStyle* base) {
    if (delta_ || !mine_ || !record_ || record_.use_count() != 1) {
        return;
    }
    std::shared_ptr<const StyleRecord> from = base != nullptr ? base->record_ : nullptr;
    StyleDelta delta(std::move(from), *record_);
    // An element that changes most of its record keeps it whole.
    if (delta.AllocatedBytes() >= sizeof(StyleRecord)) {
        return;
    }
    delta_ = std::move(delta);
    record_.reset();
}

StyleRecord& SharedStyle::Edit() {
    if (delta_) {
        if (!record_) {
            Expand();
        }
        delta_.reset();
    }
    if (!record_) {
        record_ = std::make_shared<StyleRecord>();
    } else if (record_.use_count() > 1) {
        record_ = std::make_shared<StyleRecord>(*record_);
        // A copy of the parent's record: only what the element sets from
        // now on is its own. A record shared with a copy of this body keeps
        // what the element set already.
        if (!mine_) {
            record_->own.reset();
        }
    }
    mine_ = true;
    return *record_;
}

void SharedStyle::CopyFrom(const StyleRecord& source) {
    delta_.reset();
    record_ = std::make_shared<StyleRecord>(source);
    record_->own.reset();
    mine_ = true;
}

}  // namespace svgf
