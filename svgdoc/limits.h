// Hard limits of the document model, each with the reason it exists.
#pragma once

#include <cstddef>
#include <cstdint>

namespace svgf::limits {

// Records of one table: indices are int32 and the conversion counts in int32.
inline constexpr std::int64_t kMaxElements = 0x7FFFFFF0;
// Bytes of one SVG file read into memory: ikRead counts in int32.
inline constexpr std::int64_t kMaxFileBytes = 0x7FFFFFF0;
// Id of a local @font-face reference that the rule reader passes over.
inline constexpr std::size_t kMaxFontFaceLocalId = 39;
// Nesting of rules inside a style sheet that the reader skips over; deeper
// sheets are refused so that a hostile sheet cannot make the scan quadratic.
inline constexpr int kMaxStyleSheetBraceDepth = 64;
// Bytes of entity replacement text that one style attribute may expand:
// each reference applies the declarations again, so a small file could ask for
// gigabytes of declarations.
inline constexpr std::size_t kMaxStyleExpansionBytes = 1u << 20;
// Points of one path or point list: the vector kernel takes no object of
// more, so data asking for more are refused as they are read (-13, as the
// kernel would), before gigabytes are spent on them.
inline constexpr std::int64_t kMaxShapePoints = 16 * 1024 * 1024;
// Bytes of entity replacement text that all the style attributes of one
// document may expand together. Each entity's declarations are split once,
// but applying them still costs work per reference: without a budget for the
// document, thousands of references to a large entity take minutes. 32 times
// the bound of one attribute (about a tenth of a second of work) leaves room
// for drawings that give each of 200,000 shapes a style entity of 160 bytes.
inline constexpr std::size_t kMaxDocumentStyleExpansionBytes = std::size_t{32} << 20;
// Levels of entity references inside replacement text that the full profile
// follows: real files nest two or three, and each level may multiply the
// text, so a few more is all the depth a file needs.
inline constexpr std::int32_t kMaxEntityNestingLevels = 8;
// Bytes of replacement text that entity references in element content may
// parse into elements, for the whole document (the full profile). Markup
// multiplies far more than style text (each byte may become a node), so
// this is an eighth of the style budget: about the tree of a 4 MB drawing.
inline constexpr std::size_t kMaxEntityContentBytes = std::size_t{4} << 20;

// Compounds of one selector: matching a descendant chain costs up to the
// tree's depth per compound, so chains are kept short.
inline constexpr std::size_t kMaxSelectorCompounds = 32;
// Custom properties: each element's set is copied from its parent's when it
// declares one, so sets stay small; a value may grow by substitution, and
// var() fallbacks nest, only so far (a chain of doubling definitions would
// otherwise grow without end).
inline constexpr std::size_t kMaxCustomProperties = 256;
inline constexpr std::size_t kMaxVariableValueBytes = 16 * 1024;
inline constexpr int kMaxVariableNesting = 16;
// All elements' sets together (each declaring element holds what it
// inherits as well, so a deep or wide tree of declarations multiplies them).
inline constexpr std::size_t kMaxCustomPropertyBytes = 16 * 1024 * 1024;
// Rules of all the style sheets of one document: each element is matched
// against the rules that its id, classes and name select.
inline constexpr std::size_t kMaxStyleRules = 100000;
// Steps that matching one element against its candidate rules may take
// (compounds tried, ancestors and siblings visited); past it the remaining
// rules do not match, so that descendant chains cannot make a load take
// depth to the power of the chain's length.
inline constexpr std::int64_t kMaxSelectorStepsPerElement = 1 << 20;
// Steps of matching and declarations applied in the whole document: a small
// file of many universal rules would otherwise apply each of them to every
// element. A declaration applied costs about as much as 16 matching steps;
// the bound is about a second of work (a drawing of 200,000 shapes with five
// declarations each stays within it). Past it no further rule applies (with
// a warning).
inline constexpr std::int64_t kMaxCascadeStepsPerDocument = std::int64_t{1} << 25;
inline constexpr std::int64_t kCascadeStepsPerDeclaration = 16;
// Bytes of a language tag kept for the shaper: registered tags are far
// shorter, and the shaper reads only the first subtags.
inline constexpr std::size_t kMaxLanguageTag = 64;

}  // namespace svgf::limits
