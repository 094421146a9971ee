#!/usr/bin/env python3
"""Writes the parameter exports' header and definitions from their table: make_parameter_exports.py TABLE OUT_H OUT_CPP."""
import sys

FAMILY = {"get": "Get", "req": "Req", "set": "Set"}
# letter: (parameter type, is an output of a read)
TYPES = {
    "h": "int16_t*", "i": "int32_t*", "t": "char*", "I": "int32_t*",
    "n": "int32_t", "T": "const char*", "P": "const int16_t*", "A": "const int32_t*",
}


def rows(path):
    for line in open(path, encoding="ascii"):
        line = line.split("#", 1)[0].split()
        if line:
            yield line


def export(row):
    family, name, code, letters = row[:4]
    call = row[4] if len(row) > 4 else None
    letters = "" if letters == "-" else letters
    names, parameters = [], []
    for position, letter in enumerate(letters, 1):
        argument = "index" if letter == "I" else f"x{position}"
        names.append(argument)
        parameters.append(f"{TYPES[letter]} {argument}")
    signature = f"int Rmc{FAMILY[family]}{name}({', '.join(['int32_t source'] + parameters)})"
    code = f"0x{code}"
    if call:
        body = f"return {call}({', '.join([code, 'source'] + names)});"
    elif family == "get":
        outs = [n for n, l in zip(names, letters) if l != "I"]
        index = "index" if "I" in letters else "nullptr"
        body = (f"const OutValue outs[] = {{{', '.join(f'Out({n})' for n in outs)}}};\n"
                f"    return Read({code}, source, {index}, outs);")
    elif family == "req":
        body = f"return Request({code}, source, {{{', '.join(names)}}});"
    else:
        numbers = [n for n, l in zip(names, letters) if l == "n"]
        texts = [n for n, l in zip(names, letters) if l == "T"]
        body = f"return Set({code}, source, {{{', '.join(numbers)}}}, {{{', '.join(texts)}}});"
    return signature, body


def main(table, header_path, source_path):
    exports = [export(row) for row in rows(table)]
    with open(header_path, "w", encoding="ascii") as header:
        header.write("// Made from parameter_exports.txt by make_parameter_exports.py.\n#pragma once\n\n"
                     "#include <cstdint>\n\nextern \"C\" {\n")
        header.writelines(f"{signature};\n" for signature, _ in exports)
        header.write("}\n")
    with open(source_path, "w", encoding="ascii") as source:
        source.write("// Made from parameter_exports.txt by make_parameter_exports.py.\n"
                     "#include \"radarlink/radar/parameter_exports.h\"\n\n"
                     "#include \"radarlink/radar/export_calls.h\"\n\n"
                     "using kestrova::radar::Out;\nusing kestrova::radar::OutValue;\nusing namespace kestrova::radar::exports;\n\nextern \"C\" {\n")
        source.writelines(f"\n{signature} {{\n    {body}\n}}\n" for signature, body in exports)
        source.write("}\n")


if __name__ == "__main__":
    main(*sys.argv[1:4])
