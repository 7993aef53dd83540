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
    record_ = std::make_shared<StyleRecord>(source);
    record_->own.reset();
    mine_ = true;
}

}  // namespace svgf
