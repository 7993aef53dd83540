#include "svgdoc/shared_style.h"

namespace svgf {

const StyleRecord& SharedStyle::Defaults() {
    static const StyleRecord defaults{};
    return defaults;
}

StyleRecord& SharedStyle::Edit() {
    if (!record_) {
        record_ = std::make_shared<StyleRecord>();
    } else if (record_.use_count() > 1) {
        record_ = std::make_shared<StyleRecord>(*record_);
        // The copy starts from the parent's record: only what the element
        // sets from now on is its own.
        record_->own.reset();
    }
    return *record_;
}

void SharedStyle::CopyFrom(const StyleRecord& source) {
    record_ = std::make_shared<StyleRecord>(source);
    record_->own.reset();
}

}  // namespace svgf
