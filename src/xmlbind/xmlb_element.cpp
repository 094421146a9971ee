#include "xmlbind/xmlb_element.h"

#include <bitset>
#include <cstdio>

#include <fmt/format.h>

#include "xmlbind/xmlb_text.h"

namespace kestrova {
namespace {

constexpr std::size_t kMaxAttributes = 32;
using Seen = std::bitset<kMaxAttributes>;

bool IsAlnum(int c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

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
bool FlagOf(const MemberRow& row, const xmlBBase& element) {
    return row.flag && *row.flag(const_cast<xmlBBase&>(element));
}
void SetFlag(const MemberRow& row, xmlBBase& element) {
    if (row.flag) *row.flag(element) = true;
}

void ExpectChar(xmlBContext<std::string>& context, char c) {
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
    return static_cast<char>(quote);
}

/// Walks the names letter by letter, consuming each letter that some name still shares; the name counts only when
/// '=' follows it directly. Letters consumed on a failed try stay consumed.
const MemberRow* MatchAttributeName(std::span<const MemberRow> rows, xmlBContext<std::string>& context) {
    std::array<const MemberRow*, kMaxAttributes> candidates{};
    std::size_t count = 0;
    for (const MemberRow& row : rows) candidates[count++] = &row;
    for (std::size_t letter = 0;; ++letter) {
        if (count == 1 && letter > 0) {
            const std::string_view rest = candidates[0]->name.substr(letter);
            const int start = context.GetPos();
            if (context.MatchString(rest) && context.CurrentChar() == '=') {
                context.Advance();
                return candidates[0];
            }
            context.SetPos(start);
            return nullptr;
        }
        const int c = context.CurrentChar();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string_view name = candidates[i]->name;
            const int wanted = letter < name.size() ? static_cast<unsigned char>(name[letter]) : '=';
            if (wanted == c) candidates[kept++] = candidates[i];
        }
        count = kept;
        if (count == 0) return nullptr;
        context.Advance();
        context.CheckNotEnd();
        if (c == '=') return candidates[0];
    }
}

/// An attribute of another name: passed over with its value, whatever that holds.
void SkipUnknownAttribute(xmlBContext<std::string>& context) {
    context.SkipTo('=');
    context.Advance();
    context.SkipMisc();
    if (context.HasError()) return;
    const char quote = OpenQuote(context);
    if (context.HasError()) return;
    context.SkipTo(quote);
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
        case MemberKind::kFixed: ExpectChar(context, row.fixed); return;
        default: return;
    }
    SetFlag(row, element);
}

bool ReadAttributes(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context, Seen& seen) {
    for (;;) {
        const MemberRow* row = MatchAttributeName(info.attributes, context);
        if (!row) {
            if (context.HasError() || !IsAlnum(context.CurrentChar())) return !context.HasError();
            SkipUnknownAttribute(context);
            if (context.HasError()) return false;
            continue;
        }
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
        context.SkipMisc();
        if (context.HasError()) return false;
    }
}

/// "<tag" must stand here, followed by no letter or digit.
bool ExpectTag(std::string_view tag, xmlBContext<std::string>& context) {
    if (!context.ExpectString(tag)) return false;
    if (IsAlnum(context.CurrentChar())) {
        context.Error("White space expected after TAG");
        return false;
    }
    return true;
}

/// A child of text alone, after its tag: attributes are passed over; "/>" or empty content leave a text absent. A
/// number has content and its end tag.
void ReadTextChild(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                   xmlBContext<std::string>& context) {
    SkipUnknownAttributes(context);
    if (context.HasError()) return;
    if (row.kind == MemberKind::kTextChild && context.CurrentChar() == '/') {
        context.Advance();
        ExpectChar(context, '>');
        return;
    }
    ExpectChar(context, '>');
    if (context.HasError()) return;
    if (row.kind == MemberKind::kTextChild) {
        std::optional<std::string> text = schema.readText(context);
        if (context.HasError()) return;
        TextOf(row, element) = std::move(text);
    } else {
        context.SkipMisc();
        IntOf(row, element) = context.ReadInt();
    }
    context.SkipMisc();
    if (context.HasError()) return;
    context.ExpectString(row.endTag);
}

void ReadContentRow(const MemberRow& row, const SchemaInfo& schema, xmlBBase& element,
                    xmlBContext<std::string>& context) {
    const bool required = row.use == Use::kRequired || row.use == Use::kOneOrMore;
    switch (row.kind) {
        case MemberKind::kChild: {
            if (required) {
                if (!ExpectTag(row.tag, context)) return;
            } else if (!context.PeekTag(row.tag)) {
                return;
            }
            std::unique_ptr<xmlBBase> child = ReadElement(row.element(), context);
            if (!child) return;
            xmlBBase* adopted = child.get();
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
                context.SkipMisc();
                if (context.HasError()) return;
            }
            if (read == 0 && row.use == Use::kOneOrMore) context.Error("At least one element expected in repetition");
            return;
        }
        case MemberKind::kTextChild:
        case MemberKind::kIntChild:
            if (required) {
                if (!ExpectTag(row.tag, context)) return;
            } else if (!context.PeekTag(row.tag)) {
                return;
            }
            ReadTextChild(row, schema, element, context);
            return;
        default: return;
    }
}

bool IsWritten(const MemberRow& row, const xmlBBase& element) {
    switch (row.written) {
        case Written::kAlways: return true;
        case Written::kWhenSet: return TextOf(row, element).has_value();
        case Written::kWhenNonZero:
            if (row.kind == MemberKind::kReal) return RealOf(row, element) < 0.0 || RealOf(row, element) > 0.0;
            return IntOf(row, element) != 0;
        case Written::kWhenFlag:
            return FlagOf(row, element) && (row.kind != MemberKind::kText || TextOf(row, element).has_value());
    }
    return false;
}

void PrintAttribute(const MemberRow& row, const xmlBBase& element, xmlBBuffer& buffer) {
    buffer.PutChar(' ');
    buffer.PutString(row.name);
    buffer.PutString("=\"");
    switch (row.kind) {
        case MemberKind::kText:
            if (const std::optional<std::string>& text = TextOf(row, element)) PutAttributeText(buffer, *text);
            break;
        case MemberKind::kReal: buffer.PutDouble(RealOf(row, element)); break;
        case MemberKind::kInt: buffer.PutString(fmt::format_int(IntOf(row, element)).c_str()); break;
        case MemberKind::kFixed: buffer.PutChar(row.fixed); break;
        default: break;
    }
    buffer.PutChar('"');
}

void PrintContentRow(const MemberRow& row, const SchemaInfo& schema, const xmlBBase& element, xmlBBuffer& buffer) {
    switch (row.kind) {
        case MemberKind::kChild:
            if (row.written == Written::kWhenFlag && !FlagOf(row, element)) return;
            if (const xmlBBase* child = ChildOf(row, element).element.get()) child->Print(buffer);
            return;
        case MemberKind::kList:
            for (const std::unique_ptr<xmlBBase>& child : ListOf(row, element).items) {
                xmlBBase::PrintChain(*child, buffer);
            }
            return;
        case MemberKind::kTextChild:
        case MemberKind::kIntChild: {
            if (!IsWritten(row, element)) return;
            buffer.PutString(row.tag);
            buffer.PutChar('>');
            if (row.kind == MemberKind::kIntChild) {
                buffer.PutString(fmt::format_int(IntOf(row, element)).c_str());
            } else if (const std::optional<std::string>& text = TextOf(row, element)) {
                schema.putText(buffer, *text);
            }
            buffer.PutString(row.endTag);
            return;
        }
        default: return;
    }
}

void CopyMember(const MemberRow& row, const xmlBBase& from, xmlBBase& to) {
    if (row.flag) *row.flag(to) = FlagOf(row, from);
    switch (row.kind) {
        case MemberKind::kText:
        case MemberKind::kTextChild: TextOf(row, to) = TextOf(row, from); return;
        case MemberKind::kReal: RealOf(row, to) = RealOf(row, from); return;
        case MemberKind::kInt:
        case MemberKind::kIntChild: IntOf(row, to) = IntOf(row, from); return;
        case MemberKind::kChild: {
            // A copied single child is set, not adopted.
            const xmlBBase* child = ChildOf(row, from).element.get();
            ChildOf(row, to).element = child ? child->Clone() : nullptr;
            return;
        }
        case MemberKind::kList:
            for (const std::unique_ptr<xmlBBase>& child : ListOf(row, from).items) {
                ListOf(row, to).Add(to, child->Clone());
            }
            return;
        case MemberKind::kFixed: return;
    }
}

}  // namespace

xmlBBase::~xmlBBase() {
    Unlink();
    for (xmlBBase* child = firstChild_; child; child = child->nextSibling_) child->parent_ = nullptr;
}

void xmlBBase::Unlink() {
    if (!parent_) return;
    if (previousSibling_) {
        previousSibling_->nextSibling_ = nextSibling_;
    } else {
        parent_->firstChild_ = nextSibling_;
    }
    if (nextSibling_) nextSibling_->previousSibling_ = previousSibling_;
    parent_ = nullptr;
    nextSibling_ = nullptr;
    previousSibling_ = nullptr;
}

void xmlBBase::AdoptChild(xmlBBase* child) {
    if (!child || child->chain || child == this) return;
    child->Unlink();
    child->parent_ = this;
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
        xmlBBase* next = child->nextSibling_;
        child->parent_ = nullptr;
        child->nextSibling_ = nullptr;
        child->previousSibling_ = nullptr;
        child = next;
    }
    firstChild_ = nullptr;
    chain = nullptr;
}

void ParseElement(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context) {
    context.SkipMisc();
    if (context.HasError()) return;
    Seen seen;
    if (!ReadAttributes(info, element, context, seen)) return;
    for (std::size_t i = 0; i < info.attributes.size(); ++i) {
        if (info.attributes[i].use == Use::kRequired && !seen[i]) {
            context.Error(fmt::format("Mandatory attribute missing: {} in {}", info.attributes[i].name, info.label));
            return;
        }
    }
    context.SkipMisc();
    if (context.HasError()) return;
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
    context.ExpectString(info.endTag);
}

void ParseElementContent(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context) {
    for (const MemberRow& row : info.content) {
        context.SkipMisc();
        if (context.HasError()) return;
        ReadContentRow(row, info.schema, element, context);
        if (context.HasError()) return;
    }
    context.SkipMisc();
}

void PrintElement(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer) {
    if (info.prolog) {
        if (const std::optional<std::string>* prolog = info.prolog(const_cast<xmlBBase&>(element)); *prolog) {
            buffer.PutString(**prolog);
        }
    }
    buffer.PutString(info.startTag);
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
    buffer.PutString(info.endTag);
}

void PrintElementContent(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer) {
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
    if (target.TypeCode() != element.TypeCode() || &target == &element) return false;
    target.ClearLinks();
    for (const MemberRow& row : info.attributes) CopyMember(row, element, target);
    for (const MemberRow& row : info.content) CopyMember(row, element, target);
    if (info.prolog) *info.prolog(target) = *info.prolog(const_cast<xmlBBase&>(element));
    return true;
}

std::unique_ptr<xmlBBase> ReadElement(const ElementInfo& info, xmlBContext<std::string>& context) {
    if (!context.EnterElement()) {
        context.LeaveElement();
        return nullptr;
    }
    std::unique_ptr<xmlBBase> element = info.create();
    if (element) element->Parse(context);
    context.LeaveElement();
    if (context.HasError()) return nullptr;
    return element;
}

std::unique_ptr<xmlBBase> ReadRoot(const ElementInfo& info, xmlBContext<std::string>& context, int start, int rootAt) {
    std::unique_ptr<xmlBBase> root = ReadElement(info, context);
    if (root && start < rootAt && info.prolog) *info.prolog(*root) = context.Substring(start, rootAt - start);
    return root;
}

std::unique_ptr<xmlBBase> ReadDocument(const ElementInfo& info, xmlBContext<std::string>& context) {
    const int start = context.GetPos();
    context.SkipMisc();
    if (context.HasError()) return nullptr;
    const int rootAt = context.GetPos();
    if (!ExpectTag(info.startTag, context)) return nullptr;
    return ReadRoot(info, context, start, rootAt);
}

}  // namespace kestrova
