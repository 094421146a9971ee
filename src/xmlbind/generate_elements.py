#!/usr/bin/env python3
"""Writes the element classes of one schema from its table (a .schema file beside this script).

usage: generate_elements.py SCHEMA HEADER SOURCE

The table has one block per element class, in the order of the factory: the type codes count up from the schema's
first code in that order. A class line names the class and its element; the indented rows under it are its attributes
and its children, in the order in which they are printed and read:

    class CLASS ELEMENT [label=TYPE NAME IN MESSAGES] [reads=both|content] [prints=empty|content] [root=READER]
                        [prolog=no] [permutation] [named]
        attr NAME text|real|int|code|fixed=C required|optional [flag] [member=M] [setter=S] [values=CODETEXT]
        child NAME CLASS required|optional [flag] [returns]
        list NAME CLASS 1+|0+ [item=ACCESSOR] [noindex]
        wrapper NAME CLASS required|optional [item=ACCESSOR] [index]   items of CLASS inside <NAME>
        text NAME required|optional       a child element of text alone
        int NAME required|optional        a child element holding an integer
        real NAME required|optional [flag|flag=MEMBER]   a child element holding a real
        code NAME required|optional values=CODETEXT      a child element holding a coded value
        value MEMBER text|real|code [values=CODETEXT]    the element's own content

Any row takes written=always|set|nonzero|flag|nonzeroflag|valueorempty in place of the rule that its use implies.
A class marked permutation takes its children in any order; one marked named is given its tags by its parent (its
element name is the default), and a child row of such a class is read and printed under the row's name. A root keeps
what stands before it as its prolog unless prolog=no. The schema line may name the namespace=NS of its classes.
"""
import re
import sys
from pathlib import Path

MAX_ATTRIBUTES = 32  # kMaxAttributes of xmlb_element.cpp
USES = {"required": "kRequired", "optional": "kOptional", "1+": "kOneOrMore", "0+": "kAny"}
WRITTEN = {"always": "kAlways", "set": "kWhenSet", "nonzero": "kWhenNonZero", "flag": "kWhenFlag",
           "nonzeroflag": "kWhenNonZeroAndFlag", "valueorempty": "kValueOrEmptyTag"}


class Row:
    def __init__(self, words):
        self.what = words[0]
        self.name = words[1]
        options = dict(w.split("=", 1) for w in words[2:] if "=" in w and not w.startswith("fixed="))
        plain = [w for w in words[2:] if "=" not in w]
        self.flag = "flag" in plain or "flag" in options
        self.returns = "returns" in plain
        self.index = self.what == "list" and "noindex" not in plain or "index" in plain
        plain = [w for w in plain if w not in ("flag", "returns", "index", "noindex")]
        self.fixed = None
        self.child_class = None
        self.code = options.get("values")
        self.written_as = options.get("written")
        if self.written_as and self.written_as not in WRITTEN:
            sys.exit(f"unknown written={self.written_as} of {self.name}")
        if self.what == "value":
            self.kind = words[2] + "value"
            self.use = "required"
        elif self.what == "attr":
            kind = words[2]
            if kind.startswith("fixed="):
                self.fixed = kind[len("fixed="):]
                kind = "fixed"
            self.kind = kind
            self.use = plain[1] if plain[0] == kind else plain[0]
        elif self.what in ("child", "list", "wrapper"):
            self.kind = self.what
            self.child_class = words[2]
            self.use = plain[1]
        else:
            self.kind = self.what + "child"
            self.use = plain[0]
        if self.use not in USES:
            sys.exit(f"unknown use {self.use!r} of {self.name}")
        self.member = options.get("member", re.sub(r"\W", "_", self.name) + ("List" if self.what == "list" else ""))
        self.flag_member = options.get("flag", self.member + "Present")
        capital = self.name[0].upper() + self.name[1:]
        self.setter = options.get("setter", "Set" + capital)
        self.accessor = options.get("item", capital)

    def written(self):
        if self.written_as:
            return WRITTEN[self.written_as]
        if self.use in ("required", "1+"):
            return "kAlways"
        if self.flag:
            return "kWhenFlag"
        if self.kind in ("real", "int", "code", "intchild", "realchild", "codechild"):
            return "kWhenNonZero"
        return "kWhenSet"

    def member_kind(self):
        return {"text": "kText", "real": "kReal", "int": "kInt", "fixed": "kFixed", "child": "kChild",
                "list": "kList", "textchild": "kTextChild", "intchild": "kIntChild", "realchild": "kRealChild",
                "codechild": "kCodeChild", "code": "kCodeAttribute", "wrapper": "kWrapper",
                "textvalue": "kTextValue", "realvalue": "kRealValue", "codevalue": "kCodeValue"}[self.kind]


class Element:
    def __init__(self, words, code):
        self.name = words[1]
        self.element = words[2]
        options = dict(w.split("=", 1) for w in words[3:] if "=" in w)
        plain = [w for w in words[3:] if "=" not in w]
        self.label = options.get("label", self.element)
        self.reads = options.get("reads", "content")
        self.prints_empty = options.get("prints", "content") == "empty"
        self.root = options.get("root")
        self.keeps_prolog = self.root is not None and options.get("prolog", "yes") != "no"
        self.permutation = "permutation" in plain
        self.named = "named" in plain
        self.code = code
        self.rows = []

    def attributes(self):
        return [r for r in self.rows if r.what == "attr"]

    def content(self):
        return [r for r in self.rows if r.what != "attr"]


def read_schema(path):
    schema, elements = {}, []
    for number, line in enumerate(Path(path).read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0] == "schema":
            schema = dict(w.split("=", 1) for w in words[1:])
        elif words[0] == "class":
            elements.append(Element(words, int(schema["first"]) + len(elements)))
        elif elements:
            elements[-1].rows.append(Row(words))
        else:
            sys.exit(f"{path}:{number}: a row before its class")
    return schema, elements


def dependency_order(elements):
    """Children before their parents, so that every accessor sees the complete class of its child."""
    by_name = {e.name: e for e in elements}
    done, order = set(), []

    def visit(element):
        if element.name in done:
            return
        done.add(element.name)
        for row in element.rows:
            if row.child_class and row.child_class != element.name:
                visit(by_name[row.child_class])
        order.append(element)

    for element in elements:
        visit(element)
    return order


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def members(element):
    lines = []
    for row in element.rows:
        kind = row.kind
        if kind == "fixed":
            continue
        if kind in ("text", "textchild", "textvalue"):
            lines.append(f"    std::optional<std::string> {row.member};")
        elif kind in ("real", "realchild", "realvalue"):
            lines.append(f"    double {row.member} = 0.0;")
        elif kind in ("int", "intchild", "code", "codechild", "codevalue"):
            lines.append(f"    std::int32_t {row.member} = 0;")
        elif kind == "child":
            lines.append(f"    xmlBChild<{row.child_class}> {row.member};")
        elif kind in ("list", "wrapper"):
            lines.append(f"    xmlBList<{row.child_class}> {row.member};")
        if row.flag:
            lines.append(f"    bool {row.flag_member} = false;")
    if element.keeps_prolog:
        lines.append("    std::optional<std::string> prolog;")
    return lines


def accessors(element):
    lines = []
    for row in element.rows:
        if row.kind in ("text", "textchild", "textvalue"):
            lines.append(f"    void {row.setter}(std::optional<std::string> text) {{ {row.member} = std::move(text); }}")
        elif row.kind == "child" and row.returns:
            lines.append(f"    {row.child_class}* {row.setter}(std::unique_ptr<{row.child_class}> child) "
                         f"{{ {row.member}.reset(std::move(child)); return {row.member}.get(); }}")
        elif row.kind == "child":
            lines.append(f"    void {row.setter}(std::unique_ptr<{row.child_class}> child) "
                         f"{{ {row.member}.reset(std::move(child)); }}")
        elif row.kind in ("list", "wrapper"):
            lines.append(f"    void Add{row.accessor}(std::unique_ptr<{row.child_class}> child) "
                         f"{{ {row.member}.Add(*this, std::move(child)); }}")
            lines.append(f"    int Get{row.accessor}Count() const {{ return {row.member}.Count(); }}")
            if row.index:
                lines.append(f"    {row.child_class}* Get{row.accessor}(int index) const "
                             f"{{ return {row.member}.At(index); }}")
    if element.keeps_prolog:
        lines.append("    void SetProlog(std::optional<std::string> text) { prolog = std::move(text); }")
    if element.named:
        lines.append("    using xmlBElement::Print;")
        lines.append("    /// Under the tags its parent chose; its own name when endTag is empty.")
        lines.append("    void Print(xmlBBuffer& buffer, std::string_view startTag, std::string_view endTag) const {")
        lines.append("        PrintElement(Info(), *this, buffer, startTag, endTag);")
        lines.append("    }")
    return lines


def header(schema, elements):
    out = ["// Written by generate_elements.py from " + schema["source"] + "; edit the table, not this file.",
           "#pragma once", "", "#include <cstdint>", "#include <memory>", "#include <optional>", "#include <string>",
           "#include <string_view>", "", '#include "xmlbind/xmlb_element.h"', "",
           f"namespace {schema['namespace']} {{", ""]
    for element in dependency_order(elements):
        out.append(f"/// <{element.element}>, type code {element.code}.")
        out.append(f"class {element.name} final : public xmlBElement<{element.name}> {{")
        out.append("public:")
        out.append(f"    static constexpr int kTypeCode = {element.code};")
        out.append("    static const ElementInfo& Info();")
        out.append(f"    {element.name}() : xmlBElement(kTypeCode) {{}}")
        out.append("")
        if accessors(element):
            out += accessors(element) + [""]
        out += members(element)
        out.append("};")
        out.append("")
    factory, readers = schema["factory"], schema["readers"]
    out.append("/// Makes a new, empty element of each class; null when there is no memory for it.")
    out.append(f"class {factory} {{")
    out.append("public:")
    for element in elements:
        out.append(f"    static std::unique_ptr<{element.name}> Create{element.name}();")
    out.append("};")
    out.append("")
    out.append("/// Reads one element of each class, from just after its start tag's name, and each document; null on")
    out.append("/// an error, which the context holds.")
    out.append(f"class {readers} {{")
    out.append("public:")
    for element in elements:
        out.append(f"    std::unique_ptr<{element.name}> Read{element.name}(xmlBContext<std::string>& context) const;")
        if element.named:
            out.append(f"    std::unique_ptr<{element.name}> Read{element.name}(xmlBContext<std::string>& context, "
                       "std::string_view endTag) const;")
    for element in elements:
        if element.root:
            out.append(f"    std::unique_ptr<{element.name}> {element.root}(xmlBContext<std::string>& context) const;")
    out.append("};")
    out.append("")
    out.append(f"}}  // namespace {schema['namespace']}")
    return "\n".join(out) + "\n"


def row_initialiser(element, row, named):
    tag = cpp_string("<" + row.name) if row.what not in ("attr", "value") else '""'
    ends = row.kind in ("textchild", "intchild", "realchild", "codechild", "wrapper") or (
        row.kind == "child" and row.child_class in named)
    end = cpp_string("</" + row.name + ">") if ends else '""'
    fixed = f"'{row.fixed}'" if row.fixed else "0"
    value = "nullptr" if row.kind == "fixed" else f"&Slot<&{element.name}::{row.member}>"
    flag = f"&FlagSlot<&{element.name}::{row.flag_member}>" if row.flag else "nullptr"
    child = f"&{row.child_class}::Info" if row.child_class else "nullptr"
    code = f"&{row.code}" if row.code else "nullptr"
    if row.kind in ("code", "codechild", "codevalue") and not row.code:
        sys.exit(f"{element.name}: {row.name} needs values=")
    return (f"    {{{cpp_string(row.name)}, {tag}, {end}, MemberKind::{row.member_kind()}, Use::{USES[row.use]}, "
            f"Written::{row.written()}, {fixed}, {value}, {flag}, {child}, {code}}},")


def source(schema, elements):
    out = ["// Written by generate_elements.py from " + schema["source"] + "; edit the table, not this file.",
           f'#include "{schema["include"]}"', "", f"namespace {schema['namespace']} {{", "namespace {", "",
           "using xmlb_detail::FlagSlot;", "using xmlb_detail::PrologSlot;", "using xmlb_detail::Slot;", "",
           "template <class T>", "std::unique_ptr<T> As(std::unique_ptr<xmlBBase> element) {",
           "    return std::unique_ptr<T>(static_cast<T*>(element.release()));", "}", ""]
    named = {e.name for e in elements if e.named}
    for element in elements:
        for which, rows in (("Attributes", element.attributes()), ("Content", element.content())):
            if rows:
                out.append(f"constexpr MemberRow k{element.name}{which}[] = {{")
                out += [row_initialiser(element, row, named) for row in rows]
                out.append("};")
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for element in elements:
        if len(element.attributes()) > MAX_ATTRIBUTES:
            sys.exit(f"{element.name}: the engine reads at most {MAX_ATTRIBUTES} attributes of one element")
        if element.permutation and len(element.content()) > MAX_ATTRIBUTES:
            sys.exit(f"{element.name}: the engine reads at most {MAX_ATTRIBUTES} children in any order")
        attributes = f"k{element.name}Attributes" if element.attributes() else "{}"
        content = f"k{element.name}Content" if element.content() else "{}"
        prolog = f"&PrologSlot<&{element.name}::prolog>" if element.keeps_prolog else "nullptr"
        reads = "kEmptyOrContent" if element.reads == "both" else "kContent"
        out.append(f"const ElementInfo& {element.name}::Info() {{")
        out.append("    static constexpr ElementInfo kInfo{")
        out.append(f"        {cpp_string(element.name)}, {cpp_string(element.element)}, {cpp_string(element.label)},")
        out.append(f"        {cpp_string('<' + element.element)}, {cpp_string('</' + element.element + '>')},")
        out.append(f"        kTypeCode, EndForm::{reads}, {'true' if element.prints_empty else 'false'},")
        out.append(f"        {attributes}, {content}, {prolog}, &xmlb_detail::Create<{element.name}>, "
                   f"{schema['text']}, {'true' if element.permutation else 'false'},")
        out.append("    };")
        out.append("    return kInfo;")
        out.append("}")
        out.append("")
    factory, readers = schema["factory"], schema["readers"]
    for element in elements:
        out.append(f"std::unique_ptr<{element.name}> {factory}::Create{element.name}() {{")
        out.append(f"    return As<{element.name}>(xmlb_detail::Create<{element.name}>());")
        out.append("}")
        out.append(f"std::unique_ptr<{element.name}> {readers}::Read{element.name}("
                   "xmlBContext<std::string>& context) const {")
        out.append(f"    return As<{element.name}>(ReadElement({element.name}::Info(), context));")
        out.append("}")
        if element.named:
            out.append(f"std::unique_ptr<{element.name}> {readers}::Read{element.name}("
                       "xmlBContext<std::string>& context, std::string_view endTag) const {")
            out.append(f"    return As<{element.name}>(ReadElement({element.name}::Info(), context, endTag));")
            out.append("}")
        if element.root:
            out.append(f"std::unique_ptr<{element.name}> {readers}::{element.root}("
                       "xmlBContext<std::string>& context) const {")
            out.append(f"    return As<{element.name}>(ReadDocument({element.name}::Info(), context));")
            out.append("}")
        out.append("")
    out.append(f"}}  // namespace {schema['namespace']}")
    return "\n".join(out) + "\n"


def main():
    schema_path, header_path, source_path = sys.argv[1:4]
    schema, elements = read_schema(schema_path)
    schema["source"] = Path(schema_path).name
    schema["namespace"] = "kestrova" + ("::" + schema["namespace"] if "namespace" in schema else "")
    for path, text in ((header_path, header(schema, elements)), (source_path, source(schema, elements))):
        path = Path(path)
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text() != text:
            path.write_text(text)


if __name__ == "__main__":
    main()
