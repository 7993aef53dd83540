// The XML document tree: a document owns its nodes; every name, value and text
// is a byte string copied unchanged from the input.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/node_arena.h"

namespace AdvXMLParser {

// Node kinds, numbered as the DOM numbers them (6 is not used).
using XmlNodeKind = std::int32_t;
inline constexpr XmlNodeKind kElementNode = 1;
inline constexpr XmlNodeKind kAttributeNode = 2;
inline constexpr XmlNodeKind kTextNode = 3;
inline constexpr XmlNodeKind kCDataSectionNode = 4;
inline constexpr XmlNodeKind kReferenceNode = 5;
inline constexpr XmlNodeKind kProcessingInstructionNode = 7;
inline constexpr XmlNodeKind kCommentNode = 8;
inline constexpr XmlNodeKind kDocumentNode = 9;

namespace detail {
class ParserCore;
}

class XmlNode;
class XmlAttribute;
class XmlElement;

// Child and attribute lists. Their blocks, like the nodes themselves, come
// from the document's arena while a parse builds the tree (node_arena.h).
using NodeList =
    std::vector<std::unique_ptr<XmlNode>, detail::TreeAllocator<std::unique_ptr<XmlNode>>>;
using AttributeList = std::vector<std::unique_ptr<XmlAttribute>,
                                  detail::TreeAllocator<std::unique_ptr<XmlAttribute>>>;

// The largest number a character reference may give.
inline constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;

// Base of every node. A node's parent is the node it was created under (not
// owned, never followed on destruction); a node created without one gets the
// placeholder element.
class XmlNode {
  public:
    XmlNode(XmlNode* parent, std::string_view name);
    virtual ~XmlNode() = default;
    XmlNode(const XmlNode&) = delete;
    XmlNode& operator=(const XmlNode&) = delete;

    // Nodes of a parse live in their document's arena; others on the heap.
    // Either kind is released by the ordinary delete (or unique_ptr).
    static void* operator new(std::size_t size) { return detail::allocateTreeMemory(size); }
    static void operator delete(void* block) noexcept { detail::freeTreeMemory(block); }

    // The node's own value (empty for elements and documents).
    virtual std::string value() const = 0;
    // The node's text content (see each class).
    virtual std::string text() const = 0;
    // True only for the node's own kind number.
    virtual bool isKind(XmlNodeKind kind) const = 0;
    // A copy of the node (and of its children) created under `parent`.
    virtual std::unique_ptr<XmlNode> clone(XmlNode* parent) const = 0;

    // "#text", "#comment", "#cdata-section", "#document"; a tag or attribute
    // name as written; a PI's target; an entity reference's name; "" for a
    // character reference.
    std::string name;
    XmlNode* parent;
};

// Text, comment, processing instruction and CDATA section: one value each.
// value() and text() both return `value`.
class XmlValueNode : public XmlNode {
  public:
    XmlValueNode(XmlNode* parent, std::string_view name, std::string_view value);
    std::string value() const override { return nodeValue; }
    std::string text() const override { return nodeValue; }

    // The node's value (the text, comment text, PI data or section content);
    // value() returns a copy of it.
    std::string nodeValue;
};

class XmlText : public XmlValueNode {
  public:
    XmlText(XmlNode* parent, std::string_view text);
    bool isKind(XmlNodeKind kind) const override { return kind == kTextNode; }
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

// The text between "<!--" and "--".
class XmlComment : public XmlValueNode {
  public:
    XmlComment(XmlNode* parent, std::string_view text);
    bool isKind(XmlNodeKind kind) const override { return kind == kCommentNode; }
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

// `name` is the target, the value the data after the target's whitespace.
class XmlProcessingInstruction : public XmlValueNode {
  public:
    XmlProcessingInstruction(XmlNode* parent, std::string_view target, std::string_view data);
    bool isKind(XmlNodeKind kind) const override { return kind == kProcessingInstructionNode; }
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

// The bytes between "<![CDATA[" and "]]>".
class XmlCDataSection : public XmlValueNode {
  public:
    XmlCDataSection(XmlNode* parent, std::string_view text);
    bool isKind(XmlNodeKind kind) const override { return kind == kCDataSectionNode; }
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

// A node with ordered, owned children.
class XmlParentNode : public XmlNode {
  public:
    using XmlNode::XmlNode;

    // Appends `node` (which must have been created with this node as parent)
    // and takes ownership. Returns the node.
    XmlNode* appendChild(std::unique_ptr<XmlNode> node);
    // Appends a new XmlText holding `text`, also when it is empty; text is
    // never merged into an existing text child.
    XmlText* appendText(std::string_view text);

    NodeList children;  // document order

  protected:
    void cloneChildrenInto(XmlParentNode& copy) const;
};

// An attribute: its value is its children (as parsed, one XmlText holding the
// bytes between the quotes). Its parent is the element that carries it, but it
// is not among that element's children. text() and value() give the trimmed
// concatenation of the children's text; references stay as written.
class XmlAttribute : public XmlParentNode {
  public:
    XmlAttribute(XmlElement* element, std::string_view name);
    std::string value() const override { return text(); }
    std::string text() const override;
    bool isKind(XmlNodeKind kind) const override { return kind == kAttributeNode; }
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;

    // Where the attribute's name starts in the parsed text, as an element's
    // position: 1-based line and byte column; 0 when built by hand. Kept for
    // messages about the attribute.
    std::int32_t line = 0;
    std::uint32_t column = 0;
};

class XmlElement : public XmlParentNode {
  public:
    XmlElement(XmlNode* parent, std::string_view name);

    std::string value() const override { return {}; }
    // The element's character data: the text of every text node and CDATA
    // section below it and the characters of its references (see
    // XmlReference::characters), in document order, as written (nothing
    // collapsed or trimmed, no element left out).
    std::string text() const override;
    bool isKind(XmlNodeKind kind) const override { return kind == kElementNode; }
    // Copies the name and the children; not the attributes or the flag.
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;

    // Appends and takes ownership; repeated names are all kept, in order.
    XmlAttribute* addAttribute(std::unique_ptr<XmlAttribute> attribute);

    AttributeList attributes;    // as written
    std::uint8_t preserveSpace;  // 1 when this element's own xml:space is "preserve"
    // Where the start tag's "<" stands in the parsed text: 1-based byte
    // column (at most kMaxColumn) and line; 0 for an element built by hand.
    // Kept for messages; the column shares the flag's word, so an element
    // is no larger for them than the line.
    static constexpr std::uint32_t kMaxColumn = (1u << 24) - 1;
    std::uint32_t column : 24 = 0;
    std::int32_t line = 0;
};

// A character reference (`&#N;`, `&#xH;`, name "") or an entity reference
// (`&name;`, never resolved, character 0). value() and text() are the one
// character `character`.
class XmlReference : public XmlNode {
  public:
    XmlReference(XmlNode* parent, std::string_view name, unsigned char character);
    std::string value() const override { return std::string(1, static_cast<char>(character)); }
    std::string text() const override { return value(); }
    bool isKind(XmlNodeKind kind) const override { return kind == kReferenceNode; }

    // The characters the reference stands for, in UTF-8: a character
    // reference's character, one of the five predefined entities' character;
    // nothing for any other entity or for a number that is no character (0,
    // a surrogate).
    std::string characters() const;

    unsigned char character;  // the referenced number's low 8 bits
    // The whole referenced number of a character reference, at most
    // kMaxCodePoint (a larger one is malformed XML); 0 for an entity
    // reference.
    std::uint32_t codePoint = 0;
};

class XmlCharReference : public XmlReference {
  public:
    XmlCharReference(XmlNode* parent, unsigned char character);
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

class XmlEntityReference : public XmlReference {
  public:
    XmlEntityReference(XmlNode* parent, std::string_view name);
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;
};

// The document: owns the whole tree; deleting it frees every node.
class XmlDocument : public XmlParentNode {
  public:
    XmlDocument();
    // Releases the entity table, encoding and version, then the children,
    // then the arena that held a parsed tree.
    ~XmlDocument() override;

    std::string value() const override { return {}; }
    // Trim of collapse of the children's concatenated text.
    std::string text() const override;
    bool isKind(XmlNodeKind kind) const override { return kind == kDocumentNode; }
    // Copies the children; version, encoding, standalone, root and entities
    // start from the defaults.
    std::unique_ptr<XmlNode> clone(XmlNode* parent) const override;

    // True when `root` is a real element (neither null nor a placeholder).
    bool hasRoot() const;

    std::string version = "1.0";
    std::string encoding = "UTF-8";  // recorded only
    std::uint8_t standalone = 1;
    XmlElement* root = nullptr;  // also among children; null until parsed
    // General entities of the internal subset: name to literal value; a later
    // declaration replaces an earlier one.
    std::map<std::string, std::string, std::less<>> entityTable;
    // The same entities with their replacement text as XML defines it:
    // character references resolved, entity references kept as written (the
    // table above keeps only their "&"). Where the literal's first character
    // stands, so that markup parsed from it can say where it was written.
    struct EntityText {
        std::string text;
        std::int32_t line = 0;
        std::uint32_t column = 0;
    };
    std::map<std::string, EntityText, std::less<>> entityReplacements;

  private:
    friend class detail::ParserCore;
    // The memory of the nodes and lists that a parse built; null for a
    // document built by hand.
    std::unique_ptr<detail::NodeArena> arena_;
    // The deepest nesting of elements, as a parse found it; unknown (the
    // largest value) for a document built by hand. A shallow tree is freed by
    // plain recursion, which is quicker than detail::releaseNodes.
    std::int32_t depth_ = std::numeric_limits<std::int32_t>::max();
};

namespace detail {
// Destroys the `count` nodes at `nodes` and all their descendants, however
// deep, without recursion: every element that has children is taken out of
// its parent's list before the parent goes and waits in a list of its own.
// The slots are left empty. Used where a parsed tree goes (the document, a
// failed parse) so that its depth costs no stack.
void releaseNodes(std::unique_ptr<XmlNode>* nodes, std::size_t count) noexcept;
}  // namespace detail

// The five placeholder nodes, alive for the whole process, empty names and
// values. They stand for "no node" and must not be modified. The element's
// parent is itself; the others' parent is the element.
XmlElement* placeholderElement();
XmlAttribute* placeholderAttribute();
XmlComment* placeholderComment();
XmlProcessingInstruction* placeholderProcessingInstruction();
XmlCDataSection* placeholderCDataSection();

// True for one of the five placeholders.
bool isPlaceholder(const XmlNode* node);
// True for null or a placeholder: no node at all.
bool isNoNode(const XmlNode* node);

}  // namespace AdvXMLParser
