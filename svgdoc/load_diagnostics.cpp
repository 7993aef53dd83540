/*
 * Turns problems met while parsing into Diagnostic records, and those records into text. The first
 * error is kept in the context's failure slot and later ones are dropped, while warnings go
 * straight to the sink and are not even built when there is none. HeldDiagnostics puts itself in
 * the sink's place for its lifetime, so that warnings wait until Deliver or vanish with it. For
 * the text, DescribeWhat names the problem and DescribeProblem adds what was done about it.
 */
#include "svgdoc/load_diagnostics.h"

#include "svgdoc/parse_context.h"
#include "svgdoc/value_parsers.h"
#include "xml/xml_tree.h"

namespace svgf {
namespace {

// The limit counts bytes of the value itself; the three dots come on top of it.
std::string CutValue(std::string_view value) {
    if (value.size() <= kDiagnosticValueBytes) {
        return std::string(value);
    }
    return std::string(value.substr(0, kDiagnosticValueBytes)) + "...";
}

// The attribute of `element` a problem with `name` concerns: the attribute
// of that name, or for a style property the style attribute that declares
// it; null when none does (a property set by a style sheet).
// A duplicate is where it is given again: the last of that name.
const AdvXMLParser::XmlAttribute* AttributeOf(const AdvXMLParser::XmlElement& element,
                                              std::string_view name, bool property, bool last) {
    const AdvXMLParser::XmlAttribute* found = nullptr;
    for (const auto& attribute : element.attributes) {
        const bool match = property ? attribute->name == "style" &&
                                          attribute->text().find(name) != std::string::npos
                                    : attribute->name == name;
        if (match) {
            found = attribute.get();
            // Without this stop the loop runs on, and a later match replaces an earlier one.
            if (!last) {
                break;
            }
        }
    }
    return found;
}

// Declared ahead because MakeProblem calls it before its definition.
std::string ActionOf(const Diagnostic& problem);

// The problem as found in the element being parsed.
Diagnostic MakeProblem(const ParseContext& context, Severity severity, Status status,
                       std::string_view attribute, std::string_view value, bool property,
                       bool nameUnknown, std::size_t stoppedAt = std::string_view::npos) {
    Diagnostic problem;
    problem.severity = severity;
    problem.status = status;
    // With no current element the name and position keep their defaults, and the rest is filled in
    // all the same.
    if (const AdvXMLParser::XmlElement* element = context.currentElement) {
        problem.element = element->name;
        problem.line = element->line;
        // The element's position comes first as the fallback; it stays when no attribute is found
        // or the attribute has no line.
        problem.column = static_cast<std::int32_t>(element->column);
        // An attribute's problem stands where the attribute does; a style
        // property's where the style attribute that holds it does.
        if (const AdvXMLParser::XmlAttribute* at =
                attribute.empty()
                    ? nullptr
                    : AttributeOf(*element, attribute, property, status == kDuplicateAttribute);
            at != nullptr && at->line > 0) {
            problem.line = at->line;
            problem.column = static_cast<std::int32_t>(at->column);
        }
    }
    problem.attribute = std::string(attribute);
    problem.value = CutValue(value);
    problem.property = property;
    problem.nameUnknown = nameUnknown;
    problem.stoppedAt = stoppedAt;
    // Must come after the fields above are set, since ActionOf reads status, attribute and
    // nameUnknown. Errors get no action, nor do warnings outside the full profile.
    if (severity == Severity::kWarning && context.full()) {
        problem.action = ActionOf(problem);
    }
    return problem;
}

// What the full profile's tolerant load does about a warning of this kind.
std::string ActionOf(const Diagnostic& problem) {
    // The status decides first, so a kMissing warning says "drawn up to the error" whether or not
    // it names an attribute. Only the statuses not listed here go on to the tests below.
    switch (problem.status) {
        case kMissingAttribute:
            return "not drawn";
        case kMissing:
        case kOddPointList:
        case kPointListCommas:
            return "drawn up to the error";
        case kDuplicateId:
        case kDuplicateAttribute:
            return "passed over";
        default:
            break;
    }
    // With no attribute the problem concerns the element as a whole. A detail already tells what
    // was done, so no action is added to it.
    if (problem.attribute.empty()) {
        return problem.detail.empty() ? "not drawn" : "";
    }
    if (problem.nameUnknown) {
        return IsKnownButNotDrawn(problem.attribute) ? "passed over: not drawn yet" : "passed over";
    }
    return "drawn without it";
}

}  // namespace

// Tells a name that is real but has no effect here from one that is simply unknown; ActionOf words
// the two differently. Letter case is ignored.
bool IsKnownButNotDrawn(std::string_view name) {
    // Properties of SVG 2 and CSS that the full profile reads nowhere yet.
    for (const std::string_view known : {"shape-inside", "inline-size", "text-overflow",
                                         "white-space", "will-change", "contain", "clip-box"}) {
        if (EqualsNoCase(name, known)) {
            return true;
        }
    }
    return false;
}

std::string DescribeProblem(const Diagnostic& problem) {
    std::string text = DescribeWhat(problem);
    // The action is empty for errors, and then the text ends without a comma.
    if (!problem.action.empty()) {
        text += ", " + problem.action;
    }
    return text;
}

std::string DescribeWhat(const Diagnostic& problem) {
    // A detail is a finished sentence and replaces all the wording built from status and fields.
    if (!problem.detail.empty()) {
        return problem.detail;
    }
    const std::string quoted = "\"" + problem.attribute + "\"";
    switch (problem.status) {
        case kMissingAttribute:
            return problem.element + " needs " + quoted;
        case kDuplicateAttribute:
            return problem.element + " has " + quoted + " twice";
        case kDuplicateId:
            return problem.element + " id=\"" + problem.value + "\" is taken already";
        case kRootNotSvg:
            return "the root element is \"" + problem.element + "\"";
        case kUnknownAttribute:
            // Gives, for example, rect does not take "foo", or for a property, rect style property
            // "foo" is unknown. When the name itself is known, the general text below is used,
            // which shows the value too.
            if (problem.nameUnknown) {
                return problem.element +
                       (problem.property ? " style property " : " does not take ") + quoted +
                       (problem.property ? " is unknown" : "");
            }
            break;
        default:
            break;
    }
    if (problem.attribute.empty()) {
        return problem.element;
    }
    const std::string where =
        problem.property ? problem.element + " style property " : problem.element + " ";
    std::string text = where + problem.attribute + "=\"" + problem.value + "\"";
    // npos means that no offset was given. A value "12q" stopped at 2 reads: rect width="12q":
    // reading stopped at offset 2.
    if (problem.stoppedAt != std::string_view::npos) {
        // The offset counts bytes of the whole value, also when it is shown cut.
        text += ": reading stopped at offset " + std::to_string(problem.stoppedAt);
    }
    return text;
}

void NoteFailure(ParseContext& context, Status status, std::string_view attribute,
                 std::string_view value, bool property, bool nameUnknown, std::size_t stoppedAt) {
    Diagnostic& failure = context.diagnostics.failure;
    // The first failure wins, so an outer caller may report again while unwinding without hiding
    // the cause. A kOk status is ignored and leaves the slot free.
    if (failure.status != kOk || status == kOk) {
        return;
    }
    failure = MakeProblem(context, Severity::kError, status, attribute, value, property,
                          nameUnknown, stoppedAt);
}

// Leaves the failure slot alone, so a warning never makes a load count as failed. The record
// passed to the sink is a temporary: a sink that needs it later must copy it, as Hold does.
void Warn(ParseContext& context, Status status, std::string_view attribute, std::string_view value,
          bool property, bool nameUnknown, std::size_t stoppedAt) {
    LoadDiagnostics& diagnostics = context.diagnostics;
    if (diagnostics.sink != nullptr) {
        diagnostics.sink(MakeProblem(context, Severity::kWarning, status, attribute, value,
                                     property, nameUnknown, stoppedAt),
                         diagnostics.user);
    }
}

void WarnDetail(ParseContext& context, Status status, std::string_view detail) {
    LoadDiagnostics& diagnostics = context.diagnostics;
    if (diagnostics.sink != nullptr) {
        // No attribute is passed, so the position is that of the current element.
        Diagnostic problem = MakeProblem(context, Severity::kWarning, status, {}, {}, false, false);
        problem.detail = std::string(detail);
        problem.action.clear();  // the detail says what was done
        diagnostics.sink(problem, diagnostics.user);
    }
}

// The sink gets this object's address as its user pointer, so the object must stay where it is
// until it is destroyed. Without a sink nothing is replaced, and warnings are still not built.
HeldDiagnostics::HeldDiagnostics(LoadDiagnostics& diagnostics)
    : diagnostics_(diagnostics), sink_(diagnostics.sink), user_(diagnostics.user) {
    if (sink_ != nullptr) {
        diagnostics.sink = Hold;
        diagnostics.user = this;
    }
}

// Puts the saved pair back; whatever was not delivered by then is dropped. Nested holders must end
// in reverse order, or an outer one's restore would be overwritten with a pointer to it.
HeldDiagnostics::~HeldDiagnostics() {
    diagnostics_.sink = sink_;
    diagnostics_.user = user_;
}

void HeldDiagnostics::Hold(const Diagnostic& problem, void* user) {
    static_cast<HeldDiagnostics*>(user)->held_.push_back(problem);
}

// Calls the saved sink directly, since diagnostics_.sink still leads to Hold and would add to the
// list being walked. With no saved sink the list is empty and the loop makes no call. Clearing
// lets a second Deliver send only what came in between.
void HeldDiagnostics::Deliver() {
    for (const Diagnostic& problem : held_) {
        sink_(problem, user_);
    }
    held_.clear();
}

// For failures that belong to no element being parsed: name and position come from the caller, and
// currentElement is not read. It shares the slot with NoteFailure, so here too an earlier failure
// stays.
void NoteDocumentFailure(ParseContext& context, Status status, std::int32_t line,
                         std::int32_t column, std::string_view element, std::string_view detail) {
    Diagnostic& failure = context.diagnostics.failure;
    if (failure.status != kOk) {
        return;
    }
    // Starts from a fresh record, so that fields not set below hold their defaults.
    failure = Diagnostic{};
    failure.status = status;
    failure.element = std::string(element);
    failure.line = line;
    failure.column = column;
    failure.detail = std::string(detail);
}

}  // namespace svgf
