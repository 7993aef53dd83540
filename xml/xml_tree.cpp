/*
 * Builds, copies and tears down an XML tree in which nodes own their children and keep a plain
 * pointer back to their parent. A node is given its parent when it is created and is then handed
 * to that parent's list, which takes ownership but leaves the pointer alone. Copying runs top
 * down: a node with children creates its copy first, then has cloneChildrenInto clone the children
 * under it. The document's destructor empties the tree itself, through releaseNodes when nesting
 * is deep, before the arena goes.
 */
#include "xml/xml_tree.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "xml/whitespace.h"

namespace AdvXMLParser {

namespace {

XmlNode* orPlaceholder(XmlNode* parent) {
    return parent != nullptr ? parent : placeholderElement();
}

}  // namespace

XmlNode::XmlNode(XmlNode* parent, std::string_view name)
    : name(name), parent(orPlaceholder(parent)) {}

XmlValueNode::XmlValueNode(XmlNode* parent, std::string_view name, std::string_view value)
    : XmlNode(parent, name), nodeValue(value) {}

XmlText::XmlText(XmlNode* parent, std::string_view text) : XmlValueNode(parent, "#text", text) {}

std::unique_ptr<XmlNode> XmlText::clone(XmlNode* parent) const {
    return std::make_unique<XmlText>(parent, nodeValue);
}

XmlComment::XmlComment(XmlNode* parent, std::string_view text)
    : XmlValueNode(parent, "#comment", text) {}

std::unique_ptr<XmlNode> XmlComment::clone(XmlNode* parent) const {
    return std::make_unique<XmlComment>(parent, nodeValue);
}

XmlProcessingInstruction::XmlProcessingInstruction(XmlNode* parent, std::string_view target,
                                                   std::string_view data)
    : XmlValueNode(parent, target, data) {}

std::unique_ptr<XmlNode> XmlProcessingInstruction::clone(XmlNode* parent) const {
    return std::make_unique<XmlProcessingInstruction>(parent, name, nodeValue);
}

XmlCDataSection::XmlCDataSection(XmlNode* parent, std::string_view text)
    : XmlValueNode(parent, "#cdata-section", text) {}

std::unique_ptr<XmlNode> XmlCDataSection::clone(XmlNode* parent) const {
    return std::make_unique<XmlCDataSection>(parent, nodeValue);
}

// The node's parent pointer is not touched here, so a node created under another parent would keep
// pointing there.
XmlNode* XmlParentNode::appendChild(std::unique_ptr<XmlNode> node) {
    children.push_back(std::move(node));
    return children.back().get();
}

XmlText* XmlParentNode::appendText(std::string_view text) {
    auto node = std::make_unique<XmlText>(this, text);
    // Taken before the move, which leaves `node` empty.
    XmlText* raw = node.get();
    children.push_back(std::move(node));
    return raw;
}

namespace detail {

// Uses `pending` as a stack with the next element on top. For a root with children b, text, d,
// where b and d have children, the text is destroyed at once, b and d are pushed and reversed to
// d, b, and b is popped next.
void releaseNodes(std::unique_ptr<XmlNode>* nodes, std::size_t count) noexcept {
    try {
        std::vector<std::unique_ptr<XmlNode>> pending;
        // Destroys a childless node at once; an element with children waits.
        auto release = [&pending](std::unique_ptr<XmlNode>& node) {
            if (node != nullptr && node->isKind(kElementNode) &&
                !static_cast<const XmlElement&>(*node).children.empty()) {
                // If the list cannot grow, push_back throws before it moves anything, so the node
                // is still owned by its slot.
                pending.push_back(std::move(node));
            } else {
                node.reset();
            }
        };
        // Those that wait are reversed so that they go in document order,
        // the order of the memory they were built in.
        for (std::size_t i = 0; i < count; ++i) {
            release(nodes[i]);
        }
        std::reverse(pending.begin(), pending.end());
        while (!pending.empty()) {
            // Moved into a local because release() may grow `pending` and relocate its slots while
            // this element's children are being walked.
            std::unique_ptr<XmlNode> element = std::move(pending.back());
            pending.pop_back();
            // Marks where this element's children start, so that the reversal leaves the elements
            // already waiting in their order.
            const std::size_t waiting = pending.size();
            for (auto& child : static_cast<XmlElement&>(*element).children) {
                release(child);
            }
            std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(waiting), pending.end());
            // `element` goes here, with its children gone or waiting.
        }
    } catch (...) {
        // No memory for the pending list: what is left goes by recursion.
    }
    // After a normal run the slots are already empty and this does nothing.
    for (std::size_t i = 0; i < count; ++i) {
        nodes[i].reset();
    }
}

}  // namespace detail

void XmlParentNode::cloneChildrenInto(XmlParentNode& copy) const {
    copy.children.reserve(children.size());
    for (const auto& child : children) {
        // The copy's own address is passed, so each cloned child points into the new tree and not
        // the old one.
        copy.children.push_back(child->clone(&copy));
    }
}

XmlAttribute::XmlAttribute(XmlElement* element, std::string_view name)
    : XmlParentNode(element, name) {}

std::string XmlAttribute::text() const {
    std::string out;
    if (children.size() == 1) {
        out = children.front()->text();
    } else {
        for (const auto& child : children) {
            out += child->text();
        }
    }
    trim(out);
    return out;
}

std::unique_ptr<XmlNode> XmlAttribute::clone(XmlNode* parent) const {
    // An attribute's parent is an element; anything else falls back to the
    // placeholder, like a node built without a parent.
    auto* element = dynamic_cast<XmlElement*>(parent);
    auto copy = std::make_unique<XmlAttribute>(element, name);
    // Set by hand because the constructor leaves the position at 0.
    copy->line = line;
    copy->column = column;
    cloneChildrenInto(*copy);
    return copy;
}

XmlElement::XmlElement(XmlNode* parent, std::string_view name)
    : XmlParentNode(parent, name), preserveSpace(0) {}

XmlAttribute* XmlElement::addAttribute(std::unique_ptr<XmlAttribute> attribute) {
    attributes.push_back(std::move(attribute));
    return attributes.back().get();
}

std::unique_ptr<XmlNode> XmlElement::clone(XmlNode* parent) const {
    auto copy = std::make_unique<XmlElement>(parent, name);
    // Only children are passed on, so the copy has an empty attribute list, preserveSpace 0 and
    // position 0.
    cloneChildrenInto(*copy);
    return copy;
}

XmlReference::XmlReference(XmlNode* parent, std::string_view name, unsigned char character)
    : XmlNode(parent, name), character(character) {}

XmlCharReference::XmlCharReference(XmlNode* parent, unsigned char character)
    : XmlReference(parent, std::string_view(), character) {}

std::unique_ptr<XmlNode> XmlCharReference::clone(XmlNode* parent) const {
    auto copy = std::make_unique<XmlCharReference>(parent, character);
    // The constructor takes only the low byte: for number 0x20AC, `character` is 0xAC and the
    // whole number has to be copied separately.
    copy->codePoint = codePoint;
    return copy;
}

XmlEntityReference::XmlEntityReference(XmlNode* parent, std::string_view name)
    : XmlReference(parent, name, 0) {}

std::unique_ptr<XmlNode> XmlEntityReference::clone(XmlNode* parent) const {
    return std::make_unique<XmlEntityReference>(parent, name);
}

XmlDocument::XmlDocument() : XmlParentNode(nullptr, "#document") {}

XmlDocument::~XmlDocument() {
    entityTable.clear();
    entityReplacements.clear();
    encoding.clear();
    version.clear();
    // The children (and their list) may live in the arena: they go first.
    // Below this depth recursion takes a few kilobytes of stack at most.
    constexpr std::int32_t kRecursionDepth = 64;
    // A parsed tree of depth 64 is left to recursion and one of 65 goes through releaseNodes, as
    // does a document built by hand, whose depth stays at the largest value.
    if (depth_ > kRecursionDepth) {
        detail::releaseNodes(children.data(), children.size());
    }
    // `children` belongs to the base class and would otherwise be destroyed after `arena_`.
    // Swapping with a temporary frees the list's block here too, which clear() would keep.
    NodeList().swap(children);
    root = nullptr;
}

std::string XmlDocument::text() const {
    std::string out;
    for (const auto& child : children) {
        // Top-level comments and processing instructions add their values as well, since their
        // text() returns them.
        out += child->text();
    }
    collapse(out);
    trim(out);
    return out;
}

std::unique_ptr<XmlNode> XmlDocument::clone(XmlNode* /*parent*/) const {
    // A document is always a top-level node: it takes the placeholder parent.
    auto copy = std::make_unique<XmlDocument>();
    // `root` is not redirected to the cloned element, so hasRoot() is false for the copy until a
    // caller sets it.
    cloneChildrenInto(*copy);
    return copy;
}

bool XmlDocument::hasRoot() const {
    return !isNoNode(root);
}

}  // namespace AdvXMLParser
