// The load context: everything one load builds from one SVG file.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "svgdoc/body_store.h"
#include "svgdoc/css_variables.h"
#include "svgdoc/element_language.h"
#include "svgdoc/element_record.h"
#include "svgdoc/load_diagnostics.h"
#include "svgdoc/profile.h"
#include "svgdoc/shared_style.h"
#include "svgdoc/style_entities.h"
#include "svgdoc/style_grammar.h"
#include "svgdoc/style_record.h"

namespace AdvXMLParser {
class XmlDocument;
class XmlElement;
}  // namespace AdvXMLParser

namespace svgf {

// Elements that named one class, in document order.
struct ClassEntry {
    std::string name;
    std::vector<std::int32_t> members;  // record indices
    std::int32_t memberCount() const { return static_cast<std::int32_t>(members.size()); }
};

// A font of an @font-face rule with embedded data.
struct EmbeddedFont {
    std::string family;  // without its quotes
    std::string data;    // the base64 text as written
};

// Hash of texts for maps looked up with string views.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

namespace css {
struct StyleSheet;
// Releases a sheet where its type is complete.
struct StyleSheetDeleter {
    void operator()(StyleSheet* sheet) const;
};
}  // namespace css

// Default-constructed for each load (SVG version 1.1); its destructor releases
// the element table and the side tables, whatever the load's status. Not
// copyable: bodies are reached through the context that made them.
struct ParseContext {
    ParseContext() = default;
    ParseContext(const ParseContext&) = delete;
    ParseContext& operator=(const ParseContext&) = delete;
    ~ParseContext();

    // Records in the table; also the index of the record being parsed.
    std::int32_t elementCount = 0;
    double svgVersion = 1.1;  // replaced by the root's version attribute
    // The XML document while the table is built; null before and after.
    const AdvXMLParser::XmlDocument* document = nullptr;
    std::vector<ElementRecord> elements;  // the element table
    BodyStore bodies;
    // Class names in order of first use, and name to position in `classes`.
    std::vector<ClassEntry> classes;
    TextMap<std::int32_t> classIndex;
    std::vector<EmbeddedFont> fonts;
    // Id (trimmed, exact case) to the record that declared it.
    TextMap<std::int32_t> ids;
    std::int32_t currentParent = -1;  // the element whose child is being dispatched
    std::int32_t rootSpaceMode = 0;   // xml:space of the root: 0 default, 1 preserve
    // The element being dispatched (null outside the dispatch), for messages.
    const AdvXMLParser::XmlElement* currentElement = nullptr;
    // Whether problems are passed over, where they go, and the failure.
    LoadDiagnostics diagnostics;
    // How the document is read and drawn: the host's classic contract, or
    // as browsers do (which also passes over what it cannot read).
    Profile profile = Profile::kClassic;
    StyleEntityCache styleEntities;  // entities that style attributes expanded
    // False once the document's text was seen to hold no "&" at all: its
    // attribute values then refer to nothing the full profile expands.
    bool mayHoldReferences = true;
    // The folder of the document being loaded, against which images name
    // their files; empty when the document came without a name (an open
    // file), and then names are taken from the current folder.
    std::string documentFolder;
    // The languages the user reads, lower case ("en-gb"), against which the
    // full profile matches systemLanguage; never empty once set by the
    // load options ("en" when nothing names one).
    std::vector<std::string> languages{"en"};
    // In the full profile: the languages elements name (xml:lang, lang).
    ElementLanguages elementLanguages;
    // The rules of the document's style sheets, in the full profile when it
    // has any (read from the whole tree before the table is built).
    std::unique_ptr<css::StyleSheet, css::StyleSheetDeleter> styleSheet;
    // In the full profile: the files of this document and of the documents
    // that show it as an image, outermost first (resolved paths; a document
    // without a name adds none), so that a document that would show itself
    // draws nothing; how deep this document is nested; and how many
    // documents the load has opened as images so far (for a nested one, the
    // outermost load's count is used: imageDocumentCount points to it).
    std::vector<std::string> documentChain;
    std::int32_t imageDepth = 0;
    std::int32_t imageDocumentsOpened = 0;
    std::int32_t* imageDocumentCount = nullptr;
    // In the full profile: the positive pathLength of basic shapes, by
    // record (a path keeps its own in its body).
    std::unordered_map<std::int32_t, double> shapePathLengths;
    // In the full profile: the custom properties of the records that
    // declare some (with what they inherit), shared with nobody.
    std::unordered_map<std::int32_t, std::unique_ptr<const CustomProperties>> customProperties;
    std::size_t customPropertyBytes = 0;  // held by those sets together
    bool customPropertiesExhausted = false;

    bool full() const { return profile == Profile::kFull; }
    // How style values are read in this document.
    StyleGrammar grammar() const { return {svgVersion, full()}; }
    std::int32_t idCount() const { return static_cast<std::int32_t>(ids.size()); }
    std::int32_t classCount() const { return static_cast<std::int32_t>(classes.size()); }
    std::int32_t fontCount() const { return static_cast<std::int32_t>(fonts.size()); }

    // The body of record `index` as type T, or null when the index is out of
    // range or the record's kind has another body type.
    template <class T>
    T* FindBody(std::int32_t index) {
        return FindBodyIn<T>(*this, index);
    }
    template <class T>
    const T* FindBody(std::int32_t index) const {
        return FindBodyIn<const T>(*this, index);
    }
    // The body of a record known to be of a kind with body type T.
    template <class T>
    T& BodyOf(std::int32_t index) {
        return bodies.Pool<T>()[elements[static_cast<std::size_t>(index)].bodyIndex];
    }
    template <class T>
    const T& BodyOf(std::int32_t index) const {
        return bodies.Pool<T>()[elements[static_cast<std::size_t>(index)].bodyIndex];
    }

  private:
    // FindBody for a context and a body type of the same constness.
    template <class T, class Context>
    static T* FindBodyIn(Context& context, std::int32_t index) {
        if (index < 0 || index >= static_cast<std::int32_t>(context.elements.size())) {
            return nullptr;
        }
        T* found = nullptr;
        VisitBody(context.bodies, context.elements[static_cast<std::size_t>(index)],
                  [&](auto& body) {
                      if constexpr (std::is_same_v<std::remove_cvref_t<decltype(body)>,
                                                   std::remove_cv_t<T>>) {
                          found = &body;
                      }
                  });
        return found;
    }
};

// The style record of record `index`; null for -1 and for kinds without one.
const StyleRecord* ParentStyle(const ParseContext& context, std::int32_t index);
// The same as a shared style, for children to share; null also for a body
// that holds its record by value.
const SharedStyle* ParentSharedStyle(const ParseContext& context, std::int32_t index);

// Keeps the style of record `index`, when shared and its own, as what it
// changed beyond its parent's (SharedStyle::Compact). For a record whose
// style is final and that no child shares.
void CompactStyle(ParseContext& context, std::int32_t index);

// The record that declared `id` (trimmed, compared exactly), or -1.
std::int32_t FindElementById(const ParseContext& context, std::string_view id);

// Registers `id` (trimmed) for the record being parsed; -779 when taken.
Status RegisterId(ParseContext& context, std::string_view id);

// Adds the record being parsed to each class named in `value` (names
// separated by white space).
Status RegisterClasses(ParseContext& context, std::string_view value);

// Releases every record and body of the table and sets elementCount to 0
// (the id, class and font tables stay).
void FreeElementTable(ParseContext& context);

// Forgets everything a parse put into the context (the table, the id, class
// and font tables, the root's version and space mode, the failure noted, the
// entity cache), as if none had run; the document folder and how problems
// are reported stay.
void ForgetDocument(ParseContext& context);

}  // namespace svgf
