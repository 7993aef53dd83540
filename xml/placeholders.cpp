// The five placeholder nodes that stand for "no node".
#include "xml/xml_tree.h"

namespace AdvXMLParser {

namespace {

// Built on first use (thread-safe static initialisation) and never changed.
struct Placeholders {
    Placeholders()
        : element(&element, std::string()),
          attribute(&element, std::string()),
          comment(&element, std::string()),
          instruction(&element, std::string(), std::string()),
          cdata(&element, std::string()) {
        // Comment and CDATA nodes are born with their fixed names; the
        // placeholders carry none.
        comment.name.clear();
        cdata.name.clear();
    }

    XmlElement element;
    XmlAttribute attribute;
    XmlComment comment;
    XmlProcessingInstruction instruction;
    XmlCDataSection cdata;
};

Placeholders& placeholders() {
    static Placeholders p;
    return p;
}

}  // namespace

XmlElement* placeholderElement() {
    return &placeholders().element;
}
XmlAttribute* placeholderAttribute() {
    return &placeholders().attribute;
}
XmlComment* placeholderComment() {
    return &placeholders().comment;
}
XmlProcessingInstruction* placeholderProcessingInstruction() {
    return &placeholders().instruction;
}
XmlCDataSection* placeholderCDataSection() {
    return &placeholders().cdata;
}

bool isPlaceholder(const XmlNode* node) {
    if (node == nullptr) {
        return false;
    }
    const Placeholders& p = placeholders();
    return node == &p.element || node == &p.attribute || node == &p.comment ||
           node == &p.instruction || node == &p.cdata;
}

bool isNoNode(const XmlNode* node) {
    return node == nullptr || isPlaceholder(node);
}

}  // namespace AdvXMLParser
