/*
 * Parses, prints and copies XML elements by walking tables of member rows, so that the same
 * routines serve any element class that an ElementInfo describes. Reading goes from ReadDocument
 * or ReadAnyRoot to ReadElement, which creates the element and has its attributes, content and end
 * tag read, and which content rows call again for nested elements. The context carries the
 * position and the first error through all of this; once an error is recorded, ReadElement drops
 * its element and returns null, and so does each caller up to the root. Printing and copying use
 * the same rows, so a change to a row affects all three. The parent's slots own the children,
 * while the parent and sibling pointers in xmlBBase only link them.
 */
#include "xmlbind/xmlb_element.h"

#include <bitset>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "xmlbind/xmlb_text.h"

namespace kestrova {
namespace {

// Limits the attribute rows of an element and also the content rows of a permutation, because Seen
// is indexed by row number in both and MatchAttributeName holds a pointer for each attribute row.
// Raise it before a table grows past it.
constexpr std::size_t kMaxAttributes = 32;
using Seen = std::bitset<kMaxAttributes>;

// Covers ASCII only and does not depend on the locale. The 0 read beyond the end of the document
// is neither letter nor digit, so loops that run on this test stop there.
bool IsAlnum(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The row's accessor gives an untyped pointer, and the cast is right only if the row's kind
// matches the member's type; the switches on kind below ensure that. The const_cast lets one
// accessor serve reading and writing, so a caller that holds a const element must only read
// through the result.
std::optional<std::string>& TextOf(const MemberRow& row, const xmlBBase& element) {
    return *static_cast<std::optional<std::string>*>(row.value(const_cast<xmlBBase&>(element)));
}
double& RealOf(const MemberRow& row, const xmlBBase& element) {
    return *static_cast<double*>(row.value(const_cast<xmlBBase&>(element)));
}
std::int32_t& IntOf(const MemberRow& row, const xmlBBase& element) {
    return *static_cast<std::int32_t*>(row.value(const_cast<xmlBBase&>(element)));
}
xmlBChildSlot& ChildOf(const MemberRow& row, const xmlBBase& element) {
    return *static_cast<xmlBChildSlot*>(row.value(const_cast<xmlBBase&>(element)));
}
xmlBListSlot& ListOf(const MemberRow& row, const xmlBBase& element) {
    return *static_cast<xmlBListSlot*>(row.value(const_cast<xmlBBase&>(element)));
}
// A row without a flag accessor counts as not flagged, so such a row under Written::kWhenFlag is
// not printed.
bool FlagOf(const MemberRow& row, const xmlBBase& element) {
    return row.flag && *row.flag(const_cast<xmlBBase&>(element));
}
void SetFlag(const MemberRow& row, xmlBBase& element) {
    if (row.flag) *row.flag(element) = true;
}
// These are the kinds whose member is a double. IsWritten relies on this to choose between RealOf
// and IntOf, so a new real kind must be added here too.
bool IsReal(MemberKind kind) {
    return kind == MemberKind::kReal || kind == MemberKind::kRealChild || kind == MemberKind::kRealValue;
}
/// Zero and not-a-number both stand for a real that was never given.
bool IsNonZero(double value) {
    // Both comparisons are false for not-a-number, whereas a plain test against 0.0 with != would
    // let it through as non-zero.
    return value < 0.0 || value > 0.0;
}
/// A real written whatever its value: not-a-number as the zero it stands for, since it has no text that reads back.
void PutRealAlways(xmlBBuffer& buffer, double value) {
    buffer.PutDouble(std::isnan(value) ? 0.0 : value);
}

void ExpectChar(xmlBContext<std::string>& context, char c) {
    // CurrentChar gives 0 to 255, while char may be signed: the byte 0xE9 would be -23 without the
    // cast and never equal 233. On a mismatch the position stays at the unexpected character.
    if (context.CurrentChar() == static_cast<unsigned char>(c)) {
        context.Advance();
    } else {
        context.Error(fmt::format("Char expected: {}\n", c));
    }
}

/// The opening quote, consumed; 0 when there is none.
char OpenQuote(xmlBContext<std::string>& context) {
    const int quote = context.CurrentChar();
    if (quote != '"' && quote != '\'') {
        context.Error("Quote expected");
        return 0;
    }
    context.Advance();
    // The caller keeps this character and expects the same one after the value, so a value opened
    // with ' may hold a " and the other way round.
    return static_cast<char>(quote);
}

/// Walks the names letter by letter, consuming each letter that some name still shares; the name counts only when
/// '=' follows it directly. Letters consumed on a failed try stay consumed.
const MemberRow* MatchAttributeName(std::span<const MemberRow> rows, xmlBContext<std::string>& context) {
    std::array<const MemberRow*, kMaxAttributes> candidates{};
    std::size_t count = 0;
    for (const MemberRow& row : rows) candidates[count++] = &row;
    for (std::size_t letter = 0;; ++letter) {
        // One name is left and at least its first letter has matched, so the rest can be compared
        // in one go. The letter index is at most the name's length here, because a name that ended
        // in '=' has already returned, so substr stays in range.
        if (count == 1 && letter > 0) {
            const std::string_view rest = candidates[0]->name.substr(letter);
            const int start = context.GetPos();
            if (context.MatchString(rest) && context.CurrentChar() == '=') {
                context.Advance();
                return candidates[0];
            }
            // Goes back only to where the rest of the name began, not to the first letter;
            // ReadAttributes does the full rewind where the schema asks for it.
            context.SetPos(start);
            return nullptr;
        }
        const int c = context.CurrentChar();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = candidates[i]->name;
            // A name that has ended wants '=' next, which separates names where one begins
            // another. With "id" and "idref", both survive 'i' and 'd'; then '=' keeps only "id",
            // and 'r' keeps only "idref", whose remaining "ef" is compared as a whole.
            const int wanted = letter < name.size() ? static_cast<unsigned char>(name[letter]) : '=';
            if (wanted == c) candidates[kept++] = candidates[i];
        }
        count = kept;
        if (count == 0) return nullptr;
        context.Advance();
        context.CheckNotEnd();
        // '=' was matched, so the first candidate left is a name that ended here. The '=' is
        // consumed already, and the caller continues at the quote.
        if (c == '=') return candidates[0];
    }
}

/// An attribute of another name: passed over with its value, whatever that holds.
void SkipUnknownAttribute(xmlBContext<std::string>& context) {
    context.SkipTo('=');
    context.Advance();
    // White space may stand between '=' and the quote of an unknown attribute; for a known one
    // ReadAttributes wants the quote directly after '='.
    context.SkipMisc();
    if (context.HasError()) return;
    const char quote = OpenQuote(context);
    if (context.HasError()) return;
    context.SkipTo(quote);
    // Confirms that the closing quote was really found: at the end of the document the current
    // character is 0 and this records the error.
    ExpectChar(context, quote);
    context.SkipMisc();
}

void SkipUnknownAttributes(xmlBContext<std::string>& context) {
    context.SkipMisc();
    while (!context.HasError() && IsAlnum(context.CurrentChar())) SkipUnknownAttribute(context);
}

void ReadAttributeValue(const MemberRow& row, xmlBBase& element, xmlBContext<std::string>& context, char quote) {
    switch (row.kind) {
        case MemberKind::kText: TextOf(row, element) = DecodeAttributeText(context.ReadAttributeText(-1, quote)); break;
        case MemberKind::kReal: RealOf(row, element) = context.ReadDouble(); break;
        case MemberKind::kInt: IntOf(row, element) = context.ReadInt(); break;
        case MemberKind::kCodeAttribute: IntOf(row, element) = row.code->parse(context); break;
        // A fixed character is only checked, since there is no member to store it in, so the flag
        // is not touched either.
        case MemberKind::kFixed: ExpectChar(context, row.fixed); return;
        default: return;
    }
    SetFlag(row, element);
}

bool ReadAttributes(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context, Seen& seen) {
    for (;;) {
        const int start = context.GetPos();
        const MemberRow* row = MatchAttributeName(info.attributes, context);
        if (!row) {
            // With this schema setting an unknown name is judged and skipped from its first
            // letter; without it, from the first letter that no known name shared.
            if (info.schema.skipsUnknownNamesWhole && !context.HasError()) context.SetPos(start);
            // No letter or digit here means that the attribute list has ended, which is success
            // unless an error was recorded. The caller then looks for ">" or "/>".
            if (context.HasError() || !IsAlnum(context.CurrentChar())) return !context.HasError();
            SkipUnknownAttribute(context);
            if (context.HasError()) return false;
            continue;
        }
        // Works because MatchAttributeName returns a pointer into info.attributes itself, not to a
        // copy. The index is the one ParseElement uses when it looks for missing mandatory
        // attributes.
        const auto index = static_cast<std::size_t>(row - info.attributes.data());
        if (seen[index]) {
            context.Error(fmt::format("Duplicate attribute: {}", row->name));
            return false;
        }
        seen.set(index);
        const char quote = OpenQuote(context);
        if (context.HasError()) return false;
        ReadAttributeValue(*row, element, context, quote);
        if (context.HasError()) return false;
        ExpectChar(context, quote);
        // Leaves the position at the next name or at the end of the start tag, which is where the
        // next round must begin.
        context.SkipMisc();
        if (context.HasError()) return false;
    }
}

/// "<tag" must stand here, followed by no letter or digit.
bool ExpectTag(std::string_view tag, xmlBContext<std::string>& context) {
    if (!context.MatchString(tag)) {
        context.Error(fmt::format("String expected: {}\n", tag));
        return false;
    }
    // Without this check the tag "<pos" would also accept "<position", since MatchString compares
    // only the tag's own characters.
    if (IsAlnum(context.CurrentChar())) {
        context.Error("White space expected after TAG");
        return false;
    }
    return true;
}

/// The value of a child element, read just after its start tag's ">".
void ReadChildValue(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                    xmlBContext<std::string>& context) {
    switch (row.kind) {
        case MemberKind::kTextChild: {
            std::optional<std::string> text = schema.readText(context);
            // The text is stored only when it was read without error. No white space is skipped
            // before it, unlike the other kinds here, because it belongs to the text.
            if (!context.HasError()) TextOf(row, element) = std::move(text);
            return;
        }
        case MemberKind::kIntChild:
            context.SkipMisc();
            IntOf(row, element) = context.ReadInt();
            return;
        case MemberKind::kRealChild:
            // A flagged real counts as given once its start tag is closed, whatever its content.
            SetFlag(row, element);
            context.SkipMisc();
            RealOf(row, element) = context.ReadDouble();
            return;
        case MemberKind::kCodeChild:
            context.SkipMisc();
            // ReadInt and ReadDouble do nothing once an error is recorded, but the code parser is
            // a function of the row's own, so the check is made here before calling it.
            if (!context.HasError()) IntOf(row, element) = row.code->parse(context);
            return;
        default: return;
    }
}

/// After a child's tag: passes over its attributes; true when its content follows, false after "/>" or an error.
/// A child that may not be empty must have content and its end tag.
bool OpenChild(xmlBContext<std::string>& context, bool may_be_empty = true) {
    SkipUnknownAttributes(context);
    if (context.HasError()) return false;
    // When the child may not be empty, a '/' falls through to the check for '>' below and is
    // recorded as an error there.
    if (may_be_empty && context.CurrentChar() == '/') {
        context.Advance();
        ExpectChar(context, '>');
        return false;
    }
    ExpectChar(context, '>');
    return !context.HasError();
}

/// A child holding one value, after its tag: "/>" or empty content leave it unset.
void ReadTextChild(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                   xmlBContext<std::string>& context) {
    // Where the schema does not let a number stand as "/>", only a text may.
    if (!OpenChild(context, row.kind == MemberKind::kTextChild || schema.emptyNumberChildren)) return;
    ReadChildValue(row, schema, element, context);
    context.SkipMisc();
    if (context.HasError()) return;
    // The end tag is held complete with its ">", while row.tag stops before it, so that attributes
    // can be passed over in between.
    if (!context.MatchString(row.endTag)) context.Error(fmt::format("String expected: {}\n", row.endTag));
}

/// A wrapper of repeated items, after its tag: "/>" or no items leave the list uncreated.
void ReadWrapper(const MemberRow& row, xmlBBase& element, xmlBContext<std::string>& context) {
    if (!OpenChild(context)) return;
    context.SkipMisc();
    const ElementInfo& item = row.element();
    // The loop stops at the first thing that is not an item. Only the wrapper's end tag is
    // accepted after that, so an element of another name inside the wrapper is an error.
    while (!context.HasError() && context.PeekTag(item.startTag)) {
        std::unique_ptr<xmlBBase> child = ReadElement(item, context);
        if (!child) return;
        ListOf(row, element).Add(element, std::move(child));
        context.SkipMisc();
    }
    if (context.HasError()) return;
    if (!context.MatchString(row.endTag)) context.Error(fmt::format("String expected: {}\n", row.endTag));
}

/// The element's own content as one value.
void ReadOwnValue(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                  xmlBContext<std::string>& context) {
    switch (row.kind) {
        case MemberKind::kTextValue: {
            std::optional<std::string> text = schema.readText(context);
            if (!context.HasError()) TextOf(row, element) = std::move(text);
            return;
        }
        case MemberKind::kRealValue: RealOf(row, element) = context.ReadDouble(); return;
        case MemberKind::kCodeValue:
            if (!context.HasError()) IntOf(row, element) = row.code->parse(context);
            return;
        default: return;
    }
}

void ReadContentRow(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                    xmlBContext<std::string>& context) {
    // For a child with a tag, either value makes a missing tag an error. Lists do not use this and
    // count their items instead.
    const bool required = row.use == Use::kRequired || row.use == Use::kOneOrMore;
    switch (row.kind) {
        case MemberKind::kChild: {
            if (required) {
                if (!ExpectTag(row.tag, context)) return;
            } else if (!context.PeekTag(row.tag)) {
                // An absent optional child is no error: the same position is then offered to the
                // next row.
                return;
            }
            // An empty row.endTag means that the child goes by its own tags. Otherwise the parent
            // names the child, and the name in the row must close it.
            std::unique_ptr<xmlBBase> child = ReadElement(row.element(), context, row.endTag);
            if (!child) return;
            xmlBBase* adopted = child.get();
            // The slot takes ownership before the child is linked. If the slot held an earlier
            // child, that one is destroyed here and takes itself out of the links in its
            // destructor.
            ChildOf(row, element).element = std::move(child);
            element.AdoptChild(adopted);
            SetFlag(row, element);
            return;
        }
        case MemberKind::kList: {
            xmlBListSlot& list = ListOf(row, element);
            int read = 0;
            while (context.PeekTag(row.tag)) {
                std::unique_ptr<xmlBBase> child = ReadElement(row.element(), context);
                if (!child) return;
                list.Add(element, std::move(child));
                ++read;
                // The next PeekTag looks exactly at the position, so white space between items has
                // to be passed first.
                context.SkipMisc();
                if (context.HasError()) return;
            }
            if (read == 0 && row.use == Use::kOneOrMore) context.Error("At least one element expected in repetition");
            return;
        }
        case MemberKind::kTextChild:
        case MemberKind::kIntChild:
        case MemberKind::kRealChild:
        case MemberKind::kCodeChild:
        case MemberKind::kWrapper:
            if (required) {
                if (!ExpectTag(row.tag, context)) return;
            } else if (!context.PeekTag(row.tag)) {
                return;
            }
            if (row.kind == MemberKind::kWrapper) {
                ReadWrapper(row, element, context);
            } else {
                ReadTextChild(row, schema, element, context);
            }
            return;
        case MemberKind::kTextValue:
        case MemberKind::kRealValue:
        case MemberKind::kCodeValue: ReadOwnValue(row, schema, element, context); return;
        default: return;
    }
}

/// The child whose name the text after "<" continues, the longest where one name begins another; null for none.
const MemberRow* MatchChildName(std::span<const MemberRow> rows, const xmlBContext<std::string>& context) {
    // The position is at the '<', which the caller has checked, so the name starts one further on.
    // No length check is needed, as characters beyond the end read as 0.
    const int at = context.GetPos() + 1;
    const MemberRow* found = nullptr;
    for (const MemberRow& row : rows) {
        bool matches = true;
        for (std::size_t i = 0; i < row.name.size() && matches; ++i) {
            matches = context.CharAt(at + static_cast<int>(i)) == static_cast<unsigned char>(row.name[i]);
        }
        // With the names "pos" and "position", the text "<position>" matches both and the longer
        // one wins, so the order of the rows does not matter.
        if (matches && (!found || row.name.size() > found->name.size())) found = &row;
    }
    return found;
}

/// Children in any order, each at most once; then every mandatory one must have come.
void ParsePermutation(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context) {
    Seen seen;
    for (;;) {
        context.SkipMisc();
        if (context.HasError()) return;
        // Anything but a known child ends the loop without an error. ParseElement then expects the
        // end tag at this place and reports what stands there instead.
        if (context.CurrentChar() != '<') break;
        const MemberRow* row = MatchChildName(info.content, context);
        if (!row) break;
        const auto index = static_cast<std::size_t>(row - info.content.data());
        if (seen[index]) {
            // Moves just past the repeated name before the error is recorded: for "<pos" at
            // position 10 that is 10 + 1 + 3 = 14.
            context.SetPos(context.GetPos() + 1 + static_cast<int>(row->name.size()));
            context.Error(fmt::format("Duplicate element in permutation: <{}", row->name));
            return;
        }
        seen.set(index);
        // A list row takes its whole run of adjacent items in this one call, so a second run
        // further on counts as a duplicate.
        ReadContentRow(*row, info.schema, element, context);
        if (context.HasError()) return;
    }
    for (std::size_t i = 0; i < info.content.size(); ++i) {
        if (info.content[i].use == Use::kRequired && !seen[i]) {
            context.Error(fmt::format("Missing mandatory element in permutation: <{} [0]", info.content[i].name));
            return;
        }
    }
    context.SkipMisc();
}

bool IsWritten(const MemberRow& row, const xmlBBase& element) {
    switch (row.written) {
        case Written::kAlways: return true;
        // A text that is set but empty has a value and is therefore written; only one that was
        // never set is left out.
        case Written::kWhenSet: return TextOf(row, element).has_value();
        case Written::kWhenNonZero:
            if (IsReal(row.kind)) return IsNonZero(RealOf(row, element));
            return IntOf(row, element) != 0;
        case Written::kWhenFlag:
            // For a text attribute the flag alone is not enough, because there must also be a text
            // to print.
            return FlagOf(row, element) && (row.kind != MemberKind::kText || TextOf(row, element).has_value());
        case Written::kWhenNonZeroAndFlag: return FlagOf(row, element) && IsNonZero(RealOf(row, element));
        // The tag appears in either case; PrintContentRow chooses between the value and "/>".
        case Written::kValueOrEmptyTag: return true;
    }
    return false;
}

void PrintAttribute(const MemberRow& row, const xmlBBase& element, xmlBBuffer& buffer) {
    buffer.PutChar(' ');
    buffer.PutString(row.name);
    buffer.PutString("=\"");
    switch (row.kind) {
        case MemberKind::kText:
            // An unset text that is written always gives an attribute with an empty value, since
            // the name and quotes are printed around this.
            if (const std::optional<std::string>& text = TextOf(row, element)) PutAttributeText(buffer, *text);
            break;
        case MemberKind::kReal: buffer.PutDouble(RealOf(row, element)); break;
        case MemberKind::kInt: buffer.PutString(fmt::format_int(IntOf(row, element)).c_str()); break;
        case MemberKind::kCodeAttribute: buffer.PutString(row.code->text(IntOf(row, element))); break;
        case MemberKind::kFixed: buffer.PutChar(row.fixed); break;
        default: break;
    }
    buffer.PutChar('"');
}

/// The value of a child element or of the element's own content.
void PrintValue(const MemberRow& row, const SchemaInfo& schema, const xmlBBase& element, xmlBBuffer& buffer) {
    switch (row.kind) {
        case MemberKind::kTextChild:
        case MemberKind::kTextValue:
            if (const std::optional<std::string>& text = TextOf(row, element)) schema.putText(buffer, *text);
            return;
        case MemberKind::kIntChild: buffer.PutString(fmt::format_int(IntOf(row, element)).c_str()); return;
        case MemberKind::kRealChild:
        case MemberKind::kRealValue: PutRealAlways(buffer, RealOf(row, element)); return;
        case MemberKind::kCodeChild:
        case MemberKind::kCodeValue: buffer.PutString(row.code->text(IntOf(row, element))); return;
        default: return;
    }
}

// The written column is consulted for child elements that hold one value and, as far as the flag
// goes, for single children. Lists, wrappers and the element's own value are printed without it.
void PrintContentRow(const MemberRow& row, const SchemaInfo& schema, const xmlBBase& element, xmlBBuffer& buffer) {
    switch (row.kind) {
        case MemberKind::kChild: {
            // Without the flag the child is left out even if the slot holds one.
            if (row.written == Written::kWhenFlag && !FlagOf(row, element)) return;
            const xmlBBase* child = ChildOf(row, element).element.get();
            // With no end tag in the row the child prints itself under its own tags; otherwise it
            // is printed under the names the parent gives it.
            if (row.endTag.empty()) {
                if (child) child->Print(buffer);
            } else if (child) {
                PrintElement(row.element(), *child, buffer, row.tag, row.endTag);
            } else if (row.use == Use::kRequired) {
                // A mandatory child that the parent names is there even when it was never set.
                buffer.PutString(row.tag);
                buffer.PutChar('>');
                buffer.PutString(row.endTag);
            }
            return;
        }
        case MemberKind::kWrapper: {
            const xmlBListSlot& list = ListOf(row, element);
            // Prints no empty wrapper, which matches reading, where a wrapper without items leaves
            // the list uncreated.
            if (list.items.empty()) return;
            buffer.PutString(row.tag);
            buffer.PutChar('>');
            for (const std::unique_ptr<xmlBBase>& child : list.items) xmlBBase::PrintChain(*child, buffer);
            buffer.PutString(row.endTag);
            return;
        }
        case MemberKind::kList:
            for (const std::unique_ptr<xmlBBase>& child : ListOf(row, element).items) {
                xmlBBase::PrintChain(*child, buffer);
            }
            return;
        case MemberKind::kTextChild:
        case MemberKind::kIntChild:
        case MemberKind::kRealChild:
        case MemberKind::kCodeChild: {
            if (!IsWritten(row, element)) return;
            buffer.PutString(row.tag);
            // Reached only with a real member, as RealOf requires. Zero without the flag gives
            // "/>", zero with the flag is printed as a value, and 2.5 is printed as a value with
            // or without the flag.
            if (row.written == Written::kValueOrEmptyTag && !FlagOf(row, element) && !IsNonZero(RealOf(row, element))) {
                buffer.PutString("/>");  // reads back as not given
                return;
            }
            buffer.PutChar('>');
            PrintValue(row, schema, element, buffer);
            buffer.PutString(row.endTag);
            return;
        }
        case MemberKind::kTextValue:
        case MemberKind::kRealValue:
        case MemberKind::kCodeValue: PrintValue(row, schema, element, buffer); return;
        default: return;
    }
}

void CopyMember(const MemberRow& row, const xmlBBase& from, xmlBBase& to) {
    // The flag is copied apart from the value, so a zero that was given stays distinct from one
    // that was not.
    if (row.flag) *row.flag(to) = FlagOf(row, from);
    switch (row.kind) {
        case MemberKind::kText:
        case MemberKind::kTextChild:
        case MemberKind::kTextValue: TextOf(row, to) = TextOf(row, from); return;
        case MemberKind::kReal:
        case MemberKind::kRealChild:
        case MemberKind::kRealValue: RealOf(row, to) = RealOf(row, from); return;
        case MemberKind::kInt:
        case MemberKind::kIntChild:
        case MemberKind::kCodeChild:
        case MemberKind::kCodeAttribute:
        case MemberKind::kCodeValue: IntOf(row, to) = IntOf(row, from); return;
        case MemberKind::kChild: {
            // A copied single child is set, not adopted.
            const xmlBBase* child = ChildOf(row, from).element.get();
            ChildOf(row, to).element = child ? child->Clone() : nullptr;
            return;
        }
        case MemberKind::kList:
        case MemberKind::kWrapper:
            for (const std::unique_ptr<xmlBBase>& child : ListOf(row, from).items) {
                // Each item is cloned in turn, and the clone is handed to the target's list with
                // the target as its parent element, so the two trees share no items.
                ListOf(row, to).Add(to, child->Clone());
            }
            return;
        case MemberKind::kFixed: return;
    }
}

}  // namespace

xmlBBase::~xmlBBase() {
    // Children owned by members of a derived class are destroyed before this body runs and have
    // unlinked themselves by then. Those still linked are owned elsewhere and may outlive this
    // element, so they must not keep a pointer to it.
    Unlink();
    for (xmlBBase* child = firstChild_; child; child = child->nextSibling_) child->parent_ = nullptr;
}

void xmlBBase::Unlink() {
    // Having no parent means being in no sibling list, so there is nothing to undo and a second
    // call does no harm.
    if (!parent_) return;
    if (previousSibling_) {
        previousSibling_->nextSibling_ = nextSibling_;
    } else {
        // Only the first child has no previous sibling, so the parent's head pointer must move on
        // to the next one.
        parent_->firstChild_ = nextSibling_;
    }
    if (nextSibling_) nextSibling_->previousSibling_ = previousSibling_;
    parent_ = nullptr;
    nextSibling_ = nullptr;
    previousSibling_ = nullptr;
}

void xmlBBase::AdoptChild(xmlBBase* child) {
    // An element that has others chained behind it is not adopted, nor is an element by itself.
    if (!child || child->chain || child == this) return;
    // Takes the child out of its former parent's list first; otherwise that list would run on into
    // this one.
    child->Unlink();
    child->parent_ = this;
    // Children are put at the front: adopting A and then B gives the order B, A. Printing does not
    // depend on this, as it follows the rows and slots.
    child->nextSibling_ = firstChild_;
    if (firstChild_) firstChild_->previousSibling_ = child;
    firstChild_ = child;
}

void xmlBBase::PrintChain(const xmlBBase& element, xmlBBuffer& buffer) {
    for (const xmlBBase* link = &element; link; link = link->chain) link->Print(buffer);
}

void xmlBBase::ClearLinks() {
    Unlink();
    for (xmlBBase* child = firstChild_; child;) {
        // The next sibling must be read before the child's links are cleared, or the walk would
        // end after the first child. The children are only unlinked here, not destroyed.
        xmlBBase* next = child->nextSibling_;
        child->parent_ = nullptr;
        child->nextSibling_ = nullptr;
        child->previousSibling_ = nullptr;
        child = next;
    }
    firstChild_ = nullptr;
    chain = nullptr;
}

void ParseElement(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context,
                  std::string_view endTag) {
    context.SkipMisc();
    if (context.HasError()) return;
    Seen seen;
    if (!ReadAttributes(info, element, context, seen)) return;
    for (std::size_t i = 0; i < info.attributes.size(); ++i) {
        // Attributes may come in any order, so the missing ones can be found only after all have
        // been read. The label in the message tells which element lacks the attribute.
        if (info.attributes[i].use == Use::kRequired && !seen[i]) {
            context.Error(fmt::format("Mandatory attribute missing: {} in {}", info.attributes[i].name, info.label));
            return;
        }
    }
    context.SkipMisc();
    if (context.HasError()) return;
    // An element closed by "/>" is finished here: its content rows are not run and no end tag is
    // expected.
    if (info.reads == EndForm::kEmptyOrContent && context.CurrentChar() == '/') {
        context.Advance();
        ExpectChar(context, '>');
        return;
    }
    ExpectChar(context, '>');
    if (context.HasError()) return;
    element.ParseContent(context);
    context.SkipMisc();
    if (context.HasError()) return;
    // A parent that names the child passes the end tag to match; otherwise the element's own
    // applies.
    const std::string_view end = endTag.empty() ? info.endTag : endTag;
    if (!context.MatchString(end)) context.Error(fmt::format("String expected: {}\n", end));
}

void ParseElementContent(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context) {
    // In a permutation the document's order is free; otherwise the rows below are tried once each
    // in table order, and an optional row that does not match leaves the position to the next.
    if (info.permutation) {
        ParsePermutation(info, element, context);
        return;
    }
    for (const MemberRow& row : info.content) {
        // Text content starts right after the start tag: its white space belongs to it.
        if (row.kind != MemberKind::kTextValue) context.SkipMisc();
        if (context.HasError()) return;
        ReadContentRow(row, info.schema, element, context);
        if (context.HasError()) return;
    }
    context.SkipMisc();
}

void PrintElement(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer, std::string_view startTag,
                  std::string_view endTag) {
    // The two tags go together: without an end tag, the start tag passed in is replaced as well.
    if (endTag.empty()) {
        startTag = info.startTag;
        endTag = info.endTag;
    }
    if (info.prolog) {
        // Prints back, unchanged, the text that ReadRoot kept from before the root's start tag; an
        // element without such text prints nothing here.
        if (const std::optional<std::string>* prolog = info.prolog(const_cast<xmlBBase&>(element)); *prolog) {
            buffer.PutString(**prolog);
        }
    }
    buffer.PutString(startTag);
    for (const MemberRow& row : info.attributes) {
        if (IsWritten(row, element)) PrintAttribute(row, element, buffer);
    }
    if (info.printsEmpty) {
        buffer.PutString("/>");
        element.PrintContent(buffer);
        return;
    }
    buffer.PutChar('>');
    element.PrintContent(buffer);
    buffer.PutString(endTag);
}

void PrintElementContent(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer) {
    // Children come out in table order, so a permutation that was read in another order is printed
    // in the order of its rows.
    for (const MemberRow& row : info.content) PrintContentRow(row, info.schema, element, buffer);
}

std::unique_ptr<xmlBBase> CloneElement(const ElementInfo& info, const xmlBBase& element) {
    std::unique_ptr<xmlBBase> copy = info.create();
    if (!copy) {
        std::fputs(fmt::format("Warning!!! Cannot allocate an instance of {}\n", info.className).c_str(), stdout);
        return nullptr;
    }
    CloneElementInto(info, element, *copy);
    return copy;
}

bool CloneElementInto(const ElementInfo& info, const xmlBBase& element, xmlBBase& target) {
    // The row accessors are made for one element class, so both elements must be of the same type.
    // Copying an element onto itself is refused too, because clearing the links below would strip
    // the source.
    if (target.TypeCode() != element.TypeCode() || &target == &element) return false;
    // Has to come before the copying, which links new list items into the target; afterwards it
    // would cut those off again.
    target.ClearLinks();
    for (const MemberRow& row : info.attributes) CopyMember(row, element, target);
    for (const MemberRow& row : info.content) CopyMember(row, element, target);
    if (info.prolog) *info.prolog(target) = *info.prolog(const_cast<xmlBBase&>(element));
    return true;
}

std::unique_ptr<xmlBBase> ReadElement(const ElementInfo& info, xmlBContext<std::string>& context,
                                      std::string_view endTag) {
    if (!context.EnterElement()) {
        // The refused element was counted too, so it is left again to keep the depth in step with
        // the elements still open.
        context.LeaveElement();
        return nullptr;
    }
    std::unique_ptr<xmlBBase> element = info.create();
    if (!element) {
        // Out of memory: the element fails, so that its parent and the document fail with it rather than read on
        // with the element missing.
        context.Error(fmt::format("Cannot allocate an instance of {}", info.className));
    } else if (endTag.empty()) {
        element->Parse(context);
    } else {
        // The parent's tag has been consumed, so parsing starts at the attributes and is given the
        // parent's end tag to close with.
        ParseElement(info, *element, context, endTag);
    }
    context.LeaveElement();
    // Looks at the context rather than at the element, so a half-read element is destroyed here
    // and not returned.
    if (context.HasError()) return nullptr;
    return element;
}

std::unique_ptr<xmlBBase> ReadRoot(const ElementInfo& info, xmlBContext<std::string>& context, int start, int rootAt) {
    std::unique_ptr<xmlBBase> root = ReadElement(info, context);
    // Keeps what stood before the root so that it can be printed again. With start 0 and the
    // root's '<' at 40, these are the 40 characters from 0 to 39; with nothing before the root,
    // the prolog stays unset.
    if (root && start < rootAt && info.prolog) *info.prolog(*root) = context.Substring(start, rootAt - start);
    return root;
}

std::unique_ptr<xmlBBase> ReadAnyRoot(xmlBContext<std::string>& context,
                                      const ElementInfo* (*identify)(xmlBContext<std::string>& context),
                                      std::string_view noElement) {
    // Taken before SkipMisc, so that whatever it passes over becomes the root's prolog.
    const int start = context.GetPos();
    context.SkipMisc();
    if (context.HasError()) return nullptr;
    const int rootAt = context.GetPos();
    if (context.CurrentChar() != '<') {
        context.Error(noElement);
        return nullptr;
    }
    context.Advance();
    context.CheckNotEnd();
    // Called just after the '<'. It has to leave the position behind the root's name, because
    // ReadRoot goes on reading from there.
    const ElementInfo* root = identify(context);
    if (!root || context.HasError()) return nullptr;
    return ReadRoot(*root, context, start, rootAt);
}

std::unique_ptr<xmlBBase> ReadDocument(const ElementInfo& info, xmlBContext<std::string>& context) {
    const int start = context.GetPos();
    context.SkipMisc();
    if (context.HasError()) return nullptr;
    const int rootAt = context.GetPos();
    // Consumes the start tag up to the end of its name, so that ReadRoot begins at the attributes,
    // just as it does after identify in ReadAnyRoot.
    if (!ExpectTag(info.startTag, context)) return nullptr;
    return ReadRoot(info, context, start, rootAt);
}

}  // namespace kestrova
