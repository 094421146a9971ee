/// The base of every element class, and the tables that describe a class to the one engine that parses, prints and
/// copies every element alike.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "xmlbind/xmlb_buffer.h"
#include "xmlbind/xmlb_context.h"

namespace kestrova {

/// One element of a document. The element owns its members and children; the parent and sibling links only record
/// which element adopted which, and nothing reads data through them.
class xmlBBase {
public:
    explicit xmlBBase(int typeCode) : typeCode_(typeCode) {}
    xmlBBase(const xmlBBase&) = delete;
    xmlBBase& operator=(const xmlBBase&) = delete;
    /// Leaves the parent's child list, so that no link outlives the element.
    virtual ~xmlBBase();

    /// The element, and for a document's root the prolog first.
    virtual void Print(xmlBBuffer& buffer) const = 0;
    /// A deep copy; null when no instance could be had.
    virtual std::unique_ptr<xmlBBase> Clone() const = 0;
    /// A deep copy into an element of the same class; false for one of another class.
    virtual bool Clone(xmlBBase& target) const = 0;
    /// Reads attributes, content and end tag, from just after the start tag's name. The outcome is the context's
    /// error.
    virtual void Parse(xmlBContext<std::string>& context) = 0;
    virtual void ParseContent(xmlBContext<std::string>& context) = 0;
    virtual void PrintContent(xmlBBuffer& buffer) const = 0;

    /// Links the child under this element, first in its list; takes it out of its former parent's list. An element
    /// on a chain stays where it is.
    void AdoptChild(xmlBBase* child);
    /// The element, then each one on its chain.
    static void PrintChain(const xmlBBase& element, xmlBBuffer& buffer);

    int TypeCode() const { return typeCode_; }
    xmlBBase* Parent() const { return parent_; }
    xmlBBase* NextSibling() const { return nextSibling_; }
    xmlBBase* FirstChild() const { return firstChild_; }
    /// Printed right after this element in a list. Nothing the system builds sets it.
    xmlBBase* chain = nullptr;

    /// Before a copy is filled: it belongs to no list and has no children in its own.
    void ClearLinks();

private:
    void Unlink();

    xmlBBase* parent_ = nullptr;
    xmlBBase* nextSibling_ = nullptr;
    xmlBBase* previousSibling_ = nullptr;
    xmlBBase* firstChild_ = nullptr;
    int typeCode_;
};

/// An element member that holds one child element.
class xmlBChildSlot {
public:
    std::unique_ptr<xmlBBase> element;
};

template <class T>
class xmlBChild : public xmlBChildSlot {
public:
    T* get() const { return static_cast<T*>(element.get()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return element != nullptr; }
    void reset(std::unique_ptr<T> child) { element = std::move(child); }
};

/// An element member that holds a repeated child element, in document order.
class xmlBListSlot {
public:
    void Add(xmlBBase& parent, std::unique_ptr<xmlBBase> child) {
        if (!child) return;
        xmlBBase* added = child.get();
        items.push_back(std::move(child));
        parent.AdoptChild(added);
    }
    int Count() const { return static_cast<int>(items.size()); }

    std::vector<std::unique_ptr<xmlBBase>> items;
};

template <class T>
class xmlBList : public xmlBListSlot {
public:
    /// Null for an index outside the list.
    T* At(int index) const {
        return index >= 0 && index < Count() ? static_cast<T*>(items[static_cast<std::size_t>(index)].get()) : nullptr;
    }
};

struct ElementInfo;

/// What the elements of one schema share: how element text is read and written.
struct SchemaInfo {
    std::optional<std::string> (*readText)(xmlBContext<std::string>& context);
    void (*putText)(xmlBBuffer& buffer, std::string_view text);
    /// An attribute that is not the element's own is passed over from its first letter, rather than from where
    /// matching its name against the element's own gave up.
    bool skipsUnknownNamesWhole = false;
    /// A child holding a number may stand as "/>", leaving it unset; otherwise only a text child may.
    bool emptyNumberChildren = false;
};

/// The texts of a coded value (an enumeration or a boolean): reading one at the read position, and the text of a
/// code. Code 0 means no value.
struct CodeText {
    std::int32_t (*parse)(xmlBContext<std::string>& context);
    std::string_view (*text)(std::int32_t code);
};

enum class MemberKind : std::uint8_t {
    kText,           ///< attribute, std::optional<std::string>
    kReal,           ///< attribute, double
    kInt,            ///< attribute, std::int32_t
    kFixed,          ///< attribute with one fixed character and no member
    kChild,          ///< child element, xmlBChild
    kList,           ///< repeated child element, xmlBList
    kTextChild,      ///< child element of text alone, std::optional<std::string>
    kIntChild,       ///< child element holding an integer, std::int32_t; as "/>" only where the schema allows it
    kRealChild,      ///< child element holding a real, double
    kCodeChild,      ///< child element holding a coded value (CodeText), std::int32_t
    kCodeAttribute,  ///< attribute holding a coded value, std::int32_t
    kWrapper,        ///< child element wrapping repeated items of one class, xmlBList
    kTextValue,      ///< the element's own content as text, std::optional<std::string>
    kRealValue,      ///< the element's own content as a real, double
    kCodeValue,      ///< the element's own content as a coded value, std::int32_t
};

enum class Use : std::uint8_t { kOptional, kRequired, kOneOrMore, kAny };

/// When printing writes an attribute or a child.
enum class Written : std::uint8_t {
    kAlways,
    kWhenSet,
    kWhenNonZero,
    kWhenFlag,
    kWhenNonZeroAndFlag,
    kValueOrEmptyTag,  ///< always: the value when non-zero or its flag is set, else the empty-element tag
};

/// One attribute or child of an element class.
struct MemberRow {
    std::string_view name;    ///< of the attribute, or of the child element
    std::string_view tag;     ///< "<name" for a child
    std::string_view endTag;  ///< "</name>" for a child of a value, a wrapper, or a class named by its parent
    MemberKind kind;
    Use use;
    Written written;
    char fixed;                         ///< the value of a fixed attribute
    void* (*value)(xmlBBase& element);  ///< the member; null for a fixed attribute
    bool* (*flag)(xmlBBase& element);   ///< its presence flag, or null
    const ElementInfo& (*element)();    ///< a child's class
    const CodeText* code;               ///< the texts of a coded value
};

enum class EndForm : std::uint8_t {
    kContent,         ///< only a start tag closed by ">" and an end tag
    kEmptyOrContent,  ///< "/>" as well
};

/// One element class.
struct ElementInfo {
    std::string_view className;
    std::string_view element;
    std::string_view label;  ///< the type name in messages
    std::string_view startTag;
    std::string_view endTag;
    int typeCode;
    EndForm reads;
    bool printsEmpty;
    std::span<const MemberRow> attributes;
    std::span<const MemberRow> content;
    std::optional<std::string>* (*prolog)(xmlBBase& element);  ///< roots only
    std::unique_ptr<xmlBBase> (*create)();
    const SchemaInfo& schema;
    /// The children may come in any order, each at most once.
    bool permutation;
};

// The engine.
/// endTag, when given, is the one the parent chose for an element it names.
void ParseElement(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context,
                  std::string_view endTag = {});
void ParseElementContent(const ElementInfo& info, xmlBBase& element, xmlBContext<std::string>& context);
/// The tags, when given, are the ones the parent chose for an element it names.
void PrintElement(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer, std::string_view startTag = {},
                  std::string_view endTag = {});
void PrintElementContent(const ElementInfo& info, const xmlBBase& element, xmlBBuffer& buffer);
std::unique_ptr<xmlBBase> CloneElement(const ElementInfo& info, const xmlBBase& element);
bool CloneElementInto(const ElementInfo& info, const xmlBBase& element, xmlBBase& target);
/// Creates the element and reads it, from just after its start tag's name, up to its own end tag or the one given;
/// null on an error, with "Cannot allocate an instance of" and the class when there is no memory for it.
std::unique_ptr<xmlBBase> ReadElement(const ElementInfo& info, xmlBContext<std::string>& context,
                                      std::string_view endTag = {});
/// The whole document: what stands before the root becomes its prolog. Null on an error.
std::unique_ptr<xmlBBase> ReadDocument(const ElementInfo& info, xmlBContext<std::string>& context);
/// Whichever root the text holds: identify tells it by the letters after "<", consuming them, or records why not.
/// noElement is the error for a text that does not start with an element.
std::unique_ptr<xmlBBase> ReadAnyRoot(xmlBContext<std::string>& context,
                                      const ElementInfo* (*identify)(xmlBContext<std::string>& context),
                                      std::string_view noElement);
/// The root, read once its tag has been matched, with the prolog from `start` up to `rootAt`.
std::unique_ptr<xmlBBase> ReadRoot(const ElementInfo& info, xmlBContext<std::string>& context, int start, int rootAt);

/// An element class whose table is Self::Info().
template <class Self>
class xmlBElement : public xmlBBase {
public:
    void Print(xmlBBuffer& buffer) const override { PrintElement(Self::Info(), *this, buffer); }
    std::unique_ptr<xmlBBase> Clone() const override { return CloneElement(Self::Info(), *this); }
    bool Clone(xmlBBase& target) const override { return CloneElementInto(Self::Info(), *this, target); }
    void Parse(xmlBContext<std::string>& context) override { ParseElement(Self::Info(), *this, context); }
    void ParseContent(xmlBContext<std::string>& context) override { ParseElementContent(Self::Info(), *this, context); }
    void PrintContent(xmlBBuffer& buffer) const override { PrintElementContent(Self::Info(), *this, buffer); }

protected:
    explicit xmlBElement(int typeCode) : xmlBBase(typeCode) {}
};

namespace xmlb_detail {

template <class C, class M>
C ClassOf(M C::*);

inline void* Erase(std::optional<std::string>* member) {
    return member;
}
inline void* Erase(double* member) {
    return member;
}
inline void* Erase(std::int32_t* member) {
    return member;
}
inline void* Erase(xmlBChildSlot* member) {
    return member;
}
inline void* Erase(xmlBListSlot* member) {
    return member;
}

/// The member of a row, reached from the element's base.
template <auto Member>
void* Slot(xmlBBase& element) {
    using Class = decltype(ClassOf(Member));
    return Erase(&(static_cast<Class&>(element).*Member));
}

template <auto Member>
bool* FlagSlot(xmlBBase& element) {
    using Class = decltype(ClassOf(Member));
    return &(static_cast<Class&>(element).*Member);
}

template <auto Member>
std::optional<std::string>* PrologSlot(xmlBBase& element) {
    using Class = decltype(ClassOf(Member));
    return &(static_cast<Class&>(element).*Member);
}

template <class T>
std::unique_ptr<xmlBBase> Create() {
    return std::unique_ptr<xmlBBase>(new (std::nothrow) T);
}

}  // namespace xmlb_detail
}  // namespace kestrova
