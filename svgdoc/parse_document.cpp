#include "svgdoc/parse_document.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "host/imaging_kernel.h"
#include "svgdoc/css_cascade.h"
#include "svgdoc/css_sheet.h"
#include "svgdoc/element_table.h"
#include "svgdoc/entity_expansion.h"
#include "svgdoc/limits.h"
#include "xml/parse_error_text.h"
#include "xml/utf16.h"
#include "xml/xml_exception.h"
#include "xml/xml_parser.h"

namespace svgf {
namespace {

constexpr std::int32_t kSeekSet = 0;
constexpr std::int32_t kSeekCurrent = 1;
constexpr std::int32_t kSeekEnd = 2;

// Sizes the file (probing its last byte) and reads it from the current
// position to the end into `text`.
Status ReadWholeFile(std::int32_t file, std::string& text) {
    const std::int64_t start = ikSeek(file, 0, kSeekCurrent);
    ikSeek(file, -1, kSeekEnd);
    char last = 0;
    if (ikRead(file, &last, 1) <= 0) {
        return kReadFailed;
    }
    const std::int64_t length = ikSeek(file, 0, kSeekCurrent);
    if (start < 0 || length < 0 || ikSeek(file, start, kSeekSet) != start) {
        return kReadFailed;
    }
    const std::int64_t remaining = length - start;
    if (remaining <= 0) {
        return kReadFailed;
    }
    if (remaining > limits::kMaxFileBytes) {
        return kNoMemory;
    }
    text.resize(static_cast<std::size_t>(remaining));
    std::size_t done = 0;
    while (done < text.size()) {
        const std::int32_t got =
            ikRead(file, text.data() + done, static_cast<std::int32_t>(text.size() - done));
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done == 0) {
        return kReadFailed;
    }
    text.resize(done);
    return kOk;
}

// The tree's element children are deleted while their records are made,
// unless the full profile's style sheets look at earlier siblings, which
// then must stay.
Status BuildFromDocument(ParseContext& context, AdvXMLParser::XmlDocument& document) {
    if (!document.hasRoot()) {
        return kNoRoot;
    }
    context.document = &document;
    if (document.root->name != "svg") {
        NoteDocumentFailure(context, kRootNotSvg, 0, 0, document.root->name);
        return kRootNotSvg;
    }
    if (context.full()) {
        ExpandContentReferences(context, document);
        if (const Status status = CollectStyleSheets(context, *document.root); status != kOk) {
            return status;
        }
        if (context.styleSheet != nullptr && context.styleSheet->needsSiblings) {
            return BuildElementTable(context, *document.root, 1, -1);
        }
    }
    return BuildElementTableReleasing(context, *document.root, 1, -1);
}

// The one place where malformed XML becomes a status. A text without any
// element (only a prolog, comments or processing instructions) is refused by
// the XML layer with its "no root element" code; that is the missing root of
// the document model (-772), every other fault is malformed XML (-9).
// With an `observer`, whatever the observer built is forgotten when the
// parse fails: malformed XML builds no table, however far the parse got.
Status ParseXml(ParseContext& context, std::string_view xml,
                std::unique_ptr<AdvXMLParser::XmlDocument>& document,
                AdvXMLParser::ParseObserver* observer) {
    try {
        document = observer != nullptr
                       ? AdvXMLParser::XmlParser().parse(xml.data(), xml.size(), *observer)
                       : AdvXMLParser::XmlParser().parse(xml.data(), xml.size());
    } catch (const AdvXMLParser::ParsingException& e) {
        if (observer != nullptr) {
            ForgetDocument(context);
        }
        const Status status = e.code == AdvXMLParser::kErrNoRootElement ? kNoRoot : kNotSvg;
        if (status == kNotSvg) {
            const char* text = AdvXMLParser::ParseErrorText(e.code);
            std::string detail = text != nullptr ? text : "";
            if (!e.detail.empty()) {
                detail += detail.empty() ? e.detail : ": " + e.detail;
            }
            NoteDocumentFailure(context, status, e.line, e.column, {}, detail);
        }
        return status;
    }
    return kOk;
}

// Whether the text may refer to a general entity (anything but a character
// reference or one of the five predefined entities), in content or not.
bool MayReferToEntities(std::string_view xml) {
    static constexpr std::string_view kPredefined[] = {"amp;", "lt;", "gt;", "quot;", "apos;"};
    for (std::size_t at = xml.find('&'); at != std::string_view::npos; at = xml.find('&', at + 1)) {
        const std::string_view rest = xml.substr(at + 1);
        if (rest.starts_with('#')) {
            continue;
        }
        bool predefined = false;
        for (const std::string_view name : kPredefined) {
            predefined = predefined || rest.starts_with(name);
        }
        if (!predefined) {
            return true;
        }
    }
    return false;
}

// Whether the full profile must see the whole tree before the first record:
// its style sheets apply to the elements before them too, and the entities
// of the internal subset may stand for elements. A text without a style
// element and without a general entity reference has neither.
bool NeedsWholeTree(const ParseContext& context, std::string_view xml) {
    return context.full() &&
           (xml.find("<style") != std::string_view::npos || MayReferToEntities(xml));
}

// Parses `xml` and builds the table; `ownedText`, when given, holds the text
// and is released as soon as the parse ends. The tree is deleted before
// returning, whatever the status. The table is built while the tree is read,
// each child of the root deleted once it has its records, so that the whole
// tree never exists at once, unless the full profile needs it whole
// (NeedsWholeTree). A tolerant load holds the problems it passes over until
// the parse has ended, so that a file that turns out malformed reports none
// of them.
Status ParseAndBuild(ParseContext& context, std::string_view xml, std::string* ownedText) {
    context.document = nullptr;
    // One look over the text spares a look into every attribute value.
    context.mayHoldReferences = !context.full() || xml.find('&') != std::string_view::npos;
    Status status = kOk;
    try {
        std::unique_ptr<AdvXMLParser::XmlDocument> document;
        const bool streamed = !NeedsWholeTree(context, xml);
        TableBuildingObserver builder(context);
        {
            HeldDiagnostics held(context.diagnostics);
            status = ParseXml(context, xml, document, streamed ? &builder : nullptr);
            if (ownedText != nullptr) {
                std::string().swap(*ownedText);
            }
            if (status == kOk) {
                held.Release();
            }
        }
        if (status == kOk) {
            status = streamed ? builder.status() : BuildFromDocument(context, *document);
        }
    } catch (const std::bad_alloc&) {
        status = kNoMemory;
    }
    context.document = nullptr;
    return status;
}

}  // namespace

Status ParseBuffer(ParseContext& context, std::string_view xml) {
    return ParseAndBuild(context, xml, nullptr);
}

Status ParseDocument(ParseContext& context, std::int32_t file) {
    std::string text;
    try {
        if (const Status status = ReadWholeFile(file, text); status != kOk) {
            return status;
        }
        // A document in UTF-16 (the probe hands it over from its byte-order
        // mark) is read as the same characters in UTF-8.
        if (AdvXMLParser::HasUtf16Mark(text)) {
            std::optional<std::string> utf8 = AdvXMLParser::Utf16ToUtf8(text);
            if (!utf8) {
                NoteDocumentFailure(context, kNotSvg, 0, 0, {},
                                    "the file starts as UTF-16 but is not well-formed UTF-16");
                return kNotSvg;
            }
            text = std::move(*utf8);
        }
    } catch (const std::bad_alloc&) {
        return kNoMemory;
    }
    return ParseAndBuild(context, text, &text);
}

}  // namespace svgf
