// Entity references in element content, replaced by the nodes their
// replacement text parses to.
#include "xml/entity_content.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/limits.h"
#include "xml/node_arena.h"
#include "xml/parser_core.h"

namespace AdvXMLParser {

namespace detail {

std::vector<std::unique_ptr<XmlNode>> ParserCore::parseFragment(
    XmlDocument& document, XmlElement& parent, std::int32_t depth,
    const XmlDocument::EntityText& entity) {
    // The text is read as the content of a wrapper element that stands for
    // `parent`; what is left after the wrapper's end tag (an end tag of the
    // text's own closing the wrapper early) makes it malformed.
    static constexpr std::string_view kOpen = "<x>";
    static constexpr std::string_view kClose = "</x>";
    std::string wrapped;
    wrapped.reserve(kOpen.size() + entity.text.size() + kClose.size());
    wrapped.append(kOpen).append(entity.text).append(kClose);

    const ArenaScope scope(document.arena_.get());
    ParserCore core(wrapped.data(), wrapped.size(), nullptr);
    core.document_ = &document;
    core.maxOpen_ = static_cast<std::size_t>(
        std::max<std::int32_t>(1, kMaxNestingDepth - std::max<std::int32_t>(depth, 1) + 1));
    // The reader's column names the next byte on the first line and the one
    // before it on later lines (see startTag).
    if (entity.line > 0) {
        core.line_ = entity.line;
        const std::int64_t shift =
            static_cast<std::int64_t>(kOpen.size()) + (entity.line == 1 ? 0 : 1);
        core.column_ = std::max<std::int64_t>(static_cast<std::int64_t>(entity.column) - shift, 0);
    }
    const std::int32_t documentDepth = document.depth_;
    bool open = false;
    core.matchChar('<');
    std::unique_ptr<XmlElement> wrapper = core.startTag(&parent, open);
    std::int32_t fragmentDepth = 1;
    if (open) {
        core.content(wrapper.get());
        fragmentDepth = document.depth_;
    }
    document.depth_ = documentDepth;
    if (core.nextChar() != 0) {
        core.fail(kErrContentAfterRoot);
    }
    const std::int64_t deepest = std::int64_t{depth} - 1 + fragmentDepth;
    if (deepest > document.depth_) {
        document.depth_ = static_cast<std::int32_t>(
            std::min<std::int64_t>(deepest, std::numeric_limits<std::int32_t>::max()));
    }
    std::vector<std::unique_ptr<XmlNode>> nodes;
    nodes.reserve(wrapper->children.size());
    for (std::unique_ptr<XmlNode>& child : wrapper->children) {
        child->parent = &parent;
        nodes.push_back(std::move(child));
    }
    return nodes;
}

}  // namespace detail

namespace {

bool IsPredefined(std::string_view name) {
    return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

// An entity reference this pass replaces (character references and the
// predefined entities already say what they stand for).
bool Replaceable(const XmlNode& node) {
    return node.isKind(kReferenceNode) && !node.name.empty() && !IsPredefined(node.name);
}

class Expander {
  public:
    Expander(XmlDocument& document, EntityContentBounds& bounds,
             const std::function<void(const EntityContentProblem&)>& report)
        : document_(document), bounds_(bounds), report_(report) {}

    void run() {
        if (!document_.hasRoot() || document_.entityReplacements.empty()) {
            return;
        }
        pending_.push_back({document_.root, 1, 0});
        while (!pending_.empty()) {
            const Pending next = pending_.back();
            pending_.pop_back();
            expandChildren(next);
        }
    }

  private:
    // An element whose children are still to be looked at; `depth` is its
    // nesting (root = 1), `level` how many replacements made it.
    struct Pending {
        XmlElement* element;
        std::int32_t depth;
        std::int32_t level;
    };

    void expandChildren(const Pending& at) {
        NodeList& children = at.element->children;
        const bool any = std::any_of(children.begin(), children.end(),
                                     [](const auto& child) { return Replaceable(*child); });
        if (!any) {
            for (const auto& child : children) {
                keep(at, child);
            }
            return;
        }
        // The list is made anew once, so that many references in one
        // element cost no more than their nodes.
        std::vector<std::unique_ptr<XmlNode>> out;
        out.reserve(children.size());
        for (std::unique_ptr<XmlNode>& child : children) {
            if (Replaceable(*child)) {
                replace(at, child, out);
            } else {
                keep(at, child);
                out.push_back(std::move(child));
            }
        }
        NodeList list;
        list.reserve(out.size());
        std::move(out.begin(), out.end(), std::back_inserter(list));
        children.swap(list);
    }

    // Queues an element child for its own children.
    void keep(const Pending& at, const std::unique_ptr<XmlNode>& child) {
        if (child->isKind(kElementNode)) {
            pending_.push_back({static_cast<XmlElement*>(child.get()), at.depth + 1, at.level});
        }
    }

    // Appends to `out` the nodes `reference` stands for, or the reference
    // itself when it is passed over.
    void replace(const Pending& at, std::unique_ptr<XmlNode>& reference,
                 std::vector<std::unique_ptr<XmlNode>>& out) {
        EntityContentProblem problem;
        problem.name = reference->name;
        problem.element = at.element;
        const auto found = document_.entityReplacements.find(reference->name);
        if (found == document_.entityReplacements.end()) {
            problem.reason = EntityContentProblem::Reason::kUndeclared;
        } else if (at.level >= bounds_.levels) {
            problem.reason = EntityContentProblem::Reason::kTooDeep;
        } else if (found->second.text.size() > bounds_.bytes) {
            problem.reason = EntityContentProblem::Reason::kOverBudget;
        } else {
            bounds_.bytes -= found->second.text.size();
            std::vector<std::unique_ptr<XmlNode>> nodes;
            try {
                nodes = detail::ParserCore::parseFragment(document_, *at.element, at.depth,
                                                          found->second);
            } catch (const ParsingException& e) {
                problem.reason = EntityContentProblem::Reason::kMalformed;
                problem.errorCode = e.code;
                problem.line = e.line;
                problem.column = e.column;
                report_(problem);
                out.push_back(std::move(reference));
                return;
            }
            const Pending inner{at.element, at.depth, at.level + 1};
            for (std::unique_ptr<XmlNode>& node : nodes) {
                if (Replaceable(*node)) {
                    replace(inner, node, out);
                } else {
                    keep(inner, node);
                    out.push_back(std::move(node));
                }
            }
            reference.reset();
            return;
        }
        // A runaway entity meets its bound at every reference it makes: one
        // report says it.
        bool* const reported =
            problem.reason == EntityContentProblem::Reason::kTooDeep      ? &depthReported_
            : problem.reason == EntityContentProblem::Reason::kOverBudget ? &budgetReported_
                                                                          : nullptr;
        if (reported == nullptr || !*reported) {
            report_(problem);
        }
        if (reported != nullptr) {
            *reported = true;
        }
        out.push_back(std::move(reference));
    }

    XmlDocument& document_;
    EntityContentBounds& bounds_;
    const std::function<void(const EntityContentProblem&)>& report_;
    std::vector<Pending> pending_;
    bool depthReported_ = false;
    bool budgetReported_ = false;
};

}  // namespace

void ExpandContentEntities(XmlDocument& document, EntityContentBounds& bounds,
                           const std::function<void(const EntityContentProblem&)>& report) {
    Expander(document, bounds, report).run();
}

}  // namespace AdvXMLParser
