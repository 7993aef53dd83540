#include "svgdoc/element_table.h"

#include <string_view>
#include <type_traits>
#include <vector>

#include "svgdoc/element_parsers.h"
#include "svgdoc/limits.h"
#include "svgdoc/text_runs.h"

namespace svgf {
namespace {

using AdvXMLParser::XmlElement;
using Parser = Status (*)(ParseContext&, const XmlElement&);

struct DispatchEntry {
    std::string_view name;
    Parser parse;
};

// Element names, compared exactly, in the order they are tried.
constexpr DispatchEntry kElements[] = {
    {"svg", ParseSvgElement},
    {"g", ParseGElement},
    {"defs", ParseDefsElement},
    {"desc", [](ParseContext& c,
                const XmlElement& e) { return ParseDescElement(c, e, ElementKind::kDesc); }},
    {"title", [](ParseContext& c,
                 const XmlElement& e) { return ParseDescElement(c, e, ElementKind::kTitle); }},
    {"symbol", ParseSymbolElement},
    {"use", ParseUseElement},
    {"image", ParseImageElement},
    {"switch", ParseSwitchElement},
    {"style", ParseStyleElement},
    {"path", ParsePathElement},
    {"rect", ParseRectElement},
    {"circle", ParseCircleElement},
    {"ellipse", ParseEllipseElement},
    {"line", ParseLineElement},
    {"polyline", [](ParseContext& c, const XmlElement& e) { return ParsePolyElement(c, e, 1); }},
    {"polygon", [](ParseContext& c, const XmlElement& e) { return ParsePolyElement(c, e, 0); }},
    {"text", ParseTextElement},
    {"tspan", ParseTSpanElement},
    {"tref", ParseTRefElement},
    {"textPath", ParseTextPathElement},
    {"altGlyph", ParseAltGlyphElement},
    {"altGlyphDef", ParseAltGlyphDefElement},
    {"altGlyphItem", ParseAltGlyphItemElement},
    {"glyphRef", ParseGlyphRefElement},
    {"marker", ParseMarkerElement},
    {"color-profile", ParseColorProfileElement},
    {"linearGradient", ParseLinearGradientElement},
    {"radialGradient", ParseRadialGradientElement},
    {"stop", ParseStopElement},
    {"pattern", ParsePatternElement},
    {"clipPath", ParseClipPathElement},
    {"font", ParseFontElement},
    {"glyph", ParseGlyphElement},
    {"missing-glyph", ParseMissingGlyphElement},
    {"hkern", ParseHKernElement},
    {"vkern", ParseVKernElement},
    {"font-face", ParseFontFaceElement},
    {"font-face-src", ParseFontFaceSrcElement},
    {"font-face-uri", ParseFontFaceUriElement},
    {"font-face-format", ParseFontFaceFormatElement},
    {"font-face-name", ParseFontFaceNameElement},
    {"definition-src", ParseDefinitionSrcElement},
};

// Known only while the document's version is exactly 1.1.
constexpr DispatchEntry kFlowElements[] = {
    {"div", [](ParseContext& c,
               const XmlElement& e) { return ParseFlowElement(c, e, ElementKind::kDiv); }},
    {"p",
     [](ParseContext& c, const XmlElement& e) { return ParseFlowElement(c, e, ElementKind::kP); }},
    {"span", [](ParseContext& c,
                const XmlElement& e) { return ParseFlowElement(c, e, ElementKind::kSpan); }},
    {"region", [](ParseContext& c,
                  const XmlElement& e) { return ParseFlowElement(c, e, ElementKind::kRegion); }},
    {"br",
     [](ParseContext& c, const XmlElement& e) { return ParseFlowElement(c, e, ElementKind::kBr); }},
    {"solidColor", ParseSolidColorElement},
};

// Known to the full profile only: the classic one leaves them out.
constexpr DispatchEntry kFullElements[] = {
    {"mask", ParseMaskElement},
    {"filter", ParseFilterElement},
    {"a", ParseLinkElement},  // drawn as a group
};

Parser FindParser(const ParseContext& context, std::string_view name) {
    for (const DispatchEntry& entry : kElements) {
        if (entry.name == name) {
            return entry.parse;
        }
    }
    if (context.full()) {
        for (const DispatchEntry& entry : kFullElements) {
            if (entry.name == name) {
                return entry.parse;
            }
        }
        if (IsFilterPrimitiveName(name)) {
            return ParseFilterPrimitiveElement;
        }
    }
    if (context.svgVersion == 1.1) {
        for (const DispatchEntry& entry : kFlowElements) {
            if (entry.name == name) {
                return entry.parse;
            }
        }
    }
    return nullptr;
}

// Whether an element child stands in the content of `element`.
bool HasElementChild(const XmlElement& element) {
    for (const auto& child : element.children) {
        if (child != nullptr && child->isKind(AdvXMLParser::kElementNode)) {
            return true;
        }
    }
    return false;
}

// Reserves a record for `element`, dispatches it and reports whether its
// children are to be walked. A left-out element leaves no trace but the
// parent's hasChildren.
Status EnterElement(ParseContext& context, const XmlElement& element, std::int32_t drawFlag,
                    std::int32_t parentIndex, bool& walkChildren) {
    walkChildren = false;
    if (element.name == "defs" || element.name == "clipPath" || element.name == "mask" ||
        element.name == "filter") {
        drawFlag = 0;
    }
    if (static_cast<std::int64_t>(context.elements.size()) >= limits::kMaxElements) {
        return kNoMemory;
    }
    ElementRecord& record = context.elements.emplace_back();
    record.parentIndex = parentIndex;
    record.drawFlag = static_cast<std::uint8_t>(drawFlag);
    record.hasChildren = 0;
    const Status status = DispatchElement(context, element);
    if (status == kUnknownElement) {
        context.elements.pop_back();
        context.elementLanguages.DropFrom(static_cast<std::int32_t>(context.elements.size()));
        if (parentIndex >= 0) {
            context.elements[static_cast<std::size_t>(parentIndex)].childIndices.pop_back();
        }
        return kOk;
    }
    walkChildren = status == kOk;
    // A leaf's style is final once its element is parsed, and no child will
    // share it: what it changed is all it keeps.
    if (status == kOk && !HasElementChild(element)) {
        CompactStyle(context, static_cast<std::int32_t>(context.elements.size()) - 1);
    }
    return status;
}

// Enters `child` of the element of record `parent`, which gives it
// `drawFlag`.
Status EnterChild(ParseContext& context, const XmlElement& child, std::int32_t parent,
                  std::int32_t drawFlag, bool& walkChildren) {
    ElementRecord& record = context.elements[static_cast<std::size_t>(parent)];
    record.hasChildren = 1;
    record.childIndices.push_back(context.elementCount);
    context.currentParent = parent;
    return EnterElement(context, child, drawFlag, parent, walkChildren);
}

// The next element child at or after `next` (advanced past it).
// With a mutable tree the other nodes passed over (text, comments, ...) are
// deleted: the element's parser, the only reader of its text, has run.
template <class Element>
Element* NextElementChild(Element& element, std::size_t& next) {
    while (next < element.children.size()) {
        auto& slot = element.children[next++];
        if (slot != nullptr && slot->isKind(AdvXMLParser::kElementNode)) {
            return static_cast<Element*>(slot.get());
        }
        if constexpr (!std::is_const_v<Element>) {
            slot.reset();
        }
    }
    return nullptr;
}

// An element whose children are being walked.
template <class Element>
struct Frame {
    Element* element;
    std::size_t nextChild;
    std::int32_t index;
    std::int32_t drawFlag;
};

template <class Element>
void PushFrame(ParseContext& context, std::vector<Frame<Element>>& open, Element& element) {
    const std::int32_t index = context.elementCount - 1;
    open.push_back(
        {&element, 0, index, context.elements[static_cast<std::size_t>(index)].drawFlag});
}

// Walks the children of the elements in `open` (innermost last) until none
// is left or one fails. With a mutable tree (Element not const) each element
// child is deleted from the tree as soon as its subtree has its records, so
// the tree shrinks while the table grows.
template <class Element>
Status WalkOpen(ParseContext& context, std::vector<Frame<Element>>& open) {
    constexpr bool kRelease = !std::is_const_v<Element>;
    // Deletes the child that the innermost open frame entered last, once its
    // own element children are gone.
    const auto release = [&] {
        if constexpr (kRelease) {
            if (!open.empty()) {
                Frame<Element>& parent = open.back();
                parent.element->children[parent.nextChild - 1].reset();
            }
        }
    };
    Status status = kOk;
    bool walkChildren = false;
    while (status == kOk && !open.empty()) {
        Frame<Element>& frame = open.back();
        Element* child = NextElementChild(*frame.element, frame.nextChild);
        if (child == nullptr) {
            // The subtree has its records: a text's runs can name them.
            const ElementKind kind = context.elements[static_cast<std::size_t>(frame.index)].kind;
            if (kind == ElementKind::kText || kind == ElementKind::kTextPath) {
                ResolveTextRunElements(context, frame.index);
            }
            open.pop_back();
            release();
            continue;
        }
        status = EnterChild(context, *child, frame.index, frame.drawFlag, walkChildren);
        // A left-out element stays in the tree with its subtree: that may be
        // deep, and the document's own teardown releases deep trees without
        // recursion. Every element released here has no element child left.
        if (walkChildren) {
            PushFrame(context, open, *child);
        }
    }
    return status;
}

// The walk of BuildElementTable, from `element` itself.
template <class Element>
Status Walk(ParseContext& context, Element& element, std::int32_t drawFlag,
            std::int32_t parentIndex) {
    std::vector<Frame<Element>> open;
    bool walkChildren = false;
    const Status status = EnterElement(context, element, drawFlag, parentIndex, walkChildren);
    if (status != kOk || !walkChildren) {
        return status;
    }
    PushFrame(context, open, element);
    return WalkOpen(context, open);
}

}  // namespace

Status DispatchElement(ParseContext& context, const XmlElement& element) {
    const Parser parse = FindParser(context, element.name);
    if (parse == nullptr) {
        return kUnknownElement;
    }
    context.currentElement = &element;
    const Status status = parse(context, element);
    if (status != kOk) {
        NoteFailure(context, status);  // kept when the parser said more
    }
    context.currentElement = nullptr;
    ++context.elementCount;
    return status;
}

Status BuildElementTable(ParseContext& context, const XmlElement& element, std::int32_t drawFlag,
                         std::int32_t parentIndex) {
    return Walk(context, element, drawFlag, parentIndex);
}

Status BuildElementTableReleasing(ParseContext& context, XmlElement& element, std::int32_t drawFlag,
                                  std::int32_t parentIndex) {
    return Walk(context, element, drawFlag, parentIndex);
}

TableBuildingObserver::TableBuildingObserver(ParseContext& context) : context_(context) {}

void TableBuildingObserver::rootStarted(AdvXMLParser::XmlDocument& document, XmlElement& root) {
    context_.document = &document;
    if (root.name != "svg") {
        NoteDocumentFailure(context_, kRootNotSvg, 0, 0, root.name);
        status_ = kRootNotSvg;
        return;
    }
    status_ = EnterElement(context_, root, 1, -1, walking_);
    if (walking_) {
        rootIndex_ = context_.elementCount - 1;
        rootDrawFlag_ = context_.elements[static_cast<std::size_t>(rootIndex_)].drawFlag;
    }
}

void TableBuildingObserver::rootChildDone(std::unique_ptr<AdvXMLParser::XmlNode>& child) {
    if (!walking_ || status_ != kOk) {
        return;  // the tree stays whole from here on; the status is settled
    }
    if (!child->isKind(AdvXMLParser::kElementNode)) {
        // The root's parser, the only reader of its text, has run.
        child.reset();
        return;
    }
    auto& element = static_cast<XmlElement&>(*child);
    bool walkChildren = false;
    status_ = EnterChild(context_, element, rootIndex_, rootDrawFlag_, walkChildren);
    if (!walkChildren) {
        return;  // left out (kept whole, as the walk keeps such subtrees) or failed
    }
    std::vector<Frame<XmlElement>> open;
    PushFrame(context_, open, element);
    status_ = WalkOpen(context_, open);
    if (status_ == kOk) {
        child.reset();  // its element children are gone already
    }
}

}  // namespace svgf
