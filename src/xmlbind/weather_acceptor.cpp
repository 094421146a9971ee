#include "xmlbind/weather_acceptor.h"

namespace kestrova {
namespace {

std::optional<std::string> ReadWeatherText(xmlBContext<std::string>& context) {
    return WeatherxmlAcceptor_::ReadText(context, -1, '\0', 0);
}

void NextLetter(xmlBContext<std::string>& context) {
    context.Advance();
    context.CheckNotEnd();
}

/// After "<": tells the root by its letters, consuming them, as far as they tell it apart.
const ElementInfo* IdentifyRoot(xmlBContext<std::string>& context) {
    switch (context.CurrentChar()) {
        case 'D':
            NextLetter(context);
            switch (context.CurrentChar()) {
                case 'C':
                    NextLetter(context);
                    return context.ExpectString("AM_Requests") ? &Weather_Req_Main::Info() : nullptr;
                case 'a':
                    NextLetter(context);
                    return context.ExpectString("taCenter_Requests") ? &Weather_Req_Main_New::Info() : nullptr;
                default: context.Error("Other character expected (160)"); return nullptr;
            }
        case 'S':
            NextLetter(context);
            switch (context.CurrentChar()) {
                case 'a':
                    NextLetter(context);
                    if (!context.ExpectString("ved_")) return nullptr;
                    switch (context.CurrentChar()) {
                        case 'C':
                            NextLetter(context);
                            return context.ExpectString("onfiguration") ? &Weather_Cfg_Main::Info() : nullptr;
                        case 'W':
                            NextLetter(context);
                            return context.ExpectString("eather_Download_Subscription") ? &Weather_Sub_Main::Info()
                                                                                        : nullptr;
                        default: context.Error("Other character expected (155)"); return nullptr;
                    }
                case 'u':
                    NextLetter(context);
                    return context.ExpectString("bscription") ? &Weather_Sub_Req_Main::Info() : nullptr;
                default: context.Error("Other character expected (156)"); return nullptr;
            }
        case 'W':
            NextLetter(context);
            return context.ExpectString("eather_File_Info") ? &Weather_File_Info::Info() : nullptr;
        default: context.Error("Other character expected (161)"); return nullptr;
    }
}

/// One character of element text as the white-space mode keeps it; 0 for one that is dropped.
int KeptCharacter(int c, int whiteSpaceMode, const std::string& text, char& marker) {
    if (whiteSpaceMode == 0) return c;
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    if (whiteSpaceMode == 2 && c == ' ' && (text.empty() || marker == ' ')) return 0;
    marker = static_cast<char>(c);
    return c;
}

}  // namespace

const SchemaInfo kWeatherSchema{&ReadWeatherText, &WeatherxmlAcceptor_::PutEscaped};

std::unique_ptr<xmlBBase> WeatherxmlAcceptor_::ReadAnyDocument(xmlBContext<std::string>& context) const {
    const int start = context.GetPos();
    context.SkipMisc();
    if (context.HasError()) return nullptr;
    const int rootAt = context.GetPos();
    if (context.CurrentChar() != '<') {
        context.Error("Other character expected (162)");
        return nullptr;
    }
    NextLetter(context);
    const ElementInfo* root = IdentifyRoot(context);
    if (!root || context.HasError()) return nullptr;
    return ReadRoot(*root, context, start, rootAt);
}

char WeatherxmlAcceptor_::ReadEntity(xmlBContext<std::string>& context) {
    const auto expect = [&](std::string_view rest, char result) {
        context.ExpectString(rest);
        return result;
    };
    switch (context.CurrentChar()) {
        case 'a':
            NextLetter(context);
            if (context.CurrentChar() == 'm') {
                NextLetter(context);
                return expect("p;", '&');
            }
            if (context.CurrentChar() == 'p') {
                NextLetter(context);
                return expect("os;", '\'');
            }
            context.Error("Other character expected (145)");
            return '\0';
        case 'g': NextLetter(context); return expect("t;", '>');
        case 'l': NextLetter(context); return expect("t;", '<');
        case 'n': NextLetter(context); return expect("bsp;", ' ');
        case 'q': NextLetter(context); return expect("uot;", '"');
        default: context.Error("Other character expected (146)"); return '\0';
    }
}

std::optional<std::string> WeatherxmlAcceptor_::ReadText(xmlBContext<std::string>& context, int maxLength,
                                                         char stopChar, int whiteSpaceMode) {
    std::string text;
    char marker = '.';  // the character kept last, for collapsing blanks
    const int stop = static_cast<unsigned char>(stopChar);
    while (!context.HasError()) {
        for (int c = context.CurrentChar(); c != '<' && c != stop && context.HasLength(context.GetPos() + 1);
             c = context.CurrentChar()) {
            context.Advance();
            if (c == '&') {
                marker = '.';
                c = static_cast<unsigned char>(ReadEntity(context));
            } else {
                c = KeptCharacter(c, whiteSpaceMode, text, marker);
            }
            if (c != 0) text += static_cast<char>(c);
            if (context.HasError()) return std::nullopt;
        }
        if (!context.MatchString("<![CDATA[")) break;
        if (std::optional<std::string> section = context.ReadThrough("]]>", true)) text += *section;
        marker = '.';
    }
    if (context.HasError()) return std::nullopt;
    if (whiteSpaceMode == 2 && marker == ' ' && !text.empty()) text.pop_back();
    context.CheckNotEnd();
    if (text.empty()) return std::nullopt;
    if (maxLength > 0 && static_cast<int>(text.size()) > maxLength) {
        context.Error("Maximum length exceeded");
        return std::nullopt;
    }
    return text;
}

void WeatherxmlAcceptor_::PutEscaped(xmlBBuffer& buffer, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '"': buffer.PutString("&quot;"); break;
            case '&': buffer.PutString("&amp;"); break;
            case '\'': buffer.PutString("&apos;"); break;
            case '<': buffer.PutString("&lt;"); break;
            case '>': buffer.PutString("&gt;"); break;
            default: buffer.PutChar(c); break;
        }
    }
}

}  // namespace kestrova
